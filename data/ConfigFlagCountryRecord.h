#pragma once
// A country of the generated players: its two-letter code, flag and player names.
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class ConfigFlagCountryRecord {
public:
    int Id = 0;
    std::string FlagName;  // compared with the device's country code without regard to case
    SpriteHandle Flag;
    std::vector<std::string> NameList;

    static const engine::FieldTable<ConfigFlagCountryRecord>& Fields();
};
