#pragma once
// The fighter table ("DataTable/ConfigFighter"), keyed by fighter id: playable heroes, fused heroes
// and bosses. The ordinary heroes with ids up to 25 come first, in id order.
#include "data/ConfigFighterRecord.h"
#include "data/DxDataTable.h"

#include <vector>

class ConfigFighter : public DxDataTable<ConfigFighterRecord> {
public:
    // Class-wide statistics over every table UpdateGlobalStat ran on; each call continues from the
    // values the previous one left.
    static inline int MinHp = 9999999;
    static inline int MaxHp = -9999999;
    static inline int DeltaHp = 0;
    static inline int MinDmg = 9999999;
    static inline int MaxDmg = -9999999;
    static inline int DeltaDmg = 0;
    static inline int MinKi = 9999999;
    static inline int MaxKi = -9999999;
    static inline int DeltaKi = 0;

    ConfigFighter() : DxDataTable("id") {}

    bool HasIdCharacter(int idCharacter) const;
    // Random-opponent candidates: walking in table order up to the first id above 25, the non-boss
    // merge inputs whose price kind is none of Invalid, STORY, RANDOM_ADS.
    std::vector<int> GetListFighterId() const;
    // One candidate drawn uniformly; -1 when there is none.
    int GetRandomFighter() const;
    // Up to `amount` distinct candidates in random order.
    std::vector<int> GetRandomFighterList(int amount) const;
    // Completes every record (stats, sort priority) and recomputes the class-wide statistics.
    void UpdateGlobalStat();
    void SetFree();
    // Skin i of a fighter is named "<name>_<i + 1>".
    void UpdateNameSkin();

    static const engine::FieldTable<ConfigFighter>& Fields();
    // Back to the initial statistics (a fresh process starts there).
    static void ResetGlobalStat();
};
