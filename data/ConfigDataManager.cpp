/*
 * Loads the game's configuration tables in a fixed order and keeps them in static pointers for the
 * rest of the program. The fighter and card-group tables are used as working copies, because
 * remote values rewrite their prices and heroes, while the other tables are used as loaded. Remote
 * texts are checked and parsed first, then applied to the working copies, so the tables must be
 * loaded before an override can take effect. The offered groups are derived from the group table
 * and then narrowed by event, feature and ownership. An engine reset clears all of it.
 */
#include "data/ConfigDataManager.h"

#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/ConfigAI.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMap.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigPackMerge.h"
#include "data/ConfigRankingFake.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTournament.h"
#include "data/ConfigTryHeroNew.h"
#include "data/ConfigUpgradeLevel.h"
#include "data/DailyPackConfig.h"
#include "data/DataAssets.h"
#include "data/PackConfig.h"
#include "data/TableHooks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/RemoteValueText.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace {

// The remote keys of the values handed in, for the log lines.
constexpr const char* kKeyHeroPrice = "unlock_hero_price";
constexpr const char* kHeroPriceError = "unlock_hero_price: Dont has Get dataRemoteConfigHeroPrice";
constexpr const char* kKeyHeroGroup = "hero_group";
constexpr const char* kKeyGroupMain = "group_main";
// Deeper JSON is not one of the remote shapes; refusing it early keeps the parser's stack small.
constexpr int kMaxJsonNesting = 8;
// Every card group names five heroes.
constexpr size_t kHeroesPerGroup = 5;

// Every working copy made stays alive until Engine::Reset, also once replaced: readers may still
// hold records of the one they were given.
struct OwnedTables {
    std::vector<std::unique_ptr<ConfigFighter>> fighters;
    std::vector<std::unique_ptr<ConfigGroupCharacterMain>> groups;
};

// The store is created on first use, so it is ready for whichever caller comes first.
OwnedTables& Owned() {
    static OwnedTables owned;
    return owned;
}

// Takes ownership and returns a plain pointer. The pointer stays valid when the vector grows,
// because only the unique_ptr moves and not the table it owns.
template <typename T>
T* Keep(std::vector<std::unique_ptr<T>>& store, std::unique_ptr<T> table) {
    store.push_back(std::move(table));
    return store.back().get();
}

// Marks the load as under way for as long as the loading task lives (also when it is stopped).
struct LoadingScope {
    explicit LoadingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingScope() { flag_ = false; }
    // A copy would clear the flag when destroyed, while the load it stands for is still running.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    bool& flag_;
};

// Turns a remote text into a T, or gives nullopt at the first failed step. Size and nesting are
// checked on the raw text before the parser runs, and the root must be an object. Members named in
// required must be present; others are left to FromJson and the defaults of T.
template <typename T>
std::optional<T> ReadRemoteObject(std::string_view text, std::string_view key,
                                  std::initializer_list<const char*> required = {}) {
    if (!RemoteValueText::WithinCap(text, key) || !RemoteValueText::NestingWithin(text, kMaxJsonNesting))
        return std::nullopt;
    const std::optional<engine::Json> j = engine::ParseJson(text, RemoteValueText::kMaxTextBytes);
    if (!j || !j->is_object()) return std::nullopt;
    for (const char* member : required)
        if (!j->contains(member)) return std::nullopt;
    T value{};
    if (!engine::FromJson(*j, value)) return std::nullopt;
    return value;
}

// One less, without leaving int's range.
int Before(int v) { return v == INT_MIN ? v : v - 1; }

// Erases only the first match and does nothing when the id is absent.
void Remove(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

// Without the hub card table no hero counts as having a card, so every hero of a remote group text
// is refused until that table is loaded.
bool HasHubCard(int hero) {
    const ConfigCharacterForMerge* cards = ConfigDataManager::configCharacterForMerge;
    if (!cards) return false;
    return std::any_of(cards->records.begin(), cards->records.end(),
                       [hero](const CharacterForMergeRecord& c) { return c.indexHero == hero; });
}

}  // namespace

// ---- Start-up load ----

void ConfigDataManager::Init(std::function<void()> callBack) {
    // Once the tables are loaded, a further Init loads nothing and just runs its callBack.
    StartCoroutine(ProgressLoadConfig(std::move(callBack)));
}

template <typename T>
engine::Routine ConfigDataManager::WaitForTable(T** field, const char* path) {
    // Read once (an absent table is logged here, naming the path), then only look at the field.
    *field = DataAssets::Load<T>(path);
    while (!*field) co_await engine::NextFrame{};
}

engine::Routine ConfigDataManager::ProgressLoadConfig(std::function<void()> callBack) {
    ListenForReset();
    // A second request waits for the load under way instead of copying the tables again.
    while (!mInitDone && mLoading) co_await engine::NextFrame{};
    // Tested again after the wait: if the load under way was stopped, LoadingScope has cleared
    // mLoading and this request does the load itself.
    if (!mInitDone) {
        const LoadingScope loading(mLoading);

        // This local lives in the coroutine frame, so its address stays valid while WaitForTable
        // is suspended. Only the working copies made from it are published.
        ConfigFighter* fighters = nullptr;
        co_await WaitForTable(&fighters, "DataTable/ConfigFighter");
        OnFighterTableLoaded(*fighters);
        co_await WaitForTable(&configMap, "DataTable/ConfigMap");
        // A level table already set, for example by SetLevelConFig, is kept; otherwise the China
        // flag chooses the file.
        if (!configEnemy)
            co_await WaitForTable(&configEnemy,
                                  TableHooks::Flag(TableHooks::IsChina) ? "DataTable/ConfigEnemyChina" : "DataTable/ConfigEnemy");
        co_await WaitForTable(&configBossEvent, "DataTable/ConfigBossEvent");
        co_await WaitForTable(&configAI, "DataTable/ConfigAI");
        co_await WaitForTable(&configUpgradeLevel, "DataTable/ConfigUpgradeLevel");
        co_await WaitForTable(&configFlagCountry, "DataTable/ConfigFlagCountry");
        co_await WaitForTable(&configDailyReward, "DataTable/ConfigDailyReward");
        co_await WaitForTable(&configDailyRewardNew, "DataTable/ConfigDailyRewardNew");
        // This field reads ConfigBattlePass, while configBattlePassNew at the end of the load
        // reads a file of its own.
        co_await WaitForTable(&configEventSeason, "DataTable/ConfigBattlePass");
        co_await WaitForTable(&configTournament, "DataTable/ConfigTournament");
        co_await WaitForTable(&configPack, "DataTable/PromotePackConfig");
        co_await WaitForTable(&configDailyPack, "DataTable/DailyPackConfig");
        co_await WaitForTable(&configCashOffer, "DataTable/CashOfferConfig");
        co_await WaitForTable(&configRankingFake, "DataTable/ConfigRankingFake");
        co_await WaitForTable(&configMergeHeroes, "DataTable/ConfigMergeHeroes");
        // Works on the table itself, so it has to follow the wait that fills the pointer.
        configMergeHeroes->SetListMerge();
        co_await WaitForTable(&configAnimationMerge, "DataTable/ConfigAnimationMerge");
        co_await WaitForTable(&configCharacterForMerge, "DataTable/ConfigCharacterForMerge");
        ConfigGroupCharacterMain* groups = nullptr;
        co_await WaitForTable(&groups, "DataTable/ConfigGroupCharacterMain");
        // Makes the working copy of the groups and the first list of offered ids.
        OnGroupTableLoaded(*groups);
        co_await WaitForTable(&configPackMerge, "DataTable/ConfigPackMerge");
        co_await WaitForTable(&configSetGroupFollowLevel, "DataTable/ConfigSetGroupFollowLevelNew_Android");
        co_await WaitForTable(&configBooster, "DataTable/BoosterConfig");
        co_await WaitForTable(&configRewardRanking, "DataTable/ConfigRewardRanking");
        co_await WaitForTable(&configTryHeroNew, "DataTable/ConfigTryHeroNew");
        co_await WaitForTable(&configEventChristmasEndless, "DataTable/ConfigEventChristmasEndless");
        co_await WaitForTable(&configCustomBoss, "DataTable/ConfigCustomBoss");
        co_await WaitForTable(&configBattlePassNew, "DataTable/ConfigBattlePassNew");
        // Set only after the last table, so requests waiting above cannot run their callbacks with
        // some tables still null.
        mInitDone = true;
    }
    if (callBack) callBack();
}

// Names the start-up tables without loading them. The list is kept by hand, so a table added to
// ProgressLoadConfig needs its entry here at the same place. The enemy entry is the plain file,
// also when the China flag makes the load pick the other one.
const std::vector<std::string>& ConfigDataManager::StartupTables() {
    // The order of ProgressLoadConfig.
    static const std::vector<std::string> tables = {
        "DataTable/ConfigFighter",        "DataTable/ConfigMap",
        "DataTable/ConfigEnemy",          "DataTable/ConfigBossEvent",
        "DataTable/ConfigAI",             "DataTable/ConfigUpgradeLevel",
        "DataTable/ConfigFlagCountry",    "DataTable/ConfigDailyReward",
        "DataTable/ConfigDailyRewardNew", "DataTable/ConfigBattlePass",
        "DataTable/ConfigTournament",     "DataTable/PromotePackConfig",
        "DataTable/DailyPackConfig",      "DataTable/CashOfferConfig",
        "DataTable/ConfigRankingFake",    "DataTable/ConfigMergeHeroes",
        "DataTable/ConfigAnimationMerge", "DataTable/ConfigCharacterForMerge",
        "DataTable/ConfigGroupCharacterMain", "DataTable/ConfigPackMerge",
        "DataTable/ConfigSetGroupFollowLevelNew_Android", "DataTable/BoosterConfig",
        "DataTable/ConfigRewardRanking",  "DataTable/ConfigTryHeroNew",
        "DataTable/ConfigEventChristmasEndless", "DataTable/ConfigCustomBoss",
        "DataTable/ConfigBattlePassNew",
    };
    return tables;
}

// Splits the packaged table into a working copy, which price overrides change, and a backup, from
// which ApplyHeroPrice restores.
void ConfigDataManager::OnFighterTableLoaded(const ConfigFighter& packaged) {
    OwnedTables& owned = Owned();
    configFighter = Keep(owned.fighters, CopyTable(packaged));
    configFighter->UpdateGlobalStat();
    // The backup is taken from the completed working table; the class-wide statistics carry on
    // from the first pass, as every later call does.
    configFighterBackup = Keep(owned.fighters, CopyTable(*configFighter));
    configFighterBackup->UpdateGlobalStat();

    // Collects ids in table order, leaving out fighters whose price kind is Invalid or RANDOM_ADS.
    // The list reflects the prices at load time; ApplyHeroPrice does not rebuild it.
    availableFighters.clear();
    for (const auto& r : configFighter->records)
        if (r.price_type != CurrencyType::Invalid && r.price_type != CurrencyType::RANDOM_ADS)
            availableFighters.push_back(r.id);
}

// Copies the groups, since ApplyHeroGroup and RemoveGroupCharacterMain change them in place. The
// offered ids are taken from the copy, so it must be set first.
void ConfigDataManager::OnGroupTableLoaded(const ConfigGroupCharacterMain& packaged) {
    configGroupCharacterMain = Keep(Owned().groups, CopyTable(packaged));
    GetListIndexGroupCurrent();
}

// Registers the listener during static initialization, before any table is requested through Init.
const bool ConfigDataManager::mListeningForReset = ConfigDataManager::ListenForReset();

bool ConfigDataManager::ListenForReset() {
    // One listener is enough for the whole process; every call after the first returns here
    // without adding another.
    static bool listening = false;
    if (listening) return true;
    listening = true;
    engine::Engine::AddResetListener([] {
        configFighter = nullptr;
        availableFighters.clear();
        configMap = nullptr;
        configEnemy = nullptr;
        configBossEvent = nullptr;
        configAI = nullptr;
        configUpgradeLevel = nullptr;
        configFlagCountry = nullptr;
        configDailyReward = nullptr;
        configDailyRewardNew = nullptr;
        configEventSeason = nullptr;
        configTournament = nullptr;
        configPack = nullptr;
        configDailyPack = nullptr;
        configCashOffer = nullptr;
        configRankingFake = nullptr;
        configMergeHeroes = nullptr;
        configAnimationMerge = nullptr;
        configCharacterForMerge = nullptr;
        configGroupCharacterMain = nullptr;
        configPackMerge = nullptr;
        configSetGroupFollowLevel = nullptr;
        configBooster = nullptr;
        configRewardRanking = nullptr;
        configTryHeroNew = nullptr;
        configEventChristmasEndless = nullptr;
        configCustomBoss = nullptr;
        configBattlePassNew = nullptr;
        listIndexGroupCurrent.clear();
        HasSetDataAgainDailyPopup = false;
        configFighterBackup = nullptr;
        listIndexGroupMain.clear();
        levelStartRandomFromGroupMainRemote = 0;
        mInitDone = false;
        mLoading = false;
        // Destroys every working copy, so configFighter, configFighterBackup and
        // configGroupCharacterMain have to be null by the end of this listener. Records that
        // readers took from those tables end here as well.
        Owned() = OwnedTables{};
        // The fighter statistics are derived from the loaded tables.
        ConfigFighter::ResetGlobalStat();
    });
    return true;
}

// ---- Hero prices ----

std::optional<DataRemoteConfigHeroPrice> ConfigDataManager::ParseHeroPrice(std::string_view text) {
    // Every kind of refusal, from an oversized text to a wrong shape, ends in the same log line
    // and an empty result.
    auto data = ReadRemoteObject<DataRemoteConfigHeroPrice>(text, kKeyHeroPrice);
    if (!data) engine::Debug::LogError(kHeroPriceError);
    return data;
}

// Applies remote prices to the working fighter table, or restores the backup when the text is
// empty and hasSetNullDataRemote is set. The text holds three parallel lists. With ids 7 and 8,
// kinds "cash" and "ads" and prices 500 and 0, fighter 7 costs 500 ZENIE unless already paid for,
// and fighter 8 is refused and keeps its price. hasSetUnlockFighter decides whether ownership
// follows the new price; it has no part in the restore.
void ConfigDataManager::ApplyHeroPrice(std::string_view text, GameData* player, bool hasSetUnlockFighter,
                                       bool hasSetNullDataRemote) {
    if (text.empty()) {
        if (!hasSetNullDataRemote) return;
        if (!configFighterBackup) {
            engine::Debug::LogWarning("Hero prices: the fighter table is not loaded; nothing to restore");
            return;
        }
        // A copy of the backup, so that later overrides leave the packaged prices intact.
        configFighter = Keep(Owned().fighters, CopyTable(*configFighterBackup));
        // The prices are already restored at this point; without a player or the hooks only the
        // lock states stay as they were.
        if (!player || !TableHooks::LockFighter || !TableHooks::UnlockFighter) {
            engine::Debug::LogError(kHeroPriceError);
            return;
        }
        for (const auto& r : configFighter->records) {
            // Only a ZENIE price of exactly 0 counts as free. A price of 0 in another currency
            // still locks.
            if (r.price_type != CurrencyType::ZENIE || r.unlock_price != 0)
                TableHooks::LockFighter(*player, r.id, "lock by RemoteConfig Change");
            else
                TableHooks::UnlockFighter(*player, r.id, 0, "free", true);
        }
        return;
    }

    const std::optional<DataRemoteConfigHeroPrice> data = ParseHeroPrice(text);
    if (!data) return;
    // The shortest list sets the count: three ids with two kinds and three prices give two
    // entries, and the third id is ignored.
    const size_t n = std::min({data->id.size(), data->unlock_type.size(), data->price.size()});
    if (n == 0) return;
    // Checked before the loop, so a missing table, player or hook leaves all prices unchanged
    // instead of stopping halfway.
    if (!configFighter || !player || !TableHooks::IsUnlockedFighterOf || !TableHooks::IsCharacterFreeOf ||
        !TableHooks::LockFighter || !TableHooks::UnlockFighter) {
        engine::Debug::LogError(kHeroPriceError);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const int id = data->id[i];
        const std::string& type = data->unlock_type[i];
        const int raw = data->price[i];
        // A price below 1 would unlock for nothing; only cash 0 means free (as the kind "free" does).
        if ((type == "ads" && raw < 1) || (type == "cash" && raw < 0)) {
            engine::Debug::LogWarning(std::string(kKeyHeroPrice) + ": the price " + std::to_string(raw) + " of fighter " +
                                      std::to_string(id) + " is below 1; refused, the fighter keeps its price");
            continue;
        }
        const int price = std::max(raw, 0);
        // A fighter the player paid for keeps its price and stays owned.
        if (TableHooks::IsUnlockedFighterOf(*player, id) && !TableHooks::IsCharacterFreeOf(*player, id)) continue;
        ConfigFighterRecord* record = configFighter->GetRecord(id);
        // An id that is not in the fighter table is skipped, and the entries after it still apply.
        if (!record) continue;

        bool lock = true;
        if (type == "ads") {
            record->unlock_price = price;
            record->price_type = CurrencyType::ADS;
        } else if (type == "cash") {
            record->unlock_price = price;
            record->price_type = CurrencyType::ZENIE;
            // Cash 0 passes the check above and ends as a free fighter, with the same price and
            // currency as the kind "free".
            lock = raw > 0;
        } else if (type == "free") {
            record->unlock_price = 0;
            record->price_type = CurrencyType::ZENIE;
            lock = false;
        }
        // The price is already written by now; without the flag the player's lock state is not
        // touched.
        if (!hasSetUnlockFighter) continue;
        if (lock) TableHooks::LockFighter(*player, id, "ChangeRemoteConfig");
        else TableHooks::UnlockFighter(*player, id, 0, "Free When Change RemoteConfig", true);
    }
}

// ---- Hero groups ----

void ConfigDataManager::ApplyHeroGroup(std::string_view text, bool hasSetNullDataRemote) {
    if (text.empty()) {
        if (!hasSetNullDataRemote) return;
        ListenForReset();
        // A copy of the packaged groups, which stay as packaged; a missing asset keeps the current
        // table (the read logged it).
        if (const auto* packaged = DataAssets::Load<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain"))
            configGroupCharacterMain = Keep(Owned().groups, CopyTable(*packaged));
        return;
    }
    if (!configGroupCharacterMain) {
        engine::Debug::LogWarning("Hero groups: the card-group table is not loaded");
        return;
    }
    if (!RemoteValueText::WithinCap(text, kKeyHeroGroup)) return;

    const std::vector<std::string_view> cells = RemoteValueText::Split(text);
    // Each group takes six cells: cell 0 is a group id, cells 1 to 5 its heroes, and cell 6 the
    // next id. A wrong id skips its whole block, so the following groups stay aligned.
    for (size_t i = 0; i < cells.size(); i += 1 + kHeroesPerGroup) {
        const std::optional<int> groupId = RemoteValueText::ParseInt(cells[i]);
        GroupCharacterMainRecord* group = groupId ? configGroupCharacterMain->GetRecord(*groupId) : nullptr;
        if (!group) {
            engine::Debug::LogError(std::string(kKeyHeroGroup) + ": id Group Wrong at: " + std::to_string(i));
            continue;
        }
        for (size_t k = 0; k < kHeroesPerGroup; ++k) {
            const size_t cell = i + 1 + k;
            // A text that ends inside a block gives no hero for the missing cells. Each is logged
            // and the group keeps the heroes it had there.
            const std::optional<int> hero = cell < cells.size() ? RemoteValueText::ParseInt(cells[cell]) : std::nullopt;
            // The hub shows a card per hero, so a hero without one is refused; a shorter authored
            // list keeps its length.
            if (!hero || !HasHubCard(*hero) || k >= group->listIndexCharacter.size()) {
                engine::Debug::LogError(std::string(kKeyHeroGroup) + ": numberCharacter Wrong at: " + std::to_string(cell));
                continue;
            }
            // Written one by one, so a refused hero does not undo the others of the same group.
            group->listIndexCharacter[k] = *hero;
        }
    }
}

// ---- Offered groups and the rule table ----

void ConfigDataManager::SetConfigGroupFollowLevelAndGroupMain(std::string_view groupMain, bool feature118) {
    // Starts again from all groups in the table, so removals made by an earlier call do not add
    // up.
    GetListIndexGroupCurrent();

    bool useOldRules = false;
    if (TableHooks::Flag(TableHooks::IsNoelEvent)) {
        // During the Christmas event the remote text does not choose the rules: the new ones hold
        // until the event is finished. The groups of new features are also not removed in this
        // branch.
        useOldRules = TableHooks::Flag(TableHooks::FinishEventNoel);
    } else {
        RemoveListIndexGroupCurrent(TableHooks::List(TableHooks::ListIndexGroupNewFeature));
        useOldRules = groupMain.empty();
    }
    // A missing rule table keeps the current one (the read logged it), so the hub always has one.
    const char* rulesPath =
        useOldRules ? "DataTable/ConfigSetGroupFollowLevel" : "DataTable/ConfigSetGroupFollowLevelNew_Android";
    if (auto* rules = DataAssets::Load<ConfigSetGroupFollowLevel>(rulesPath)) configSetGroupFollowLevel = rules;
    // With the old rules the level-to-group list is not rebuilt. With the new ones an empty text
    // is possible during the event and leads to the built-in value.
    if (!useOldRules) SetGroupMain(groupMain);

    // A Christmas group whose hero the player owns is offered again, for the rest of the process.
    auto owns = [](int fighter) { return TableHooks::IsUnlockedFighter && TableHooks::IsUnlockedFighter(fighter); };
    std::vector<int>& noelGroups = TableHooks::List(TableHooks::ListIndexGroupNoel);
    // The list is edited through a reference to the hook's own vector, and it must be edited
    // before its groups are removed below. Owning fighter 62 keeps group 5 on offer, and fighter
    // 63 keeps group 6.
    if (owns(62)) Remove(noelGroups, 5);
    if (owns(63)) Remove(noelGroups, 6);
    RemoveListIndexGroupCurrent(noelGroups);

    if (!feature118) RemoveIndexGroupCurrent(8);
}

std::optional<DataGroupMain> ConfigDataManager::ParseGroupMain(std::string_view text) {
    // Both lists are required, because ApplyGroupMain pairs them entry by entry.
    return ReadRemoteObject<DataGroupMain>(text, kKeyGroupMain, {"level", "group"});
}

void ConfigDataManager::SetGroupMain(std::string_view text) {
    std::optional<DataGroupMain> data = ParseGroupMain(text);
    if (!data) {
        // An empty text is a normal case and falls back without a warning; only a text that was
        // given and refused is logged.
        if (!text.empty()) {
            // Appended in place: g++ -O2 misreads the chained + here as out of bounds.
            std::string message(kKeyGroupMain);
            message.append(" Wrong: ").append(RemoteValueText::Clip(text)).append("; the built-in value is used");
            engine::Debug::LogWarning(message);
        }
        // The result is used below without another check, so the built-in text must itself be an
        // object with level and group.
        data = ParseGroupMain(GROUP_MAIN_FALLBACK);
    }
    ApplyGroupMain(*data);
}

// Turns one-based levels and groups into the zero-based pairs that GetGroupByIndexLevel reads.
// Levels 1, 5, 10 with groups 1, 3, 2 become (0,0), (4,2), (9,1).
void ConfigDataManager::ApplyGroupMain(const DataGroupMain& data) {
    listIndexGroupMain.clear();
    const size_t n = std::min(data.level.size(), data.group.size());
    for (size_t i = 0; i < n; ++i) {
        const int level = Before(data.level[i]);
        const bool repeated = std::any_of(listIndexGroupMain.begin(), listIndexGroupMain.end(),
                                          [level](const auto& entry) { return entry.first == level; });
        // A level given twice keeps its first group.
        if (!repeated) listIndexGroupMain.emplace_back(level, Before(data.group[i]));
        // Takes the level of the last pair as given, not lowered by one: 10 in that example,
        // although the pair itself holds 9.
        if (i == n - 1) levelStartRandomFromGroupMainRemote = data.level[i];
    }
}

// Finds the group whose level range holds indexLevel, as a position in the group table. With the
// pairs (0,0), (4,2), (9,1) and three groups, level index 6 gives 2. With no pairs, or below the
// first level, the result is 0.
int ConfigDataManager::GetGroupByIndexLevel(int indexLevel) {
    const int count = configGroupCharacterMain ? static_cast<int>(configGroupCharacterMain->records.size()) : 0;
    const int last = std::max(count - 1, 0);
    int result = 0;
    for (const auto& [level, group] : listIndexGroupMain) {
        // Stopping here relies on the pairs being in ascending level order, since nothing sorts
        // them.
        if (level > indexLevel) break;
        // Keeps the position inside the table, which may be shorter than the remote value assumes,
        // for example after RemoveGroupCharacterMain.
        result = std::clamp(group, 0, last);
    }
    return result;
}

// Refills the offered ids from the working group table in its order. Without a table the list is
// left empty instead of keeping old ids.
void ConfigDataManager::GetListIndexGroupCurrent() {
    listIndexGroupCurrent.clear();
    if (!configGroupCharacterMain) return;
    for (const auto& r : configGroupCharacterMain->records) listIndexGroupCurrent.push_back(r.id);
}

// Takes ids off the offer only; the groups remain in the table and come back with the next refill.
void ConfigDataManager::RemoveListIndexGroupCurrent(const std::vector<int>& list) {
    for (int id : list) Remove(listIndexGroupCurrent, id);
}

void ConfigDataManager::RemoveIndexGroupCurrent(int id) { Remove(listIndexGroupCurrent, id); }

void ConfigDataManager::RemoveGroupCharacterMain(const std::vector<int>& list) {
    if (!configGroupCharacterMain) return;
    auto& records = configGroupCharacterMain->records;
    for (int id : list) {
        // Looked up anew for each id, because every erase moves the later records down by one. An
        // unknown id gives a negative index and is skipped.
        const int index = configGroupCharacterMain->GetRecordIndex(id);
        if (index >= 0) records.erase(records.begin() + index);
    }
}

// ---- Variant tables ----

void ConfigDataManager::SetLevelConFig(bool useLevelConfigNew) {
    // False leaves the current table and does not switch back. A call before the start-up load
    // also holds, because that load keeps a configEnemy already set.
    if (!useLevelConfigNew) return;
    if (auto* levels = DataAssets::Load<ConfigEnemy>("DataTable/ConfigEnemyNew", /*log=*/false))
        configEnemy = levels;
    else
        engine::Debug::LogError("Dont Finding Level Config New");
}

void ConfigDataManager::SetConfigDailyRewardNew() {
    // Has to come after the start-up load has filled configDailyReward, since that load assigns
    // the field whatever it holds. When the file is absent the current calendar stays, and the
    // error below replaces the loader's own log.
    if (auto* calendar = DataAssets::Load<ConfigDailyReward>("DataTable/ConfigDailyRewardNew", /*log=*/false))
        configDailyReward = calendar;
    else
        engine::Debug::LogError("Dont Finding Config DailyReward New");
}
