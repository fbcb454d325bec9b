/*
 * Update eases a weight by distance, and OnAnimatorIK hands it to the animator with the target's
 * position. Init must find an animator first, or both do nothing.
 */
#include "combat/LookAtByIKAnimator.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

void LookAtByIKAnimator::Init() {
    engine::Animator* a = GetComponent<engine::Animator>();
    if (!a) a = gameObject()->GetComponentInChildren<engine::Animator>(true);
    currentAnimator = a;
}

void LookAtByIKAnimator::Update() {
    if (!currentAnimator || !hasLookAt) return;
    const engine::Transform* target = transformObjectTarget.get();
    if (!target) return;
    const engine::Vector3 d = target->position() - transform()->position();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float goal = distance <= distanceBeginLookAt ? 1.f : 0.f;
    // At 0.02 s per frame the weight goes 0, 0.05, 0.0975; the clamp prevents overshoot on long
    // frames.
    lookAtWeight += (goal - lookAtWeight) * std::clamp(engine::Time::deltaTime() * 2.5f, 0.f, 1.f);
}

void LookAtByIKAnimator::OnAnimatorIK(int) {
    engine::Animator* a = currentAnimator.get();
    if (!a) return;
    // The stored weight is kept during a pause, so looking resumes from it.
    if (!hasLookAt) {
        a->SetLookAtWeight(0.f);
        return;
    }
    if (const engine::Transform* target = transformObjectTarget.get()) {
        a->SetLookAtWeight(lookAtWeight);
        a->SetLookAtPosition(target->position());
    }
}
