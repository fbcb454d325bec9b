#pragma once
// An ultimate scripted in phases: one global action list that runs for the whole skill and one
// list per phase. Scripts move it on (OnNextPhase), end it (OnEndSkill) or report a miss (OnMiss),
// directly or by name from fighter events and time-outs. It also ends when its owner is hit or
// its opponent dies. Every start begins at phase 0, so a pooled copy can run again.
#include "combat/BaseControlSkill.h"
#include "combat/SkillActionList.h"
#include "engine/core/Messages.h"

#include <vector>

class PhaseSkillControl : public BaseControlSkill, public engine::MessageTarget {
    ENGINE_COMPONENT(PhaseSkillControl)

    SkillActionList GlobalAction;
    std::vector<SkillActionList> ActionList;
    int currentPhase = 0;

    void StartSkill(BaseCharacter* newOwner) override;
    void HideSkill() override;
    // The per-frame step while started.
    virtual void SkillUpdate();
    virtual void OnMiss();
    void OnNextPhase();
    void OnEndSkill();

    void Update() override;
    std::span<const Entry> MessageHandlers() const override;

protected:
    SkillActionList* CurrentList();
    // Ends the activation (when the owner still runs it) and hides.
    void EndWithHandBack();
};
