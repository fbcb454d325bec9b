/*
 * Turns a fighter's controls into at most one state change per call, trying a grounded block
 * first, then attack, then the two skills.
 */
#include "combat/BasicState.h"

#include "combat/BaseCharacter.h"
#include "combat/Controller.h"
#include "combat/FighterPhysicController.h"

bool BasicState::StartPressedAction(bool recordChain) {
    BaseCharacter& f = *_parent;
    const Controller* in = f.inputCtr.get();
    if (!in) return false;
    const FighterPhysicController* ph = f.physicHandler.get();
    if (in->blockHold && ph && ph->IsGrounded) {
        f.ChangeState(f.blockState.get());
        return true;
    }
    if (in->attack) {
        int chain = 0;
        if (BasicState* step = f.RandomFirstComboStep(recordChain ? &chain : nullptr)) {
            if (recordChain) f.SetIndexAtkCombo(chain);
            f.ChangeState(step);
        }
        return true;
    }
    if (!in->ki && !in->ultimate) return false;
    // ki wins when both are pressed; a missing or refused skill changes nothing, does not try the
    // other, and still returns true.
    BasicState* skill = in->ki ? f.normalSkillState.get() : f.ultimateSkillState.get();
    if (skill && skill->CanEnterState()) f.ChangeState(skill);
    return true;
}
