#pragma once
// MINIMAL SEAM: the boss's head look-at as the fighter reaches it. The fighter accessories replace
// this header; until then it only keeps its settings.
#include "engine/core/GameObject.h"

class LookAtByIKAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(LookAtByIKAnimator)
    engine::Ref<engine::Transform> target;
    float startDistance = 0.f;
    bool running = false;
    bool paused = false;

    void Init() { running = false; }
    void SetStartDistance(float d) { startDistance = d; }
    void SetTarget(engine::Transform* t) { target = t; }
    void StartLookAt() {
        running = true;
        paused = false;
    }
    void Pause() { paused = true; }
    void OnCloned(const engine::CloneMap& map) override { target.Remap(map); }
};
