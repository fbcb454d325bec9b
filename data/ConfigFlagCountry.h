#pragma once
// Countries of the generated players ("DataTable/ConfigFlagCountry"), keyed by Id. Draws use the
// engine's seedable generator.
#include "data/ConfigFlagCountryRecord.h"
#include "data/DxDataTable.h"

#include <string>

class ConfigFlagCountry : public DxDataTable<ConfigFlagCountryRecord> {
public:
    SpriteHandle NoCountryFlag;  // shown when the device's country is not in the table
    int numberNameList = 100;    // the bound of a name index

    ConfigFlagCountry() : DxDataTable("Id") {}

    // A country drawn uniformly, then one of its names; no flag and "" for an empty table.
    SpriteHandle GetRandomFlagName(std::string& name) const;
    // The name lists of all countries in table order as one list: flag and name at `index`, or no
    // flag and "" beyond the total.
    SpriteHandle GetIndexFlagName(int index, std::string& name) const;
    // Country `indexFlag`'s flag and its name `indexName`; no flag and "" when either is out of range.
    SpriteHandle GetDataFlagName(int indexFlag, int indexName, std::string& nameOutput) const;
    int TotalNames() const;

    static const engine::FieldTable<ConfigFlagCountry>& Fields();
};
