/*
 * Turns random or given indexes into a country's flag and a player name. The flag is the return
 * value and the name goes out by reference, cleared first so that a failed lookup leaves no old
 * text.
 */
#include "data/ConfigFlagCountry.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/core/Random.h"

SpriteHandle ConfigFlagCountry::GetRandomFlagName(std::string& name) const {
    name.clear();
    if (records.empty()) return {};
    const auto& country = records[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(records.size())))];
    // A country without names still gives its flag, with an empty name. Countries are equally
    // likely whatever their list length, so a name in a short list comes up more often.
    if (!country.NameList.empty())
        name = country.NameList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(country.NameList.size())))];
    return country.Flag;
}

SpriteHandle ConfigFlagCountry::GetIndexFlagName(int index, std::string& name) const {
    name.clear();
    if (index < 0) return {};
    int rest = index;
    for (const auto& country : records) {
        const int n = static_cast<int>(country.NameList.size());
        if (rest < n) {
            name = country.NameList[static_cast<size_t>(rest)];
            return country.Flag;
        }
        // With lists of 3 and 2 names, index 4 leaves 1 here and then picks name 1 of the second
        // country.
        rest -= n;
    }
    return {};
}

SpriteHandle ConfigFlagCountry::GetDataFlagName(int indexFlag, int indexName, std::string& nameOutput) const {
    nameOutput.clear();
    // numberNameList is one bound for the whole table, so the country's own list length is tested
    // separately below.
    if (indexFlag < 0 || indexFlag >= static_cast<int>(records.size()) || indexName < 0 || indexName >= numberNameList)
        return {};
    const auto& country = records[static_cast<size_t>(indexFlag)];
    // A name index inside the bound but past this country's list has no name.
    if (indexName >= static_cast<int>(country.NameList.size())) return {};
    nameOutput = country.NameList[static_cast<size_t>(indexName)];
    return country.Flag;
}

// Valid indexes for GetIndexFlagName run from 0 to this total minus 1.
int ConfigFlagCountry::TotalNames() const {
    int total = 0;
    for (const auto& country : records) total += static_cast<int>(country.NameList.size());
    return total;
}

const engine::FieldTable<ConfigFlagCountry>& ConfigFlagCountry::Fields() {
    static const engine::FieldTable<ConfigFlagCountry> t{
        DX_FIELD(ConfigFlagCountry, primaryKeyName),
        DX_FIELD(ConfigFlagCountry, records),
        DX_FIELD(ConfigFlagCountry, NoCountryFlag),
        DX_FIELD(ConfigFlagCountry, numberNameList),
    };
    return t;
}
