#pragma once
// A boss's head turning to its opponent: the look-at weight eases toward 1 while the target is
// within distanceBeginLookAt and toward 0 beyond it; the animator's IK pass takes the weight and
// the target's position.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

class LookAtByIKAnimator : public engine::Behaviour, public engine::IAnimatorIKHandler {
    ENGINE_COMPONENT(LookAtByIKAnimator)
    engine::Ref<engine::Animator> currentAnimator;
    engine::Ref<engine::Transform> transformObjectTarget;
    float lookAtWeight = 0.f;
    float distanceBeginLookAt = 0.f;
    bool hasLookAt = false;

    void Init();
    void SetObjectTarget(engine::Transform* transformTarget) { transformObjectTarget = transformTarget; }
    void SetDistanceBeginLookAt(float distance) { distanceBeginLookAt = distance; }
    void StartLookAt() { hasLookAt = true; }
    void PauseLookAt() { hasLookAt = false; }

    void Update() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnCloned(const engine::CloneMap& map) override {
        currentAnimator.Remap(map);
        transformObjectTarget.Remap(map);
    }
};
