#pragma once
// What the tests of building a battle share: the fighter's own asset, a count of the objects in the
// loaded scenes, and an empty skill template.
#include "combat/BaseSkill.h"
#include "data/CharacterInfo.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLayer.h"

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

// A skill template with nothing in it.
inline void RegisterTemplate(const std::string& path) {
    engine::Resources::RegisterPrefab(path, [path] {
        auto root = engine::ui::CreateDetachedObject(path);
        root->AddComponent<BaseSkill>();
        return root;
    });
}

}  // namespace battle
