#pragma once
// Walking, running and jumping. Speeds are per second and are added to the physics' movement of
// the next fixed step; in the air the stick steers at three quarters of the walking speed, and a
// landing freezes the stick for the landing clip.
#include "combat/BasicState.h"
#include "engine/math/Math.h"

class CharacterMoveState : public BasicState {
public:
    explicit CharacterMoveState(BaseCharacter* parent) : BasicState(StateID::MoveStateID, parent) {}

    engine::Vector2 moveSpeed{0.f, 0.f};
    bool isJumpSound = false;
    float timeRun = 0.f;
    float durationRun = -1.f;
    bool inTouchGround = false;
    bool isWalk = false;
    float timeRunAnimationMoveBack = 0.f;

    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    // False while the jump-start clip still plays.
    bool UpdateAnimation();
    void StartStepSound(bool backward);
};
