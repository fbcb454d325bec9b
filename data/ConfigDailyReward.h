#pragma once
// The daily login reward ("DataTable/ConfigDailyReward", "ConfigDailyRewardNew"): the normal cycle
// and the Christmas cycle, one record per day. A plain asset, not a keyed table.
#include "data/ConfigDailyRewardRecord.h"
#include "engine/resources/Resources.h"

#include <vector>

class ConfigDailyReward : public engine::ScriptableObject {
public:
    std::vector<ConfigDailyRewardRecord> configNormal;
    std::vector<ConfigDailyRewardRecord> configNoel;

    std::vector<ConfigDailyRewardRecord>& GetConfigRecord() { return configNormal; }
    const std::vector<ConfigDailyRewardRecord>& GetConfigRecord() const { return configNormal; }

    static const engine::FieldTable<ConfigDailyReward>& Fields();
};
