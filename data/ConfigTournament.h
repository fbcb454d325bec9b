#pragma once
// The stage tournament ("DataTable/ConfigTournament"): opponent tiers keyed by fighter Id, and the
// trophy boxes.
#include "data/ConfigTournamentBox.h"
#include "data/ConfigTournamentRecord.h"
#include "data/DxDataTable.h"
#include "engine/math/Math.h"

#include <vector>

class ConfigTournament : public DxDataTable<ConfigTournamentRecord> {
public:
    std::vector<ConfigTournamentBox> TournamentBoxList;

    ConfigTournament() : DxDataTable("Id") {}

    // (trophies counted toward the current box, trophies that box needs) from the player's trophies
    // and opened boxes.
    engine::Vector2 GetTournamentBoxProgress() const;
    // (trophies toward the current box, its need) for the given counts.
    engine::Vector2 GetTournamentBoxProgress(int trophies, int boxes) const;

    static const engine::FieldTable<ConfigTournament>& Fields();
};
