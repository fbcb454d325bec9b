#pragma once
// A thrown weapon: on its hit it is thrown off by a force and a spin (or keeps flying along the
// force without a body), shows and hides parts, and flies on until it leaves the battle area or is
// caught by its owner.
#include "combat/NormalBullet.h"
#include "engine/physics/Rigidbody2D.h"

#include <vector>

class NormalBulletWithEndForce : public NormalBullet {
    ENGINE_COMPONENT(NormalBulletWithEndForce)

    engine::Vector2 forceVector{0.f};
    float rotationValue = 0.f;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    std::vector<engine::Ref<engine::GameObject>> onHitEnableObjects;
    std::vector<engine::Ref<engine::GameObject>> onHitDisableObjects;
    engine::Quaternion originRotation{1.f, 0.f, 0.f, 0.f};

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnHit(engine::Vector3 point, BaseCharacter* victim) override;
};
