#include "combat/BullForwardSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/HitboxArea.h"

void BullForwardSkill::OnHit(HitboxArea* victim) {
    const BaseCharacter* v = victim ? victim->parent.get() : nullptr;
    if (v && v->stateID() == StateID::HittedStateID) {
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
