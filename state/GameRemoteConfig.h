#pragma once
// The game's remote configuration: its 32 remote keys with their defaults, a saved copy of every
// value ("remoteconfig") so the last fetched values hold offline and at the next start, the
// settings derived from the string-coded values, the level-boss table and the tournament windows,
// and the getters the screens, the advert rules and the table loader read.
//
// Values reach the game twice: at the boot's save-file load (SetData re-derives everything from the
// saved copy) and after each successful fetch (UpdateGameParams). A key missing from a fetch goes
// back to its default. Every parser of a remote value is total: a malformed or oversized value
// falls back field by field, with a log line, and nothing throws out of a getter.
//
// Neighbours are reached through RemoteConfigHooks. Main thread only.
#include "engine/core/JsonFwd.h"
#include "foundation/ISaveData.h"
#include "foundation/SingletonComponent.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/DataTournamentDateOpen.h"
#include "state/HeroTrialData.h"
#include "state/LevelBossSchedule.h"
#include "state/TournamentSchedule.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameRemoteConfig : public KivFramework::FirebaseService::FirebaseRemoteConfig, public KivFramework::ISaveData {
    ENGINE_COMPONENT(GameRemoteConfig)

    // ---- Keys and their defaults ----
    static constexpr const char* CONFIG_TEXT_LOST_IT = "Lost_it";
    static constexpr const char* CONFIG_TOURNAMENT = "tournament_new";
    static constexpr const char* CONFIG_REMOVE_ADS = "remove_ads";
    static constexpr const char* CONFIG_VIBRATION = "vibration";
    static constexpr const char* CONFIG_UPGRADE_PLUS = "upgrade_plus";
    static constexpr const char* CONFIG_ADS_INTER_STEP = "Ads_Interstitial_Step";
    static constexpr const char* CONFIG_BATTLE_PASS = "Battle_Pass";
    static constexpr const char* CONFIG_BACKGROUND_COLOR = "background_color";
    static constexpr const char* CONFIG_LEVEL_BOSS_STEP = "level_boss_step";
    static constexpr const char* CONFIG_NEW_LEVEL_CONFIG = "new_level_config";
    static constexpr const char* CONFIG_FEATURE_114 = "Feature114";
    static constexpr const char* CONFIG_ADS_INTER_START = "Ads_Interstitial_Start";
    static constexpr const char* CONFIG_UNLOCK_HERO = "unlock_hero";
    static constexpr const char* CONFIG_UNLOCK_HERO_PRICE = "unlock_hero_price";
    static constexpr const char* CONFIG_HERO_GROUP = "hero_group";
    static constexpr const char* CONFIG_NEW_DAILY_REWARD = "new_dailyreward";
    static constexpr const char* CONFIG_SEGMENT_ADS_RV = "segment_ads_rv";
    static constexpr const char* CONFIG_SEGMENT_ADS_IS = "segment_ads_is";
    static constexpr const char* CONFIG_ADS_INTER_ORDER = "ads_inter_order";
    static constexpr const char* CONFIG_HERO_TRIAL = "hero_trial";
    static constexpr const char* CONFIG_FEATURE_115 = "Feature115";
    static constexpr const char* CONFIG_EVENT_NOEL = "event_noel";
    static constexpr const char* CONFIG_FEATURE_116 = "Feature116";
    static constexpr const char* CONFIG_CONVERT_OFFER = "convert_offer";
    static constexpr const char* CONFIG_INTERRUPT_START = "interrupt_start";
    static constexpr const char* CONFIG_SNOW_FLAKE = "snowflake";
    static constexpr const char* CONFIG_SHOW_ADS_PRE_BATTLE = "show_ads_prebattle";
    static constexpr const char* CONFIG_FEATURE_118 = "Feature118";
    static constexpr const char* CONFIG_GROUP_MAIN = "group_main";
    static constexpr const char* CONFIG_LEVEL_BOSS = "level_Boss";
    static constexpr const char* CONFIG_TOURNAMENT_TIME_OPEN = "tournament_timeopen";
    static constexpr const char* CONFIG_BATTLE_PASS_VIP_PRICE = "battle_pass_vip_price";

    static constexpr bool DEFAULT_TEXT_LOST_IT = false;
    static constexpr bool DEFAULT_TOURNAMENT = true;
    static constexpr bool DEFAULT_REMOVE_ADS = false;
    static constexpr bool DEFAULT_VIBRATION = false;
    static constexpr int DEFAULT_UPGRADE_PLUS = 0;
    static constexpr int DEFAULT_ADS_INTER_STEP = 2;
    static constexpr bool DEFAULT_BATTLE_PASS = true;
    static constexpr int DEFAULT_BACKGROUND_COLOR = -1;
    static constexpr int DEFAULT_LEVEL_BOSS_STEP = 5;
    static constexpr bool DEFAULT_NEW_LEVEL_CONFIG = false;
    static constexpr bool DEFAULT_FEATURE_114 = false;
    static constexpr int DEFAULT_ADS_INTER_START = 2;
    static constexpr bool DEFAULT_UNLOCK_HERO = false;
    static constexpr const char* DEFAULT_UNLOCK_HERO_PRICE = "";
    static constexpr const char* DEFAULT_HERO_GROUP = "";
    static constexpr bool DEFAULT_NEW_DAILY_REWARD = false;
    static constexpr const char* DEFAULT_SEGMENT_ADS_RV = "-1;-1;-1;-1";
    static constexpr const char* DEFAULT_SEGMENT_ADS_IS = "-1;-1;-1";
    static constexpr const char* DEFAULT_ADS_INTER_ORDER = "{\"start\":[1],\"step\":[2]}";
    static constexpr const char* DEFAULT_HERO_TRIAL = "";
    static constexpr bool DEFAULT_FEATURE_115 = false;
    static constexpr const char* DEFAULT_EVENT_NOEL = "off;-1";
    static constexpr bool DEFAULT_FEATURE_116 = false;
    static constexpr const char* DEFAULT_CONVERT_OFFER = "off";
    static constexpr const char* DEFAULT_INTERRUPT_START = "0;-1;30";
    static constexpr const char* DEFAULT_SNOW_FLAKE = "main;off;gameplay;off";
    static constexpr bool DEFAULT_SHOW_ADS_PRE_BATTLE = false;
    static constexpr bool DEFAULT_FEATURE_118 = false;
    static constexpr const char* DEFAULT_GROUP_MAIN = "";
    static constexpr const char* DEFAULT_LEVEL_BOSS = "{\"start\":[15,50],\"step\":[10,20]}";
    static constexpr const char* DEFAULT_TOURNAMENT_TIME_OPEN = "{ \"level\":[15],\"day\":[\"T7\",\"CN\"]}";
    static constexpr int DEFAULT_BATTLE_PASS_VIP_PRICE = 15;

    // The Christmas level used instead of the stored "event_noel" in Chinese.
    static constexpr const char* EVENT_NOEL_CHINA = "on;6";

    // The saved copy of every value, in this order (the save file's member order).
    struct RemoteSaveData {
        bool IsTextLostIt = DEFAULT_TEXT_LOST_IT;
        bool IsTournament = DEFAULT_TOURNAMENT;
        bool IsRemoveAds = DEFAULT_REMOVE_ADS;
        bool IsVibration = DEFAULT_VIBRATION;
        int UpgradePlus = DEFAULT_UPGRADE_PLUS;
        int AdsInterStep = DEFAULT_ADS_INTER_STEP;
        bool isBattlePass = DEFAULT_BATTLE_PASS;
        int indexColorBackground = DEFAULT_BACKGROUND_COLOR;
        int levelBossStep = DEFAULT_LEVEL_BOSS_STEP;
        bool useLevelConfigNew = DEFAULT_NEW_LEVEL_CONFIG;
        bool useFeatureNew = DEFAULT_FEATURE_114;
        int adsInterStart = DEFAULT_ADS_INTER_START;
        bool unlockHero = DEFAULT_UNLOCK_HERO;
        std::string unlockHeroPrice = DEFAULT_UNLOCK_HERO_PRICE;
        std::string heroGroup = DEFAULT_HERO_GROUP;
        bool newDailyReward = DEFAULT_NEW_DAILY_REWARD;
        std::string segmentAdsRV = DEFAULT_SEGMENT_ADS_RV;
        std::string segmentAdsIs = DEFAULT_SEGMENT_ADS_IS;
        std::string adsInterOrder = DEFAULT_ADS_INTER_ORDER;
        std::string heroTrial = DEFAULT_HERO_TRIAL;
        bool feature115 = DEFAULT_FEATURE_115;
        std::string eventNoel = DEFAULT_EVENT_NOEL;
        bool feature116 = DEFAULT_FEATURE_116;
        std::string convertOffer = DEFAULT_CONVERT_OFFER;
        std::string adsInterrup = DEFAULT_INTERRUPT_START;
        std::string snowFlake = DEFAULT_SNOW_FLAKE;
        bool isShowAdsPreBattle = DEFAULT_SHOW_ADS_PRE_BATTLE;
        bool feature118 = DEFAULT_FEATURE_118;
        std::string groupMain = DEFAULT_GROUP_MAIN;
        std::string levelBoss = DEFAULT_LEVEL_BOSS;
        std::string dataTournamentDayOpen = DEFAULT_TOURNAMENT_TIME_OPEN;
        int battlePassVipPrice = DEFAULT_BATTLE_PASS_VIP_PRICE;

        static const engine::FieldTable<RemoteSaveData>& Fields();
    };

    // The JSON shape of "level_Boss".
    struct LevelBossConfig {
        std::vector<int> start;
        std::vector<int> step;
        static const engine::FieldTable<LevelBossConfig>& Fields();
    };

    // ---- Service ----
    void SetupDefaultConfig(Defaults& defaults) override;
    void UpdateGameParams() override;
    // No fetch under way and the service initialised; once an activation has succeeded, only after
    // its values have been applied.
    bool HasLoading() const;
    bool HasUpdatePriceUnlockFighter() const { return hasUpdatePriceUnlockFighter; }
    bool HasUpdateGroupHeroMain() const { return hasUpdateGroupHeroMain; }
    bool HasUpdateParam() const { return hasUpdateParam; }

    // ---- Saved record ----
    engine::Json GetData() override;
    // "" starts from the defaults. Members of the wrong type keep their defaults (logged). Text that
    // is not a JSON object throws std::runtime_error before anything changes, so the save system
    // falls back to the backup's copy, then to the defaults.
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override {}
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }
    const RemoteSaveData& SaveData() const { return mSaveData; }

    // ---- Getters; each setter of the same name stores the value and marks the record changed ----
    // The localisation term of the refuse button.
    const std::string& GetTextConfig() const;
    bool IsTextLostIt() const { return mSaveData.IsTextLostIt; }
    void IsTextLostIt(bool v);
    bool IsTournament() const { return mSaveData.IsTournament; }
    void IsTournament(bool v);
    // Turns the tournament on.
    void ShowEvent();
    bool IsBattlePass() const { return mSaveData.isBattlePass; }
    void IsBattlePass(bool v);
    bool IsRemoveAds() const { return mSaveData.IsRemoveAds; }
    void IsRemoveAds(bool v);
    bool IsVibration() const { return mSaveData.IsVibration; }
    void IsVibration(bool v);
    int UpgradePlus() const { return mSaveData.UpgradePlus; }
    void UpgradePlus(int v);
    // 2 in Chinese; else the stored value, 2 when it is 0 or less.
    int AdsInterStep() const;
    void AdsInterStep(int v);
    // The battle map's background material index; negative lets the map pick one.
    int IndexColorBackground() const { return mSaveData.indexColorBackground; }
    void IndexColorBackground(int v);
    int LevelBossStep() const { return mSaveData.levelBossStep; }
    void LevelBossStep(int v);
    bool UseLevelConfigNew() const;
    void UseLevelConfigNew(bool v);
    // Always on; the fetched value is kept but not used.
    bool UseFeatureNew() const { return true; }
    void UseFeatureNew(bool v);
    int AdsInterStart() const;
    void AdsInterStart(int v);
    bool UnlockHero() const;
    void UnlockHero(bool v);
    const std::string& UnlockHeroPrice() const { return mSaveData.unlockHeroPrice; }
    void UnlockHeroPrice(const std::string& v);
    const std::string& HeroGroup() const { return mSaveData.heroGroup; }
    void HeroGroup(const std::string& v);
    bool NewDailyReward() const;
    void NewDailyReward(bool v);
    const std::string& SegmentAdsRV() const { return mSaveData.segmentAdsRV; }
    void SegmentAdsRV(const std::string& v);
    const std::string& SegmentAdsIs() const { return mSaveData.segmentAdsIs; }
    void SegmentAdsIs(const std::string& v);
    const std::string& AdsInterOrder() const { return mSaveData.adsInterOrder; }
    void AdsInterOrder(const std::string& v);
    const std::string& HeroTrial() const { return mSaveData.heroTrial; }
    void HeroTrial(const std::string& v);
    // The trial amount of the first parsed "hero_trial" pair for the merge card; -1 when none.
    int GetAmountShowTrial(int indexFighterMerge) const;
    const std::vector<HeroTrialData>& ListHeroTrialData() const { return listHeroTrialData; }
    bool Feature115() const;
    void Feature115(bool v);
    // Always off; the saved value is only read by NewDailyReward.
    bool Feature116() const { return false; }
    void Feature116(bool v);
    const std::string& ConvertOffer() const { return mSaveData.convertOffer; }
    void ConvertOffer(const std::string& v);
    bool HasConvertOffer() const { return false; }
    int GetNumberReviveChangeToCash() const;
    int GetNumberBoosterChangeToCash() const;
    bool IsShowAdsInterPreBattle() const { return mSaveData.isShowAdsPreBattle; }
    void IsShowAdsInterPreBattle(bool v);
    bool Feature118() const { return mSaveData.feature118; }
    void Feature118(bool v);
    const std::string& GroupMain() const { return mSaveData.groupMain; }
    void GroupMain(const std::string& v);
    // Adverts needed for the VIP battle pass.
    int BattlePassVipPrice() const { return mSaveData.battlePassVipPrice; }
    void BattlePassVipPrice(int v);
    // The stored texts behind derived settings (read by their owners).
    const std::string& EventNoel() const { return mSaveData.eventNoel; }
    const std::string& AdsInterrup() const { return mSaveData.adsInterrup; }
    const std::string& SnowFlake() const { return mSaveData.snowFlake; }
    const std::string& LevelBoss() const { return mSaveData.levelBoss; }
    const std::string& DataTournamentDayOpen() const { return mSaveData.dataTournamentDayOpen; }

    // ---- Derived settings ----
    // Re-reads "event_noel" into the Christmas level; returns the parsed level, -1 when none.
    int GetEventNoel();
    // Re-reads "snowflake" into the snow flags.
    void GetSnowFlake();
    // Re-parses "hero_trial".
    void GetHeroTrial();

    // ---- Level-boss table ----
    void GetLevelBossRemoteConfig();
    bool IsLevelBoss(int storyLevel) const { return LevelBossSchedule::IsLevelBoss(levelBossConfigs, storyLevel); }
    bool IsPlayFirstBoss(int storyLevel) const { return LevelBossSchedule::IsPlayFirstBoss(levelBossConfigs, storyLevel); }
    void SetIndexLevelInsertLevelBoss();
    int IndexLevelInsertBoss() const { return indexLevelInsertBoss; }
    int GetRealLevelProgressWhenInsertLevelBoss(int storyProgress) const {
        return LevelBossSchedule::RealLevelProgress(levelBossConfigs, storyProgress);
    }
    std::vector<int> GetListIndexLevel(int storyProgress, int currentIndex, int count) const {
        return LevelBossSchedule::ListIndexLevel(levelBossConfigs, storyProgress, currentIndex, count);
    }
    const LevelBossSchedule::Ranges& LevelBossConfigs() const { return levelBossConfigs; }

    // ---- Tournament windows ----
    void GetDataDayOpenTournament();
    int GetLevelBeginShowTournament() const { return levelBeginShowTournament; }
    const TournamentSchedule::Windows& GetListDayOpenTournament() const { return listDayOpenTournament; }
    static int ConverStringToDayWeek(std::string_view code) { return TournamentSchedule::ConverStringToDayWeek(code); }

    // ---- Parsers of the string-coded values (total; malformed parts are logged) ----
    // "event_noel" (on|off;level): the level to set, or none to keep the current one. Empty text
    // gives -1.
    static std::optional<int> ParseEventNoel(std::string_view text);
    struct SnowFlags {
        std::optional<bool> inMain, inUINotMain;  // none: leave the flag as it is
    };
    // "snowflake" (label;on|off;label;on|off).
    static SnowFlags ParseSnowFlake(std::string_view text);
    // "hero_trial" (card;amount;...): the pairs up to the first that does not parse.
    static std::vector<HeroTrialData> ParseHeroTrial(std::string_view text);
    // Field `index` of "convert_offer" as an integer; 0 when missing or not a number.
    static int ParseConvertOfferField(std::string_view text, size_t index);
    // "level_Boss": its ranges, or the default ones when the text is empty, malformed or oversized.
    static LevelBossSchedule::Ranges ParseLevelBoss(std::string_view text);
    // "tournament_timeopen": the default when empty, malformed or oversized.
    static DataTournamentDateOpen ParseTournamentDayOpen(std::string_view text);

    // The next boss level at or after the next story level (the player's record reads it).
    int indexLevelInsertBoss = 0;

private:
    void DeriveAllFromSaved();
    void ApplyFetchedValues(const std::vector<const char*>& keys);
    void OnValueChanged(std::string_view key);
    void Changed() { mDataChanged = true; }

    RemoteSaveData mSaveData;
    std::vector<HeroTrialData> listHeroTrialData;
    LevelBossSchedule::Ranges levelBossConfigs = ParseLevelBoss(DEFAULT_LEVEL_BOSS);
    int levelBeginShowTournament = 0;
    TournamentSchedule::Windows listDayOpenTournament;
    bool hasUpdateParam = false;
    bool hasUpdatePriceUnlockFighter = false;
    bool hasUpdateGroupHeroMain = false;
    bool mDataChanged = false;
};

// The find-or-create accessor of the remote configuration: I() finds the scene's GameRemoteConfig
// or creates one.
class GameRemoteConfigSingleton : public KivFramework::SingletonComponent<GameRemoteConfig> {};
