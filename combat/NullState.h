#pragma once
// Does nothing; left only through an explicit ChangeState.
#include "combat/BasicState.h"

class NullState : public BasicState {
public:
    explicit NullState(BaseCharacter* parent) : BasicState(StateID::NullStateID, parent) {}
};
