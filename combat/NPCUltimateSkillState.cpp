/*
 * Lets the base state finish its exit before completing the AI's task, whatever caused the exit.
 */
#include "combat/NPCUltimateSkillState.h"

#include "combat/AIControl.h"

void NPCUltimateSkillState::ExitState() {
    CharacterUltimateSkillState::ExitState();
    if (aiControl) aiControl->CompleteTask();
}
