#pragma once
// A country of the generated players: its two-letter code, flag and player names.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <string>
#include <vector>

class ConfigFlagCountryRecord {
public:
    int Id = 0;
    std::string FlagName;  // compared with the device's country code without regard to case
    SpriteHandle Flag;
    std::vector<std::string> NameList;

    static const engine::FieldTable<ConfigFlagCountryRecord>& Fields() {
        using R = ConfigFlagCountryRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, Id), DX_FIELD(R, FlagName), DX_FIELD(R, Flag),
                                             DX_FIELD(R, NameList)};
        return t;
    }
};
