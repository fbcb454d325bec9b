#pragma once
// Two fighters on the small stage (FighterTest) and the pieces to script their skills: actions
// from (parameter, text) pairs, a phase skill object, and the player's ultimate activation.
#include "combat/BaseSkillAction.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/PhaseSkillControl.h"
#include "combat/PoolManager.h"
#include "combat/ScriptedSkillClasses.h"
#include "combat/SkillActionList.h"
#include "combat/SkillHooks.h"
#include "tests/combat/FighterFixture.h"

#include "foundation/ObjectPool.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <string>
#include <utility>

class SkillScriptTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        SkillHooks::Reset();
        ScriptedSkillClasses::InstallHooks();
        Pair();
        PoolManager::I()->CacheCharacterData(player);
        PoolManager::I()->CacheCharacterData(npc);
        // The fighters' own ultimate is a bare skill, so a test's script is the only thing running.
        templates_.push_back(engine::GameObject::CreateDetached("BareUltimate"));
        templates_.back()->AddComponent<BaseSkill>();
        for (BaseCharacter* f : {player, npc}) f->animInfo->ultiMoveData = templates_.back().get();
    }

    static BaseSkillAction Act(ACTION kind, std::initializer_list<std::pair<PARAM, std::string>> params = {}) {
        BaseSkillAction a;
        a.ActionName = kind;
        for (const auto& [p, v] : params) a.actionData.push_back(SSData{p, v});
        return a;
    }
    static SkillActionList List(std::initializer_list<BaseSkillAction> actions) {
        SkillActionList l;
        l.Actions = actions;
        return l;
    }

    // A phase skill object in the scene (not started).
    template <typename T = PhaseSkillControl>
    T* MakeSkill(const char* name = "Script") {
        engine::GameObject* go = engine::GameObject::Create(name);
        return go->AddComponent<T>();
    }

    // A pooled copy of a template that the caller fills first (hiding returns it to its pool).
    template <typename T = PhaseSkillControl>
    T* MakePooled(const std::function<void(T&)>& fill) {
        templates_.push_back(engine::GameObject::CreateDetached("PooledScript"));
        T* tmpl = templates_.back()->AddComponent<T>();
        fill(*tmpl);
        KivFramework::ObjectPool* pool = KivFramework::ObjectPool::CachePool(tmpl, 1);
        return pool ? dynamic_cast<T*>(pool->GetObject()) : nullptr;
    }
    // Hidden: destroyed (no pool) or back in its pool.
    template <typename T>
    static bool Ended(const engine::Ref<T>& skill) {
        return !skill || !skill->IsStarted;
    }

    // The player enters its ultimate (nothing of its own is spawned by the test fighters).
    int EnterUltimate(BaseCharacter* who) {
        who->SetMP(1000.f);
        who->ChangeState(who->ultimateSkillState.get());
        EXPECT_EQ(who->stateID(), StateID::UltimateSkillStateID);
        return static_cast<CharacterUltimateSkillState*>(who->ultimateSkillState.get())->skillId;
    }

    std::vector<std::unique_ptr<engine::GameObject>> templates_;
};
