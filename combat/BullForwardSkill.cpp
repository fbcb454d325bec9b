/*
 * Lets the victim's state after the contact choose which action list takes over.
 */
#include "combat/BullForwardSkill.h"

#include "combat/BaseCharacter.h"

void BullForwardSkill::OnHit(BaseCharacter* victim) {
    // The hit has already been dealt, so any other state here counts as a miss.
    if (victim && victim->stateID() == StateID::HittedStateID) {
        hitActionList.Start(owner.get(), this);
        if (!hitActionList.Actions.empty()) HideSkill();
        return;
    }
    OnMiss();
}

void BullForwardSkill::OnMiss() {
    missActionList.Start(owner.get(), this);
    HideSkill();
}
