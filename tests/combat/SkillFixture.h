#pragma once
// Two fighters facing each other with probe attack states: the ultimate state keeps an activation
// id and goes idle on a matching hand-back; hits are recorded (and still applied by the default).
#include "combat/BaseSkill.h"
#include "combat/SkillHooks.h"
#include "combat/UltiSkillReloadParam.h"
#include "tests/combat/FighterFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProbeAttackState : public BasicState {
public:
    ProbeAttackState(StateID id, BaseCharacter* parent) : BasicState(id, parent) {}
    void EnterState() override {
        ++entered;
        if (_stateID == StateID::UltimateSkillStateID) ++skillId;
    }
    void ReloadState(ReloadStateParam* p) override {
        ++reloads;
        auto* u = dynamic_cast<UltiSkillReloadParam*>(p);
        if (u && u->isEndSkill && u->skillId == skillId) _parent->ChangeState(_parent->idleState.get());
    }
    int entered = 0, reloads = 0, skillId = 0;
};

class SkillTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        BaseCharacter::attackStateFactory = [](BaseCharacter& f) {
            f.normalSkillState = std::make_unique<ProbeAttackState>(StateID::NormalSkillStateID, &f);
            f.ultimateSkillState = std::make_unique<ProbeAttackState>(StateID::UltimateSkillStateID, &f);
            f.hittedState = std::make_unique<ProbeAttackState>(StateID::HittedStateID, &f);
        };
        SkillHooks::Reset();
        SkillHooks::ultimateSkillId = [](const BaseCharacter& f) {
            auto* s = dynamic_cast<ProbeAttackState*>(f.ultimateSkillState.get());
            return s ? s->skillId : 0;
        };
        SkillHooks::getHit = [this](const SkillHooks::Hit& h) {
            hits.push_back(h);
            if (h.victim && h.victim->hittedState && !h.victim->isDead() &&
                !(h.blockable && h.victim->stateID() == StateID::BlockStateID))
                h.victim->ChangeState(h.victim->hittedState.get());
        };
    }
    void TearDown() override {
        SkillHooks::Reset();
        BaseCharacter::attackStateFactory = nullptr;
        FighterTest::TearDown();
    }
    void EnterUltimate(BaseCharacter* f) {
        f->animInfo->ultiMoveData = f->gameObject();
        f->ChangeState(f->ultimateSkillState.get());
    }
    int HitsOn(const BaseCharacter* f) const {
        int n = 0;
        for (const auto& h : hits) n += h.victim == f;
        return n;
    }
    // A template (kept by the fixture) with a box collider of `size` on its root, set up by
    // `setup`, and a copy of it at `at` from the template's pool, so a hidden copy stays readable.
    template <typename T>
    T* MakeSkill(engine::Vector3 at, engine::Vector2 size, const std::function<void(engine::GameObject&, T&)>& setup = {},
                 const char* tag = "Untagged") {
        auto tmpl = engine::GameObject::CreateDetached("skill" + std::to_string(templates.size()));
        tmpl->tag = tag;
        tmpl->AddComponent<engine::BoxCollider2D>()->size = size;
        T* t = tmpl->AddComponent<T>();
        if (setup) setup(*tmpl, *t);
        T* copy = t->template GetPooledInstance<T>();
        copy->transform()->SetParent(nullptr, true);
        copy->transform()->set_position(at);
        templates.push_back(std::move(tmpl));
        return copy;
    }
    // Frames until `done` or `max` frames; the frames run.
    int FramesUntil(const std::function<bool()>& done, int max = 500) {
        int n = 0;
        while (n < max && !done()) {
            Step(kDt);
            ++n;
        }
        return n;
    }
    static bool Gone(const engine::Ref<engine::GameObject>& go) { return !go || !go->activeSelf(); }

    std::vector<SkillHooks::Hit> hits;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};
