#pragma once
// Trophy boxes From..To (inclusive) each need TrophyAmount trophies.
#include "engine/core/JsonFwd.h"

class ConfigTournamentBox {
public:
    int From = 0;
    int To = 0;
    int TrophyAmount = 0;

    static const engine::FieldTable<ConfigTournamentBox>& Fields();
};
