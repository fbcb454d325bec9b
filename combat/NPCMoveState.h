#pragma once
// The computer's walking state: it walks toward its attack direction (a non-boss jumps now and
// then on the ground), faces the opponent, and leaves by the AI's move thinking.
#include "combat/CharacterMoveState.h"

class AIControl;

class NPCMoveState : public CharacterMoveState {
public:
    NPCMoveState(BaseCharacter* parent, AIControl* ai) : CharacterMoveState(parent), aiControl(ai) {}
    // Per frame on the ground, the chance in 1000 of a jump of a non-boss.
    static constexpr int kJumpPerMille = 5;

    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

    AIControl* aiControl;
    engine::Vector2 moveDirection{0.f, 0.f};
    bool isJumpSound = false;
    bool isWalk = false;
};
