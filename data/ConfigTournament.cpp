/*
 * Works out how far the trophies reach toward the current box by spending them on boxes from
 * number 0 up. The overload without arguments takes both counts from TableHooks and gives zeros
 * when there is no player.
 */
#include "data/ConfigTournament.h"

#include "data/TableHooks.h"

engine::Vector2 ConfigTournament::GetTournamentBoxProgress() const {
    if (!TableHooks::Flag(TableHooks::HasPlayer)) return {0.f, 0.f};
    return GetTournamentBoxProgress(TableHooks::TournamentTrophyNum(), TableHooks::TournamentBoxNum());
}

engine::Vector2 ConfigTournament::GetTournamentBoxProgress(int trophies, int boxes) const {
    engine::Vector2 result{0.f, 0.f};
    for (int i = 0; i <= boxes; ++i) {
        const ConfigTournamentBox* box = nullptr;
        // If ranges overlap, the first entry that holds i wins.
        for (const auto& b : TournamentBoxList)
            if (b.From <= i && i <= b.To) {
                box = &b;
                break;
            }
        // A box number no entry covers needs nothing and ends the walk.
        if (!box) break;
        const int need = box->TrophyAmount;
        // With a need of 10 per box, 25 trophies and 2 boxes leave 5 at box 2, giving (5, 10).
        // Equality at the last box is reported as full instead of being spent: 30 trophies give
        // (10, 10).
        if (trophies < need || (trophies == need && i == boxes)) {
            result = {static_cast<float>(trophies), static_cast<float>(need)};
        } else {
            trophies -= need;
        }
    }
    return result;
}

const engine::FieldTable<ConfigTournament>& ConfigTournament::Fields() {
    static const engine::FieldTable<ConfigTournament> t{DX_FIELD(ConfigTournament, primaryKeyName),
                                                        DX_FIELD(ConfigTournament, records),
                                                        DX_FIELD(ConfigTournament, TournamentBoxList)};
    return t;
}
