#pragma once
// The fighter states. Stored as integers; skills and the HUD compare a fighter's state with them.
// No state object exists for 4, 5, 7 or 9; 12 and 13 are start states no fighter creates.
#include "engine/core/JsonFwd.h"

enum class StateID : int {
    NullStateID = 0,
    IdleStateID = 1,
    MoveStateID = 2,
    BlockStateID = 3,
    ChargeEnergyStateID = 4,
    DashStateID = 5,
    AtkComboStateID = 6,
    SuperSkillStateID = 7,
    NormalSkillStateID = 8,
    CounterStateID = 9,
    UltimateSkillStateID = 10,
    HittedStateID = 11,
    RunOnStartID = 12,
    IdleOnStartID = 13,
    DeadStateID = 14,
    StunStateID = 15,
};

template <>
struct engine::EnumTraits<StateID> {
    static bool IsValid(long long v) { return v >= 0 && v <= 15; }
};
