/*
 * Puts the range ends and the trophy need into one static field list, created when Fields is first
 * called.
 */
#include "data/ConfigTournamentBox.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigTournamentBox>& ConfigTournamentBox::Fields() {
    static const engine::FieldTable<ConfigTournamentBox> t{
        DX_FIELD(ConfigTournamentBox, From), DX_FIELD(ConfigTournamentBox, To), DX_FIELD(ConfigTournamentBox, TrophyAmount)};
    return t;
}
