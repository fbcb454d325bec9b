#include "data/CharacterPower.h"

int CharacterPower::TotalDamage() const {
    long long sum = 0;
    for (const auto& r : records) sum += r.dame;
    return static_cast<int>(sum);
}

const engine::FieldTable<CharacterPower>& CharacterPower::Fields() {
    using R = CharacterPower;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, primaryKeyName), DX_FIELD(R, records),          DX_FIELD(R, moveSpd),
        DX_FIELD(R, backSpd),        DX_FIELD(R, jumpSpd),          DX_FIELD(R, MaxHP),
        DX_FIELD(R, MaxMP),          DX_FIELD(R, NormalMoveCost),   DX_FIELD(R, UltimateMoveCost),
        DX_FIELD(R, IsFemale),
    };
    return t;
}
