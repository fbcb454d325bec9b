#pragma once
// MINIMAL SEAM: the table loader owns every start-up table in static fields for the life of the
// process. Only the fields the tables themselves read are declared here; the loader (its load order,
// working copies and remote overrides) replaces this header.
class ConfigFighter;
class ConfigMergeHeroes;
class ConfigFlagCountry;
class ConfigRewardRanking;
class ConfigDailyReward;

class ConfigDataManager {
public:
    // The working copy of the fighter table.
    static inline ConfigFighter* configFighter = nullptr;
    static inline ConfigMergeHeroes* configMergeHeroes = nullptr;
    // Read by the local leaderboard and the daily reward.
    static inline ConfigFlagCountry* configFlagCountry = nullptr;
    static inline ConfigRewardRanking* configRewardRanking = nullptr;
    static inline ConfigDailyReward* configDailyReward = nullptr;     // the 30-day calendar
    static inline ConfigDailyReward* configDailyRewardNew = nullptr;  // the 7-day calendar
};
