/*
 * Picks a random moment in each combo step at which the AI either continues the combo or lets it
 * fall back to idle.
 */
#include "combat/NPCAtkComboState.h"

#include "combat/AIControl.h"
#include "combat/BaseCharacter.h"
#include "engine/core/Random.h"

void NPCAtkComboState::LoadData() {
    CharacterAtkComboState::LoadData();
    animEndTime = stateData && _parent->Animator ? _parent->Animator->GetAnimDuration(stateData->animeName) : 0.f;
}

void NPCAtkComboState::EnterState() {
    CharacterAtkComboState::EnterState();
    // With minHitTime 0.2, a clip of 0.7 and a roll of 0.5, the moment is 0.2 + 0.5 * 0.5 = 0.45.
    nextHitTime = minHitTime + engine::Random::Range(0.1f, 1.f) * (animEndTime - minHitTime);
}

void NPCAtkComboState::CheckNextState() {
    // Without a clip animEndTime is 0 and nextHitTime lands below minHitTime, so the first test
    // still holds the step until its first hit.
    if (_runStateTime < minHitTime || _runStateTime <= nextHitTime) return;
    if (aiControl && aiControl->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock)) return;
    _parent->ChangeState(_parent->idleState.get());
    _parent->SetNumberHitAtkCombo(0);
}
