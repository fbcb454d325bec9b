#pragma once
// Drives the engine animator of a fighter model: the one on its object, else the first among its
// children. Looping belongs to the clip, so Play's loop flag changes nothing. Without an engine
// animator every operation does nothing (logged once).
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/KivBaseAnimator.h"

namespace KivFramework {

class KivEngineAnimator : public KivBaseAnimator {
    ENGINE_COMPONENT(KivEngineAnimator)

    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override { animator.Remap(map); }

    const std::string& currentAnimName() const override;
    float currentAnimDuration() const override;
    float normalizedTime() const override;
    // The clip's length in seconds (case-insensitive); 0 for a clip the model does not have, so a
    // missing clip reads as one that is already over.
    float GetAnimDuration(const std::string& name) const override;
    bool status() const override;
    void set_status(bool value) override;
    float playSpeed() const override;
    void set_playSpeed(float value) override;
    void Play(const std::string& animationName, bool loop = false, bool force = false) override;
    void Play(int animationId, bool loop = false, bool force = false) override;
    // The target becomes current at once, `currentAnimTime` (normalised) into its clip.
    void CrossFade(const std::string& animationName, float duration, float currentAnimTime = 0.f,
                   float transitionTime = 0.f) override;
    void CrossFade(int animationId, float duration, float currentAnimTime = 0.f, float transitionTime = 0.f) override;

private:
    engine::Animator* Target() const;
    mutable bool warned_ = false;
};

}  // namespace KivFramework
