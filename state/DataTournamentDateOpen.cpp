/*
 * Ties both lists to the JSON keys "level" and "day" through one table, built at first use and
 * then reused.
 */
#include "state/DataTournamentDateOpen.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<DataTournamentDateOpen>& DataTournamentDateOpen::Fields() {
    static const engine::FieldTable<DataTournamentDateOpen> t{engine::F("level", &DataTournamentDateOpen::level),
                                                              engine::F("day", &DataTournamentDateOpen::day)};
    return t;
}
