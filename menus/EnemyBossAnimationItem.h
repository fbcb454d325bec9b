#pragma once
// The opponent slot of the showcase: the coming opponent in the search screen, and a rewarded
// fighter in the reward list.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>

class ConfigFighterRecord;

class EnemyBossAnimationItem : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyBossAnimationItem)

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> parentContain;
    engine::Ref<engine::GameObject> enemyObject;
    engine::Ref<engine::Animator> animator;
    // A boss's idle state for menus; empty for other fighters.
    std::string animationIldeInUI;

    // The loaded battle's opponent model when there is one, else the fighter's own, in the
    // opponent's skin; a boss is scaled and placed as its boss record says.
    void SetEnemy(const ConfigFighterRecord& record);
    // The fighter's own model, no skin, at the origin in its idle state.
    void ShowReward(const ConfigFighterRecord& record);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Place(engine::GameObject* model, const ConfigFighterRecord& record);
};
