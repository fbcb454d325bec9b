#pragma once
// MINIMAL SEAM: the table loader owns every start-up table in static fields for the life of the
// process. Only the fields the tables and the player record read are declared here; the loader (its
// load order, working copies and remote overrides) replaces this header.
class ConfigFighter;
class ConfigMergeHeroes;
class ConfigFlagCountry;
class ConfigRewardRanking;
class ConfigDailyReward;
class ConfigCharacterForMerge;
class ConfigEventSeason;
class ConfigBattlePassNew;
class ConfigPackMerge;
class ConfigEventChristmasEndless;
class ConfigCustomBoss;
class ConfigEnemy;
class ConfigUpgradeLevel;
class ConfigBossEvent;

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
    // Read by the player record (sizes of its lists, the boss start).
    static inline ConfigCharacterForMerge* configCharacterForMerge = nullptr;
    static inline ConfigEventSeason* configEventSeason = nullptr;
    static inline ConfigBattlePassNew* configBattlePassNew = nullptr;
    static inline ConfigPackMerge* configPackMerge = nullptr;
    static inline ConfigEventChristmasEndless* configEventChristmasEndless = nullptr;
    static inline ConfigCustomBoss* configCustomBoss = nullptr;
    // read by GlobalInfo (the enemy's bonuses for the next match)
    static inline ConfigEnemy* configEnemy = nullptr;
    static inline ConfigUpgradeLevel* configUpgradeLevel = nullptr;
    static inline ConfigBossEvent* configBossEvent = nullptr;

    // Called after event tokens are granted; it does nothing.
    static void SetConfigDailyRewardNonToken() {}
};
