#pragma once
// A beam of a data-driven ultimate. Its hits can always be blocked; as the ultimate's hit event a
// blocking opponent takes nothing and the ultimate ends.
#include "combat/LaserBeam.h"
#include "combat/UltimateSkillBulletNew.h"

class UltimateLaserBulletNew : public UltimateSkillBulletNew, public LaserBeam {
    ENGINE_COMPONENT(UltimateLaserBulletNew)

    bool isResetScale = false;

    void OnCloned(const engine::CloneMap& map) override;
    void SetData(const ProjectileValue& value) override;
    void CheckHit() override;

protected:
    void StepFrame(float dt) override;
};
