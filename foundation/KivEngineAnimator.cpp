/*
 * Forwards the animator interface to an engine animator that is assigned beforehand or found in
 * Awake. The overrides fetch it through Target on each call, so a missing animator gives a neutral
 * result or a skipped call, not a null dereference.
 */
#include "foundation/KivEngineAnimator.h"

#include "engine/core/Debug.h"

namespace KivFramework {

void KivEngineAnimator::Awake() {
    // An animator assigned beforehand wins over the search.
    if (animator) return;
    engine::Animator* a = GetComponent<engine::Animator>();
    if (!a) a = GetComponentInChildren<engine::Animator>(true);
    animator = a;
}

engine::Animator* KivEngineAnimator::Target() const {
    engine::Animator* a = animator.get();
    if (!a && !warned_) {
        // Mutable, so the const getters can set it; without it, queries made every frame would
        // flood the log.
        warned_ = true;
        engine::Debug::LogError("KivEngineAnimator: '" + (gameObject() ? gameObject()->name.str() : std::string()) +
                                "' has no animator");
    }
    return a;
}

const std::string& KivEngineAnimator::currentAnimName() const {
    if (const engine::Animator* a = Target()) return a->currentClipName();
    // The qualified call bypasses virtual dispatch, which would come back to this override and
    // recurse without end.
    return KivBaseAnimator::currentAnimName();
}

float KivEngineAnimator::currentAnimDuration() const {
    const engine::Animator* a = Target();
    return a ? a->currentClipLength() : 0.f;
}

float KivEngineAnimator::normalizedTime() const {
    const engine::Animator* a = Target();
    return a ? a->normalizedTime() : 0.f;
}

float KivEngineAnimator::GetAnimDuration(const std::string& name) const {
    const engine::Animator* a = Target();
    const float len = a ? a->GetClipLength(name) : -1.f;
    // A negative length, including the -1 used without an animator, becomes 0, whereas the base
    // class answers -1.
    return len < 0.f ? 0.f : len;
}

bool KivEngineAnimator::status() const {
    const engine::Animator* a = Target();
    // Reads the engine animator's own flag; the status stored in the base class plays no part
    // here.
    return a && a->enabled();
}

void KivEngineAnimator::set_status(bool value) {
    if (engine::Animator* a = Target()) a->set_enabled(value);
}

float KivEngineAnimator::playSpeed() const {
    const engine::Animator* a = Target();
    return a ? a->speed : 0.f;
}

void KivEngineAnimator::set_playSpeed(float value) {
    if (engine::Animator* a = Target()) a->speed = value;
}

void KivEngineAnimator::Play(const std::string& animationName, bool, bool force) {
    if (engine::Animator* a = Target()) a->Play(animationName, force);
}

void KivEngineAnimator::Play(int animationId, bool, bool force) {
    if (engine::Animator* a = Target()) a->Play(animationId, force);
}

// The duration and transitionTime arguments are dropped: only the starting point within the target
// clip reaches the animator.
void KivEngineAnimator::CrossFade(const std::string& animationName, float, float currentAnimTime, float) {
    if (engine::Animator* a = Target()) a->CrossFade(animationName, currentAnimTime);
}

void KivEngineAnimator::CrossFade(int animationId, float, float currentAnimTime, float) {
    if (engine::Animator* a = Target()) a->CrossFade(animationId, currentAnimTime);
}

}  // namespace KivFramework
