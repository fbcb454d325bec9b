#pragma once
// Trophy boxes From..To (inclusive) each need TrophyAmount trophies.
#include "data/DataField.h"

class ConfigTournamentBox {
public:
    int From = 0;
    int To = 0;
    int TrophyAmount = 0;

    static const engine::FieldTable<ConfigTournamentBox>& Fields() {
        static const engine::FieldTable<ConfigTournamentBox> t{
            DX_FIELD(ConfigTournamentBox, From), DX_FIELD(ConfigTournamentBox, To), DX_FIELD(ConfigTournamentBox, TrophyAmount)};
        return t;
    }
};
