/*
 * Leaves the choice of the next state to the AI; without one this check does nothing.
 */
#include "combat/NPCIdleState.h"

#include "combat/AIControl.h"

void NPCIdleState::CheckNextState() {
    if (aiControl) aiControl->IdleStateThinking();
}
