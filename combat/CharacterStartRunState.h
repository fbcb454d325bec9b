#pragma once
// A start-of-battle run: moves like the move state, without transitions. No fighter builds it
// today.
#include "combat/BasicState.h"
#include "engine/math/Math.h"

class CharacterStartRunState : public BasicState {
public:
    explicit CharacterStartRunState(BaseCharacter* parent) : BasicState(StateID::RunOnStartID, parent) {}

    engine::Vector2 moveSpeed{0.f, 0.f};
    bool isJumpSound = false;

    void ExcuseState() override;
};
