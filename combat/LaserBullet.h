#pragma once
// A beam projectile of a normal move: reaches for the opponent, or sweeps an angle and then hides.
// The first thing it touches stops the beam there.
#include "combat/LaserBeam.h"
#include "combat/NormalBullet.h"

class LaserBullet : public NormalBullet, public LaserBeam {
    ENGINE_COMPONENT(LaserBullet)

    engine::Ref<engine::BoxCollider2D> hitBoxCollider;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void StartSkill(BaseCharacter* newOwner) override;
    void StepFrame(float dt) override;
    bool CheckHit() override;
};
