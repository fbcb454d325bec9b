#pragma once
// The fused-hero slot of the showcase: the merge screen's fused hero, revealed with the fusion's
// completion state and kept in its idle pose during the opponent search.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

#include <string>

class ConfigFighterRecord;

class FighterMergeAnimationItem : public engine::Behaviour {
    ENGINE_COMPONENT(FighterMergeAnimationItem)

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> Pos;
    engine::Ref<engine::GameObject> fighter;
    engine::Ref<engine::Animator> animator;
    std::string idleAnimation;
    std::string mergeAnimation;
    engine::Vector3 rotateCharacterWhenIdle{0.f};

    // Replaces the model with the fighter's in that skin (the opponent's skin when isEnemy), placed
    // as the current fusion record says.
    void SetFighters(const ConfigFighterRecord& record, int indexSkin, bool isEnemy);
    void PlayAnimationCharacterMerge();
    void PlayAnimationIdleCharacterMerge();

    void OnCloned(const engine::CloneMap& map) override;
};
