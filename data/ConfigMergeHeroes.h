#pragma once
// The fusions ("DataTable/ConfigMergeHeroes"), keyed by id, with the pair map hero A -> hero B ->
// fusion id filled in both directions.
#include "data/DxDataTable.h"
#include "data/MergeHeroesRecord.h"

#include <map>

class ConfigMergeHeroes : public DxDataTable<MergeHeroesRecord> {
public:
    std::map<int, std::map<int, int>> listMerge;

    ConfigMergeHeroes() : DxDataTable("id") {}

    // Adds every record's pair to listMerge in both directions (a later record of the same pair wins).
    void SetListMerge();
    const std::map<int, std::map<int, int>>& GetListMerge();
    // The fusion id of the pair in either order, -1 when unknown.
    int GetIndexConfigCharacterAfterMerge(int heroA, int heroB) const;
    // The fused hero of a pair; -1 for an unknown pair.
    int GetIndexCharacterMerge(int heroA, int heroB) const;
    // The last record in table order whose fused hero is `heroMerge`, or nullptr.
    const MergeHeroesRecord* GetRecordByIndexCharacterMerge(int heroMerge) const;
    // The fused hero's skin for the input skins; -1 for an unknown fused hero, 0 for an unknown pair.
    int GetSkinMergeCharacter(int skinA, int skinB, int heroA, int heroMerge) const;

    static const engine::FieldTable<ConfigMergeHeroes>& Fields();
};
