#pragma once
// A hub card group: five hero indexes (the indexHero of hub cards) and the story levels from which
// the group shows, under the old and the newer rule.
#include "engine/core/JsonFwd.h"

#include <vector>

class GroupCharacterMainRecord {
public:
    int id = 0;
    std::vector<int> listIndexCharacter;
    int LevelShowGroup = 0;
    int levelShowGroupNewRule = 0;

    static const engine::FieldTable<GroupCharacterMainRecord>& Fields();
};
