/*
 * Counts the guard time down each frame, then ends the AI's task, or goes to idle when there is no
 * AI.
 */
#include "combat/NPCBlockState.h"

#include "combat/AIControl.h"
#include "combat/BaseCharacter.h"
#include "engine/core/Time.h"

void NPCBlockState::SetBlockTime(float time) {
    // Requests do not add up: with 0.4 left, asking for 0.3 keeps 0.4.
    if (blockTime < time) blockTime = time;
}

void NPCBlockState::ExcuseState() {
    blockTime -= engine::Time::deltaTime();
    if (blockTime < 0.f) {
        if (aiControl) aiControl->EndCurrentTask();
        else _parent->ChangeState(_parent->idleState.get());
    }
}

void NPCBlockState::ReloadState(ReloadStateParam* reloadData) {
    CharacterBlockState::ReloadState(reloadData);
    if (aiControl) aiControl->BlockStateThinking();
}
