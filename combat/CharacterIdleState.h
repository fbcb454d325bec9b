#pragma once
// Standing: faces the opponent, plays the landing clip after a jump and then idles. Leaves for, in
// this order: block (on the ground), a combo, the normal skill, the ultimate, then movement.
#include "combat/BasicState.h"

class CharacterIdleState : public BasicState {
public:
    explicit CharacterIdleState(BaseCharacter* parent) : BasicState(StateID::IdleStateID, parent) {}

    float timeRun = 0.f;
    float durationRun = -1.f;
    float timeCrossFade = 0.15f;
    bool hasCrossFadeIdle = false;

    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;
};
