#pragma once
// The JSON shape of the remote "tournament_timeopen": the story progress from which the world
// tournament is offered (element 0 of `level`) and its open days of the week as day codes.
#include "engine/core/JsonFwd.h"

#include <string>
#include <vector>

struct DataTournamentDateOpen {
    std::vector<int> level;
    std::vector<std::string> day;

    static const engine::FieldTable<DataTournamentDateOpen>& Fields();
};
