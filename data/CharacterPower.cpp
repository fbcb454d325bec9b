/*
 * Sums a fighter's damage rows and checks that its numbers stay within what a battle can compute
 * with. The check stops at the first bad value and reports its name.
 */
#include "data/CharacterPower.h"

#include <cmath>
#include <utility>

int CharacterPower::TotalDamage() const {
    long long sum = 0;
    // The sum is kept in long long; the result fits int for up to 2147 rows at kMaxValue.
    for (const auto& r : records) sum += r.dame;
    return static_cast<int>(sum);
}

bool CharacterPower::CheckRanges(std::string* field) const {
    auto fail = [field](const std::string& what) {
        // field may be null, and it is left untouched when every value passes.
        if (field) *field = what;
        return false;
    };
    auto within = [](long long v, long long lo) { return v >= lo && v <= kMaxValue; };
    if (!within(MaxHP, 1)) return fail("MaxHP");
    if (!within(MaxMP, 1)) return fail("MaxMP");
    if (!within(NormalMoveCost, 0)) return fail("NormalMoveCost");
    if (!within(UltimateMoveCost, 0)) return fail("UltimateMoveCost");
    const std::pair<const char*, engine::Vector2> speeds[] = {{"moveSpd", moveSpd}, {"backSpd", backSpd}, {"jumpSpd", jumpSpd}};
    // NaN makes every comparison false, so it has to be caught by isfinite before the limits.
    // Speeds may be negative, down to -1000.
    for (const auto& [name, v] : speeds)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 1000.f || std::fabs(v.y) > 1000.f) return fail(name);
    for (size_t i = 0; i < records.size(); ++i) {
        // Names the row by position: a negative damage in the third row is reported as
        // "records[2].dame".
        const std::string at = "records[" + std::to_string(i) + "].";
        if (!within(records[i].dame, 0)) return fail(at + "dame");
        if (!std::isfinite(records[i].stunTime) || records[i].stunTime < 0.f || records[i].stunTime > 60.f)
            return fail(at + "stunTime");
    }
    return true;
}

const engine::FieldTable<CharacterPower>& CharacterPower::Fields() {
    using R = CharacterPower;
    // primaryKeyName and records are inherited from DxDataTable and must be listed along with the
    // class's own members.
    static const engine::FieldTable<R> t{
        DX_FIELD(R, primaryKeyName), DX_FIELD(R, records),          DX_FIELD(R, moveSpd),
        DX_FIELD(R, backSpd),        DX_FIELD(R, jumpSpd),          DX_FIELD(R, MaxHP),
        DX_FIELD(R, MaxMP),          DX_FIELD(R, NormalMoveCost),   DX_FIELD(R, UltimateMoveCost),
        DX_FIELD(R, IsFemale),
    };
    return t;
}
