#pragma once
// A data-driven normal special move: plays its steps as one of the move's projectiles and sends
// the owner back to idle when done (while the owner is still in its special move).
#include "combat/StepSkill.h"

class NormalSkillNew : public StepSkill<BaseSkill> {
    ENGINE_COMPONENT(NormalSkillNew)

    bool _hasBlock = true;
    std::vector<engine::Ref<BaseSkill>> normalBullets;

    void HideSkill() override;
    void GoToNextAnim() override;
    void ReloadSkill() override;

protected:
    bool Blockable() const override { return _hasBlock; }
    bool KeepsUnlandedBox() const override { return false; }
    bool IsUltimate() const override { return false; }
    BaseSkill* BulletTemplate(int index) const override {
        return validIndex(index, normalBullets.size()) ? normalBullets[index].get() : nullptr;
    }
};
