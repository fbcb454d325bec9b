#pragma once
// The table loader: every data table of the game, loaded once at start-up in a fixed order and kept
// in static fields for the life of the process; the rest of the game reads the tables through these
// fields. It also rewrites the working fighter and card-group tables from the remote values
// "unlock_hero_price", "hero_group" and "group_main" it is handed, and keeps the card groups the hub
// may offer.
//
// Init starts the load as a step-wise task on this component. The load never waits between tables,
// so with every table asset present all of them, and the callback, are done before Init returns. A
// table asset that is missing or of another class is logged once, naming its path, and stalls the
// load there for good: the task checks that table's field once a frame and the callback never runs.
//
// The packaged tables are shared assets and stay as packaged: the fighter and card-group tables are
// used through working copies, and only those change. The loaded state is class-wide (the load runs
// once per process) and is cleared by every Engine::Reset, tables set by hand included. Main thread
// only.
#include "data/DataGroupMain.h"
#include "data/DataRemoteConfigHeroPrice.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BoosterConfig;
class CashOfferConfig;
class ConfigAI;
class ConfigAnimationMerge;
class ConfigBattlePassNew;
class ConfigBossEvent;
class ConfigCharacterForMerge;
class ConfigCustomBoss;
class ConfigDailyReward;
class ConfigEnemy;
class ConfigEventChristmasEndless;
class ConfigEventSeason;
class ConfigFighter;
class ConfigFlagCountry;
class ConfigGroupCharacterMain;
class ConfigMap;
class ConfigMergeHeroes;
class ConfigPackMerge;
class ConfigRankingFake;
class ConfigRewardRanking;
class ConfigSetGroupFollowLevel;
class ConfigTournament;
class ConfigTryHeroNew;
class ConfigUpgradeLevel;
class DailyPackConfig;
class GameData;
class PackConfig;

class ConfigDataManager : public KivFramework::SingletonComponent<ConfigDataManager> {
    ENGINE_COMPONENT(ConfigDataManager)

    // ---- Tables, in load order (nullptr until loaded) ----
    // The working copy of the fighter table.
    static inline ConfigFighter* configFighter = nullptr;
    // Ids of the working fighter table, in table order, whose price kind is neither Invalid nor
    // RANDOM_ADS.
    static inline std::vector<int> availableFighters;
    static inline ConfigMap* configMap = nullptr;
    // The story levels: "ConfigEnemyChina" in Chinese, else "ConfigEnemy"; "ConfigEnemyNew" on request.
    static inline ConfigEnemy* configEnemy = nullptr;
    static inline ConfigBossEvent* configBossEvent = nullptr;
    static inline ConfigAI* configAI = nullptr;
    static inline ConfigUpgradeLevel* configUpgradeLevel = nullptr;
    // Read by the local leaderboard and the daily reward.
    static inline ConfigFlagCountry* configFlagCountry = nullptr;
    static inline ConfigDailyReward* configDailyReward = nullptr;     // the 30-day calendar
    static inline ConfigDailyReward* configDailyRewardNew = nullptr;  // the 7-day calendar
    // "DataTable/ConfigBattlePass".
    static inline ConfigEventSeason* configEventSeason = nullptr;
    static inline ConfigTournament* configTournament = nullptr;
    // "DataTable/PromotePackConfig".
    static inline PackConfig* configPack = nullptr;
    static inline DailyPackConfig* configDailyPack = nullptr;
    static inline CashOfferConfig* configCashOffer = nullptr;
    static inline ConfigRankingFake* configRankingFake = nullptr;
    // With its pair map built at load.
    static inline ConfigMergeHeroes* configMergeHeroes = nullptr;
    static inline ConfigAnimationMerge* configAnimationMerge = nullptr;
    static inline ConfigCharacterForMerge* configCharacterForMerge = nullptr;
    // The working copy of the hub's card groups.
    static inline ConfigGroupCharacterMain* configGroupCharacterMain = nullptr;
    static inline ConfigPackMerge* configPackMerge = nullptr;
    // The card-group rules by story level: "ConfigSetGroupFollowLevelNew_Android" at load, chosen
    // again by SetConfigGroupFollowLevelAndGroupMain.
    static inline ConfigSetGroupFollowLevel* configSetGroupFollowLevel = nullptr;
    static inline BoosterConfig* configBooster = nullptr;
    static inline ConfigRewardRanking* configRewardRanking = nullptr;
    static inline ConfigTryHeroNew* configTryHeroNew = nullptr;
    static inline ConfigEventChristmasEndless* configEventChristmasEndless = nullptr;
    static inline ConfigCustomBoss* configCustomBoss = nullptr;
    static inline ConfigBattlePassNew* configBattlePassNew = nullptr;

    // Ids of the card groups the hub may offer now.
    static inline std::vector<int> listIndexGroupCurrent;
    // Read and cleared by the daily-reward popup; nothing here sets it.
    static inline bool HasSetDataAgainDailyPopup = false;

    // A second copy of the packaged fighter table, keeping the packaged prices.
    static inline ConfigFighter* configFighterBackup = nullptr;
    // Story-level index (0-based) -> card-group index (0-based), in the order of "group_main".
    static inline std::vector<std::pair<int, int>> listIndexGroupMain;
    // The last level of "group_main" (1-based); 0 until it is applied.
    static inline int levelStartRandomFromGroupMainRemote = 0;

    // Read and cleared by the hub; nothing here sets them.
    bool finishUpdateConfigFighter = false;
    bool finishUpdateGroupCharacterMain = false;
    bool FinishUpdateConfigFighter() const { return finishUpdateConfigFighter; }
    void FinishUpdateConfigFighter(bool v) { finishUpdateConfigFighter = v; }
    bool FinishUpdateGroupCharacterMain() const { return finishUpdateGroupCharacterMain; }
    void FinishUpdateGroupCharacterMain(bool v) { finishUpdateGroupCharacterMain = v; }

    // ---- Start-up load ----
    // Starts ProgressLoadConfig on this component. Once the tables are loaded, callBack runs at once
    // and nothing is read again. A load already under way is not started twice: the later callBack
    // runs once the running load completes.
    void Init(std::function<void()> callBack = {});
    engine::Routine ProgressLoadConfig(std::function<void()> callBack);
    // Every table is loaded.
    static bool InitDone() { return mInitDone; }
    // The asset paths of the 27 start-up tables in load order (the story table by its packaged
    // name "DataTable/ConfigEnemy"; "DataTable/ConfigEnemyChina" loads instead for Chinese).
    static const std::vector<std::string>& StartupTables();

    // ---- Remote overrides ----
    // The remote configuration hands its values in through the hooks start-up wires
    // (RemoteConfigHooks); nothing here reads the remote configuration itself.
    // Refills the offered groups, withholds the Christmas and newer-feature groups as the event state
    // says, drops group 8 unless `feature118`, and chooses the card-group rule table (applying
    // `groupMain`, the remote "group_main", with the newer one; an empty value keeps the older one).
    static void SetConfigGroupFollowLevelAndGroupMain(std::string_view groupMain, bool feature118);
    // Parses `groupMain` into listIndexGroupMain, falling back to the built-in value.
    static void SetGroupMain(std::string_view groupMain);
    // The card group for a 0-based story level: the group of the last "group_main" entry at or below
    // the level, within the card-group table's range; 0 before the first entry.
    static int GetGroupByIndexLevel(int indexLevel);
    static int GetLevelStartRandomFromGroupMainRemote() { return levelStartRandomFromGroupMainRemote; }

    // ---- Offered groups ----
    // Refills listIndexGroupCurrent with every group id of the working card-group table, in order.
    static void GetListIndexGroupCurrent();
    // Removes the first occurrence of each id from listIndexGroupCurrent.
    static void RemoveListIndexGroupCurrent(const std::vector<int>& list);
    static void RemoveIndexGroupCurrent(int id);
    // Removes each listed group from the working card-group table.
    static void RemoveGroupCharacterMain(const std::vector<int>& list);

    // ---- Variant tables on request (a missing asset keeps the current table and is logged) ----
    // "ConfigEnemyNew" when `useLevelConfigNew` (the remote "new_level_config") is on.
    static void SetLevelConFig(bool useLevelConfigNew);
    static void SetConfigDailyRewardNew();
    // Called after event tokens are granted and at start-up; it does nothing.
    static void SetConfigDailyRewardNonToken() {}

    // ---- Remote text, parsed totally (these never throw) ----
    // The "unlock_hero_price" object; none (logged) when the text is not that shape.
    static std::optional<DataRemoteConfigHeroPrice> ParseHeroPrice(std::string_view text);
    // The "group_main" object; none when the text is not that shape or lacks one of its arrays.
    static std::optional<DataGroupMain> ParseGroupMain(std::string_view text);
    // "unlock_hero_price" (`text`) over the working fighter table for the player's record `player`
    // (needed for every entry; without it the operation stops with its log line); with
    // hasSetUnlockFighter it also locks and unlocks the player's fighters to match. An empty value
    // changes nothing, unless hasSetNullDataRemote, which restores the packaged prices.
    static void ApplyHeroPrice(std::string_view text, GameData* player, bool hasSetUnlockFighter,
                               bool hasSetNullDataRemote);
    // "hero_group" (`text`) over the working card-group table: each entry of the text is a group id
    // and its five heroes; bad cells are logged and skipped, and only heroes that have a hub card are
    // taken. Empty text changes nothing, unless hasSetNullDataRemote, which restores the packaged
    // groups.
    static void ApplyHeroGroup(std::string_view text, bool hasSetNullDataRemote);
    // listIndexGroupMain and levelStartRandomFromGroupMainRemote from parsed pairs.
    static void ApplyGroupMain(const DataGroupMain& data);

    // The value used when "group_main" cannot be parsed.
    static constexpr const char* GROUP_MAIN_FALLBACK =
        "{\"level\":[1,2,3,5,8,10,12,13,15],\"group\":[1,2,3,6,4,5,8,7,9]}";

private:
    template <typename T>
    static engine::Routine WaitForTable(T** field, const char* path);
    static void OnFighterTableLoaded(const ConfigFighter& packaged);
    static void OnGroupTableLoaded(const ConfigGroupCharacterMain& packaged);
    // Registers the clearing of the loaded state with Engine::Reset (once is enough). Done when the
    // program starts, so a reset clears tables whatever ran before it in the process.
    static bool ListenForReset();
    static const bool mListeningForReset;

    static inline bool mInitDone = false;
    static inline bool mLoading = false;
};
