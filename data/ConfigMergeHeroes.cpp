/*
 * Finds which hero and skin a pair of heroes fuses into. SetListMerge copies the pairs from the
 * records into listMerge, and lookups by pair start from that map, so they find nothing until it
 * is filled. Lookups by fused hero scan the records and need no such step.
 */
#include "data/ConfigMergeHeroes.h"

void ConfigMergeHeroes::SetListMerge() {
    for (const auto& r : records) {
        listMerge[r.indexHeroA][r.indexHeroB] = r.id;
        listMerge[r.indexHeroB][r.indexHeroA] = r.id;
    }
}

const std::map<int, std::map<int, int>>& ConfigMergeHeroes::GetListMerge() {
    // Refills the map from the records on each call; nothing is cleared, so earlier pairs remain.
    SetListMerge();
    return listMerge;
}

int ConfigMergeHeroes::GetIndexConfigCharacterAfterMerge(int heroA, int heroB) const {
    auto a = listMerge.find(heroA);
    if (a == listMerge.end()) return -1;
    auto b = a->second.find(heroB);
    return b == a->second.end() ? -1 : b->second;
}

int ConfigMergeHeroes::GetIndexCharacterMerge(int heroA, int heroB) const {
    // An unknown pair passes -1 on as the id, so no fusion may use that id.
    const MergeHeroesRecord* r = GetRecord(GetIndexConfigCharacterAfterMerge(heroA, heroB));
    return r ? r->indexHeroMerge : -1;
}

const MergeHeroesRecord* ConfigMergeHeroes::GetRecordByIndexCharacterMerge(int heroMerge) const {
    const MergeHeroesRecord* found = nullptr;
    for (const auto& r : records)
        if (r.indexHeroMerge == heroMerge) found = &r;
    // Points into records, so it is valid only while that list is not resized.
    return found;
}

int ConfigMergeHeroes::GetSkinMergeCharacter(int skinA, int skinB, int heroA, int heroMerge) const {
    const MergeHeroesRecord* r = GetRecordByIndexCharacterMerge(heroMerge);
    if (!r) return -1;
    // Skins follow their heroes: if heroA is the record's hero B, skins (1, 2) are matched as (2,
    // 1). A heroA other than indexHeroA is taken as hero B without a check.
    const bool asA = heroA == r->indexHeroA;
    const int first = asA ? skinA : skinB;
    const int second = asA ? skinB : skinA;
    for (const auto& s : r->listSkinMerge)
        if (s.indexSkinCharacterA == first && s.indexSkinCharcaterB == second) return s.indexSkinCharacterMerge;
    return 0;
}

const engine::FieldTable<ConfigMergeHeroes>& ConfigMergeHeroes::Fields() {
    static const engine::FieldTable<ConfigMergeHeroes> t{DX_FIELD(ConfigMergeHeroes, primaryKeyName),
                                                         DX_FIELD(ConfigMergeHeroes, records)};
    return t;
}
