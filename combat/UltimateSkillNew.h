#pragma once
// A data-driven ultimate: plays its steps, spawns ultimate projectiles that receive their step's
// settings, and hands the ultimate state back when the list ends (after the last step's wait).
#include "combat/StepSkill.h"

#include <cstdint>

class UltimateSkillNew : public StepSkill<BaseControlSkill> {
    ENGINE_COMPONENT(UltimateSkillNew)

    engine::PooledVector<engine::Ref<BaseSkill>> bullets;
    bool finishAnimation = false;

    void StartSkill(BaseCharacter* newOwner) override;
    void HideSkill() override;
    void GoToNextAnim() override;
    void ReloadSkill() override;
    // The end of the wait after the last step.
    void FinishNow();

protected:
    bool Blockable() const override { return false; }
    bool KeepsUnlandedBox() const override { return true; }
    bool IsUltimate() const override { return true; }
    BaseSkill* BulletTemplate(int index) const override {
        return validIndex(index, bullets.size()) ? bullets[index].get() : nullptr;
    }
    void OnBulletSpawned(BaseSkill* bullet, const ProjectileValue& value) override;
    void StopFinishTask();
    void SetAlwaysAnimate(bool always) const;

    uint64_t finishTask_ = 0;
};
