#pragma once
// What the tests of building a battle share: the fighter's own asset, a count of the objects in the
// loaded scenes, what a battle leaves once it is gone, and an empty skill template.
#include "combat/BaseCharacter.h"
#include "combat/BaseSkill.h"
#include "combat/BattleManager.h"
#include "combat/PoolManager.h"
#include "data/CharacterInfo.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battle {

inline CharacterInfo* Info(int id) {
    const ConfigFighterRecord* r = ConfigDataManager::configFighter->GetRecord(id);
    return r ? DataAssets::Load<CharacterInfo>("CharacterInfo/" + r->GetLevelData().front()) : nullptr;
}

inline int CountObjects() {
    int n = 0;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : s->GetRootGameObjects()) {
            std::vector<engine::Transform*> stack{root->transform()};
            while (!stack.empty()) {
                engine::Transform* t = stack.back();
                stack.pop_back();
                ++n;
                for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
            }
        }
    return n;
}

// What stays once a battle is gone (the camera, the pools' owner, the menus), to compare with.
struct Remains {
    int objects = 0;
    size_t routines = 0;
    int tweens = 0;
};
inline Remains RemainsNow() {
    return {CountObjects(), engine::RoutineScheduler::Count(), engine::TweenManager::ActiveCount()};
}
// No fighter, pool entry or battle clip is left, nor more objects, routines or tweens than `before`.
inline void ExpectBattleGone(const Remains& before) {
    EXPECT_EQ(engine::FindObjectOfType<BaseCharacter>(), nullptr);
    EXPECT_TRUE(PoolManager::I()->mObjectPool.empty());
    EXPECT_TRUE(PoolManager::I()->mPooledLinkNum.empty());
    EXPECT_TRUE(BattleManager::I()->characterOverrideAnimation.empty());
    EXPECT_LE(engine::RoutineScheduler::Count(), before.routines);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), before.tweens);
    EXPECT_EQ(CountObjects(), before.objects);
}

// A skill template with nothing in it.
inline void RegisterTemplate(const std::string& path) {
    engine::Resources::RegisterPrefab(path, [path] {
        auto root = engine::ui::CreateDetachedObject(path);
        root->AddComponent<BaseSkill>();
        return root;
    });
}

}  // namespace battle
