// The start-up table load over the packaged content (order, one-frame load, working copies, a
// stalled load) and the remote table overrides.
#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/CharacterPower.h"
#include "data/ConfigAI.h"
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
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
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/RemoteConfigHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs ConfigDataManager over the packaged tables and checks what it reads, what its static fields
// hold, and how remote texts for hero prices, hero groups and card groups change them. The fixture
// notes the DataTable paths that get past the asset cache, and the start-up tests compare those
// notes with the order listed here. The override tests load first, apply a text and then read the
// working copies, while the packaged tables must stay as they were. Because the state is static,
// tests with several cases reset the engine between them. Two further fixtures point the resource
// root elsewhere to break, leave out or add single tables.
const std::vector<std::string> kLoadOrder = {
    "DataTable/ConfigFighter",
    "DataTable/ConfigMap",
    "DataTable/ConfigEnemy",
    "DataTable/ConfigBossEvent",
    "DataTable/ConfigAI",
    "DataTable/ConfigUpgradeLevel",
    "DataTable/ConfigFlagCountry",
    "DataTable/ConfigDailyReward",
    "DataTable/ConfigDailyRewardNew",
    "DataTable/ConfigBattlePass",
    "DataTable/ConfigTournament",
    "DataTable/PromotePackConfig",
    "DataTable/DailyPackConfig",
    "DataTable/CashOfferConfig",
    "DataTable/ConfigRankingFake",
    "DataTable/ConfigMergeHeroes",
    "DataTable/ConfigAnimationMerge",
    "DataTable/ConfigCharacterForMerge",
    "DataTable/ConfigGroupCharacterMain",
    "DataTable/ConfigPackMerge",
    "DataTable/ConfigSetGroupFollowLevelNew_Android",
    "DataTable/BoosterConfig",
    "DataTable/ConfigRewardRanking",
    "DataTable/ConfigTryHeroNew",
    "DataTable/ConfigEventChristmasEndless",
    "DataTable/ConfigCustomBoss",
    "DataTable/ConfigBattlePassNew",
};

// The result comes through the asset cache, so a table that the manager has loaded is the same
// object here and can be compared by address.
template <typename T>
const T* Packaged(const char* path) {
    return engine::Resources::Load<T>(path);
}

}  // namespace

class ConfigDataManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
        // Every table read that gets past the asset cache, in order.
        engine::Resources::RegisterProvider([this](const std::string& path) -> std::unique_ptr<engine::Object> {
            // Searching backwards from position 0 can match at the very start only, so the fighter
            // assets that are read during the load do not enter the list.
            if (path.rfind("DataTable/", 0) == 0) reads.push_back(path);
            // Null says that this provider has nothing for the path, so the ordinary loading goes
            // on and the read has merely been noted.
            return nullptr;
        });
    }
    void TearDown() override {
        // The hooks are static and one test lets GameManager fill them, so they are emptied before
        // the engine goes down.
        RemoteConfigHooks::Clear();
        EngineTest::TearDown();
    }

    // Loads the packaged tables; the load is complete once Init returns.
    void Load() {
        bool called = false;
        ConfigDataManager::I()->Init([&called] { called = true; });
        // No frame is stepped in between: the callback must have come before Init returned. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(called);
        ASSERT_TRUE(ConfigDataManager::InitDone());
    }

    // A first-run player record over the loaded tables (fighters priced ZENIE 0, here 1 and 6,
    // are owned for free).
    static GameData* NewPlayer() {
        // The tests call this after Load, since the fighters that are owned for free are found by
        // their prices in the loaded table.
        auto* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        data->SetData("");
        data->OnAllDataLoaded();
        return data;
    }

    static GameRemoteConfig* Remote() { return GameRemoteConfigSingleton::I(); }

    // Load does not clear this list, so a test that loads more than once has to clear it before it
    // compares.
    std::vector<std::string> reads;
};

// ---- Start-up load ----

TEST_F(ConfigDataManagerTest, LoadsEveryTableInOrderWithinInitAndOnlyOnce) {
    // The frame number is kept so that the check below can show that Init finished without letting
    // a frame pass.
    const int frame = engine::Time::frameCount();
    int calls = 0;
    ConfigDataManager::I()->Init([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ConfigDataManager::InitDone());
    EXPECT_EQ(engine::Time::frameCount(), frame);
    // The full list is compared, so a table that is read twice, left out or moved is found as
    // well.
    EXPECT_EQ(reads, kLoadOrder);
    EXPECT_EQ(ConfigDataManager::StartupTables(), kLoadOrder);
    EXPECT_TRUE(Log().Errors().empty());

    // Every field holds its packaged table (the two working copies are checked below).
    EXPECT_EQ(ConfigDataManager::configMap, Packaged<ConfigMap>("DataTable/ConfigMap"));
    EXPECT_EQ(ConfigDataManager::configEnemy, Packaged<ConfigEnemy>("DataTable/ConfigEnemy"));
    EXPECT_EQ(ConfigDataManager::configBossEvent, Packaged<ConfigBossEvent>("DataTable/ConfigBossEvent"));
    EXPECT_EQ(ConfigDataManager::configAI, Packaged<ConfigAI>("DataTable/ConfigAI"));
    EXPECT_EQ(ConfigDataManager::configUpgradeLevel, Packaged<ConfigUpgradeLevel>("DataTable/ConfigUpgradeLevel"));
    EXPECT_EQ(ConfigDataManager::configFlagCountry, Packaged<ConfigFlagCountry>("DataTable/ConfigFlagCountry"));
    EXPECT_EQ(ConfigDataManager::configDailyReward, Packaged<ConfigDailyReward>("DataTable/ConfigDailyReward"));
    EXPECT_EQ(ConfigDataManager::configDailyRewardNew, Packaged<ConfigDailyReward>("DataTable/ConfigDailyRewardNew"));
    // The field and the table have different names here: ConfigBattlePass fills configEventSeason,
    // while configBattlePassNew comes from the last table of the list.
    EXPECT_EQ(ConfigDataManager::configEventSeason, Packaged<ConfigEventSeason>("DataTable/ConfigBattlePass"));
    EXPECT_EQ(ConfigDataManager::configTournament, Packaged<ConfigTournament>("DataTable/ConfigTournament"));
    EXPECT_EQ(ConfigDataManager::configPack, Packaged<PackConfig>("DataTable/PromotePackConfig"));
    EXPECT_EQ(ConfigDataManager::configDailyPack, Packaged<DailyPackConfig>("DataTable/DailyPackConfig"));
    EXPECT_EQ(ConfigDataManager::configCashOffer, Packaged<CashOfferConfig>("DataTable/CashOfferConfig"));
    EXPECT_EQ(ConfigDataManager::configRankingFake, Packaged<ConfigRankingFake>("DataTable/ConfigRankingFake"));
    EXPECT_EQ(ConfigDataManager::configMergeHeroes, Packaged<ConfigMergeHeroes>("DataTable/ConfigMergeHeroes"));
    EXPECT_EQ(ConfigDataManager::configAnimationMerge, Packaged<ConfigAnimationMerge>("DataTable/ConfigAnimationMerge"));
    EXPECT_EQ(ConfigDataManager::configCharacterForMerge,
              Packaged<ConfigCharacterForMerge>("DataTable/ConfigCharacterForMerge"));
    EXPECT_EQ(ConfigDataManager::configPackMerge, Packaged<ConfigPackMerge>("DataTable/ConfigPackMerge"));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel,
              Packaged<ConfigSetGroupFollowLevel>("DataTable/ConfigSetGroupFollowLevelNew_Android"));
    EXPECT_EQ(ConfigDataManager::configBooster, Packaged<BoosterConfig>("DataTable/BoosterConfig"));
    EXPECT_EQ(ConfigDataManager::configRewardRanking, Packaged<ConfigRewardRanking>("DataTable/ConfigRewardRanking"));
    EXPECT_EQ(ConfigDataManager::configTryHeroNew, Packaged<ConfigTryHeroNew>("DataTable/ConfigTryHeroNew"));
    EXPECT_EQ(ConfigDataManager::configEventChristmasEndless,
              Packaged<ConfigEventChristmasEndless>("DataTable/ConfigEventChristmasEndless"));
    EXPECT_EQ(ConfigDataManager::configCustomBoss, Packaged<ConfigCustomBoss>("DataTable/ConfigCustomBoss"));
    EXPECT_EQ(ConfigDataManager::configBattlePassNew, Packaged<ConfigBattlePassNew>("DataTable/ConfigBattlePassNew"));
    // Two null pointers would also compare equal above, so the content of one table is looked at
    // too.
    EXPECT_FALSE(ConfigDataManager::configMergeHeroes->listMerge.empty());

    // Once loaded, another request calls back at once and neither reads nor copies anything.
    ConfigFighter* working = ConfigDataManager::configFighter;
    // Cleared so that any table read by the second request would show up.
    reads.clear();
    ConfigDataManager::I()->Init([&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(reads.empty());
    // A new copy would have another address and would lose the changes made to the first one, such
    // as remote prices.
    EXPECT_EQ(ConfigDataManager::configFighter, working);

    // An engine reset forgets the loaded state, so nothing points at freed tables.
    engine::Engine::Reset();
    // The pointer held in working belongs to the load that has just been forgotten, so from here
    // on the test looks at the manager's fields and not at it.
    EXPECT_FALSE(ConfigDataManager::InitDone());
    EXPECT_EQ(ConfigDataManager::configFighter, nullptr);
    EXPECT_EQ(ConfigDataManager::configMap, nullptr);
    EXPECT_TRUE(ConfigDataManager::availableFighters.empty());
    EXPECT_TRUE(ConfigDataManager::listIndexGroupCurrent.empty());
}

// A story table that is already in its field wins over the language: the field is left alone and
// no table is read for it, even with the Chinese flag set.
TEST_F(ConfigDataManagerTest, TheStoryTableFollowsTheLanguageUnlessOneIsSetAlready) {
    ConfigEnemy preset;
    struct Case {
        const char* name;
        bool chinese;
        ConfigEnemy* already;
        const char* read;  // nullptr: no story table is read
    };
    for (const Case& c : {Case{"default", false, nullptr, "DataTable/ConfigEnemy"},
                          Case{"chinese", true, nullptr, "DataTable/ConfigEnemyChina"},
                          Case{"already set", true, &preset, nullptr}}) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // Only reads that get past the cache are noted, so the cache has to be emptied or the next
        // load would leave no trace in the list.
        engine::Resources::UnloadAll();
        reads.clear();
        GameManager::isChineseLanguage = c.chinese;
        // This has to follow the reset, which clears the manager's fields, and come before Load,
        // which looks at the field.
        ConfigDataManager::configEnemy = c.already;
        Load();
        std::vector<std::string> expected = kLoadOrder;
        // Index 2 is the place of the story table in kLoadOrder. It is exchanged for the Chinese
        // one or dropped, and the tables after it must keep their order.
        if (c.read) expected[2] = c.read;
        else expected.erase(expected.begin() + 2);
        EXPECT_EQ(reads, expected);
        // The preset is tested first, because its case has a null path that could not be loaded.
        EXPECT_EQ(ConfigDataManager::configEnemy, c.already ? c.already : Packaged<ConfigEnemy>(c.read));
    }
    // The flag is static, so it is put back for the tests that follow.
    GameManager::isChineseLanguage = false;
}

// The packaged table, the working copy and the backup must be three separate objects. Remote
// prices are written into the working copy, and a restore needs a source that those writes have
// not reached.
TEST_F(ConfigDataManagerTest, FighterAndGroupTablesAreWorkingCopiesOfThePackagedOnes) {
    Load();
    const auto* packaged = Packaged<ConfigFighter>("DataTable/ConfigFighter");
    ConfigFighter* working = ConfigDataManager::configFighter;
    ConfigFighter* backup = ConfigDataManager::configFighterBackup;
    ASSERT_NE(working, nullptr);
    ASSERT_NE(backup, nullptr);
    EXPECT_NE(working, packaged);
    EXPECT_NE(backup, packaged);
    EXPECT_NE(backup, working);
    ASSERT_EQ(working->records.size(), packaged->records.size());

    // The copies are completed from the fighters' assets; the packaged table is not.
    ConfigFighterRecord* first = working->GetRecord(1);
    ASSERT_NE(first, nullptr);
    // The ConfigHp of a fighter is taken from the CharacterPower asset named by the first entry of
    // its level data.
    const auto* power = Packaged<CharacterPower>(("CharacterPower/" + first->GetLevelData().front()).c_str());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(first->ConfigHp, power->MaxHP);
    EXPECT_GT(first->ConfigHp, 0);
    EXPECT_EQ(backup->GetRecord(1)->ConfigHp, power->MaxHP);
    // Zero here shows that the completion wrote to the copies and left the packaged record as it
    // was read.
    EXPECT_EQ(packaged->GetRecord(1)->ConfigHp, 0);
    // The class-wide statistics ran over both copies, carrying on from the first: the lowest HP
    // is scaled twice.
    int lowest = INT_MAX;
    for (const auto& r : working->records) lowest = std::min(lowest, r.ConfigHp);
    // The value is rounded after each scaling, so both steps are repeated here. A lowest HP of
    // 103, for example, gives 88 and then 75, while a single scaling by 0.7225 would give 74.
    const int once = engine::math::RoundToInt(static_cast<float>(lowest) * 0.85f);
    EXPECT_EQ(ConfigFighter::MinHp, engine::math::RoundToInt(static_cast<float>(once) * 0.85f));

    // Changing a working copy leaves the packaged table and the backup as they were.
    const int price = packaged->GetRecord(7)->unlock_price;
    working->GetRecord(7)->unlock_price = price + 1;
    // Besides one field, the number of records is changed, so a record list shared between the
    // tables would show in the size check below.
    working->records.pop_back();
    EXPECT_EQ(packaged->GetRecord(7)->unlock_price, price);
    EXPECT_EQ(backup->GetRecord(7)->unlock_price, price);
    EXPECT_EQ(backup->records.size(), packaged->records.size());

    // Selectable fighters: table order, without the unpriced and the random-advert ones.
    std::vector<int> expected;
    for (const auto& r : packaged->records)
        if (r.price_type != CurrencyType::Invalid && r.price_type != CurrencyType::RANDOM_ADS) expected.push_back(r.id);
    EXPECT_EQ(ConfigDataManager::availableFighters, expected);
    EXPECT_EQ(ConfigDataManager::availableFighters.front(), 1);
    // This guards the filter of the test itself: fighters 99 and 100 must have been dropped from
    // the expected list, or the comparison above would prove little.
    for (int excluded : {99, 100})
        EXPECT_EQ(std::count(expected.begin(), expected.end(), excluded), 0) << excluded;

    const auto* packagedGroups = Packaged<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain");
    ConfigGroupCharacterMain* groups = ConfigDataManager::configGroupCharacterMain;
    ASSERT_NE(groups, nullptr);
    EXPECT_NE(groups, packagedGroups);
    std::vector<int> ids;
    for (const auto& g : packagedGroups->records) ids.push_back(g.id);
    // The offered groups begin as the ids of the packaged table, in table order.
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, ids);
    // The write goes into a list inside a record, so the copy has to reach down to the nested
    // lists and not just to the records.
    groups->records[0].listIndexCharacter[0] = 12;
    EXPECT_NE(packagedGroups->records[0].listIndexCharacter[0], 12);
    // A copy finds records by its own key.
    EXPECT_EQ(groups->GetRecord(3)->id, 3);
}

// Works on a full copy of the resources in the test's data directory, so that a table can be
// removed or spoiled there while the packaged one stays as it is.
class StalledLoad : public ConfigDataManagerTest {
protected:
    void SetUp() override {
        ConfigDataManagerTest::SetUp();
        root_ = DataDir() / "resources";
        // The copy is made before the root is changed, as Root() still names the packaged
        // resources at this point.
        std::filesystem::copy(engine::Resources::Root(), root_, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root_);
    }
    std::filesystem::path root_;
};

// A table that cannot be had leaves its field null, and the load waits at that place instead of
// going on without it. Four ways to spoil ConfigAI must lead to the same wait and differ only in
// the error text.
TEST_F(StalledLoad, AnAbsentTableStopsTheLoadThereWithOneErrorNamingIt) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: the file is missing
        const char* error;
    };
    for (const Case& c : {Case{"missing", nullptr, "'DataTable/ConfigAI' is missing"},
                          Case{"of another class", R"({"$class":"ConfigMap","records":[]})",
                               "'DataTable/ConfigAI' is a ConfigMap, not a ConfigAI"},
                          Case{"not JSON", "{\"$class\":", "'DataTable/ConfigAI' is not valid JSON"},
                          Case{"a directory", "", "'DataTable/ConfigAI' is a directory, not a file"}}) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::Resources::UnloadAll();
        reads.clear();
        Log().Clear();
        const auto file = root_ / "DataTable/ConfigAI.json";
        // The file may be there from the copied resources or from the case before, and remove_all
        // also deals with a directory or with nothing at all.
        std::filesystem::remove_all(file);
        // Null is tested before the text is looked at. An empty text stands for a directory in
        // place of the file, and other text is written as it is; the stream ends with its
        // statement, so the file is complete before Init reads it.
        if (c.content && !*c.content)
            std::filesystem::create_directory(file);
        else if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;

        int first = 0, second = 0;
        ConfigDataManager::I()->Init([&first] { ++first; });
        // Thirty steps give the waiting load time to repeat its read or its message, and the
        // counts below show that it does neither.
        Steps(30);
        // A later request while the load waits is answered by that same load.
        ConfigDataManager::I()->Init([&second] { ++second; });
        Steps(30);
        // The callback must not come while a table is lacking, since its owner would take the
        // tables as ready.
        EXPECT_EQ(first, 0);
        EXPECT_FALSE(ConfigDataManager::InitDone());
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(reads.back(), "DataTable/ConfigAI");
        EXPECT_EQ(reads.size(), 5u);  // the upgrade-level table and all after it are never read
        // The upgrade-level table comes right after ConfigAI in the order, so its null field shows
        // that the load did not step over the gap.
        EXPECT_EQ(ConfigDataManager::configUpgradeLevel, nullptr);
        // One error in spite of two requests and sixty steps, so a stalled start does not flood
        // the log.
        EXPECT_EQ(Log().Errors().size(), 1u);
        EXPECT_TRUE(Log().Contains(c.error, engine::LogLevel::Error));

        // The waiting load looks at the field only; once it is filled the load goes on.
        ConfigAI ai;
        // Filling the field by hand is enough: the load does not read ConfigAI again but goes on
        // with the table after it.
        ConfigDataManager::configAI = &ai;
        Steps(2);
        EXPECT_EQ(first, 1);
        // The second request started no load of its own, yet its callback is kept and runs when
        // the first load ends.
        EXPECT_EQ(second, 1);
        EXPECT_TRUE(ConfigDataManager::InitDone());
        EXPECT_EQ(ConfigDataManager::configAI, &ai);
        EXPECT_EQ(reads.back(), "DataTable/ConfigBattlePassNew");
        // One read of the first table means that the load was continued from where it stood and
        // not begun again.
        EXPECT_EQ(std::count(reads.begin(), reads.end(), "DataTable/ConfigFighter"), 1);
        engine::Engine::Reset();  // before `ai` goes
    }
}

// ---- Hero prices ----

namespace {

// What is expected of one fighter after an override. The price and its kind are read from the
// working table, unlocked and free from the player's record.
struct FighterState {
    int id;
    CurrencyType type;
    int price;
    bool unlocked;
    bool free;
};

}  // namespace

// The three arrays are paired by index. The word cash gives a ZENIE price, ads gives an ADS price
// and free gives ZENIE at price 0. With setUnlock the ownership follows the new price: a fighter
// at ZENIE 0 is granted, one owned for free is locked again when it gets a price, and a bought
// fighter is left alone.
TEST_F(ConfigDataManagerTest, HeroPricesFromRemote) {
    // Packaged: 1 and 6 are ZENIE 0 (owned for free on a first run), 7 ZENIE 1500, 8 ADS 5,
    // 9 ZENIE 2000.
    struct Case {
        const char* name;
        std::string text;
        // When this is false just the price changes, so fighter 7 can stand at ZENIE 0 and still
        // be locked, and fighter 1 stays owned at ADS 40.
        bool setUnlock;
        std::vector<int> grantedFree;    // owned for free before the change
        std::vector<int> bought;         // owned by purchase before the change
        std::vector<FighterState> after;
        // True when the text as a whole is rejected, which leaves exactly one error line in the
        // log. A single refused entry does not count as such.
        bool error;
    };
    // In the first case there are three ids and prices but two kinds, so two entries count.
    // Fighter 7 goes to cash 0 and is granted, fighter 8 goes to ads 300 and loses the free
    // ownership it had, and fighter 9 keeps its 2000 because its third kind is lacking.
    const std::vector<Case> cases = {
        {"shortest array bounds the entries",
         R"({"id":[7,8,9],"unlock_type":["cash","ads"],"price":[0,300,50]})", true, {8}, {}, {
             {7, CurrencyType::ZENIE, 0, true, true},
             {8, CurrencyType::ADS, 300, false, false},
             {9, CurrencyType::ZENIE, 2000, false, false},
         }, false},
        {"a bought fighter keeps its price",
         R"({"id":[7,9],"unlock_type":["free","free"],"price":[0,0]})", true, {}, {7}, {
             {7, CurrencyType::ZENIE, 1500, true, false},
             {9, CurrencyType::ZENIE, 0, true, true},
         }, false},
        {"a price below 1 is refused and the fighter keeps its price and state",
         R"({"id":[9,8,7],"unlock_type":["ads","ads","cash"],"price":[-5,0,-1]})", true, {9}, {}, {
             {9, CurrencyType::ZENIE, 2000, true, true},
             {8, CurrencyType::ADS, 5, false, false},
             {7, CurrencyType::ZENIE, 1500, false, false},
         }, false},
        {"cash with a price re-locks a free fighter",
         R"({"id":[6],"unlock_type":["cash"],"price":[700]})", true, {}, {}, {
             {6, CurrencyType::ZENIE, 700, false, false},
         }, false},
        {"an unknown kind keeps the price and locks",
         R"({"id":[1],"unlock_type":["gems"],"price":[5]})", true, {}, {}, {
             {1, CurrencyType::ZENIE, 0, false, false},
         }, false},
        {"prices only",
         R"({"id":[7,1],"unlock_type":["cash","ads"],"price":[0,40]})", false, {}, {}, {
             {7, CurrencyType::ZENIE, 0, false, false},
             {1, CurrencyType::ADS, 40, true, true},
         }, false},
        {"unknown fighter", R"({"id":[999],"unlock_type":["free"],"price":[0]})", true, {}, {}, {}, false},
        {"missing array", R"({"id":[7],"price":[0]})", true, {}, {}, {
             {7, CurrencyType::ZENIE, 1500, false, false},
         }, false},
        {"not JSON", "id=7;free", true, {}, {}, {{7, CurrencyType::ZENIE, 1500, false, false}}, true},
        {"not an object", "[7,8]", true, {}, {}, {}, true},
        {"wrong element type", R"({"id":["7"],"unlock_type":["free"],"price":[0]})", true, {}, {}, {
             {7, CurrencyType::ZENIE, 1500, false, false},
         }, true},
        {"price out of int range", R"({"id":[7],"unlock_type":["ads"],"price":[4294967296]})", true, {}, {}, {
             {7, CurrencyType::ZENIE, 1500, false, false},
         }, true},
        {"too deep", R"({"id":[[[[[[[[[7]]]]]]]]],"unlock_type":["free"],"price":[0]})", true, {}, {}, {}, true},
        {"empty text", "", true, {}, {}, {
             {7, CurrencyType::ZENIE, 1500, false, false},
             {1, CurrencyType::ZENIE, 0, true, true},
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // The log is cleared before Load, so an error during the load would also be counted below.
        Log().Clear();
        Load();
        GameData* player = NewPlayer();
        for (int id : c.grantedFree) ASSERT_TRUE(player->UnlockFighter(id, 0, "free", true));
        // The source word separates a purchase from a gift. A fighter unlocked with iap_pack is
        // owned but not free, and that is what protects it from the override.
        for (int id : c.bought) ASSERT_TRUE(player->UnlockFighter(id, 0, "iap_pack", true));
        ConfigDataManager::ApplyHeroPrice(c.text, player, c.setUnlock, false);

        for (const FighterState& f : c.after) {
            SCOPED_TRACE(f.id);
            const ConfigFighterRecord* r = ConfigDataManager::configFighter->GetRecord(f.id);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->price_type, f.type);
            EXPECT_EQ(r->unlock_price, f.price);
            EXPECT_EQ(player->IsUnlockedFighter(f.id), f.unlocked);
            EXPECT_EQ(player->IsCharacterFree(f.id), f.free);
        }
        // The price 4294967296 belongs to the error cases as well. It is 2 to the power of 32 and
        // would become 0 if it were cut to 32 bits, so the text is rejected before any entry is
        // applied.
        EXPECT_EQ(Log().Contains("unlock_hero_price: Dont has Get dataRemoteConfigHeroPrice", engine::LogLevel::Error), c.error);
        // Counting the errors finds messages other than the expected one.
        EXPECT_EQ(Log().Errors().size(), c.error ? 1u : 0u);
        // A refused price is logged as a warning that names the price and the fighter, and the
        // entries after it are still looked at.
        if (std::string_view(c.name).starts_with("a price below 1")) {
            EXPECT_TRUE(Log().Contains("unlock_hero_price: the price -5 of fighter 9 is below 1; refused",
                                       engine::LogLevel::Warning));
        }
        // The packaged prices stay as packaged.
        const auto* packaged = Packaged<ConfigFighter>("DataTable/ConfigFighter");
        // Fighters 7 and 8 are changed in several cases, so a write that reached the packaged
        // table or the backup would be seen here.
        EXPECT_EQ(packaged->GetRecord(7)->unlock_price, 1500);
        EXPECT_EQ(packaged->GetRecord(8)->price_type, CurrencyType::ADS);
        EXPECT_EQ(ConfigDataManager::configFighterBackup->GetRecord(7)->unlock_price, 1500);
    }
}

TEST_F(ConfigDataManagerTest, AnEmptyHeroPriceValueWithTheRestoreFlagRestoresThePackagedPrices) {
    Load();
    GameData* player = NewPlayer();
    // This moves the two fighters in opposite directions: 7 becomes free and owned, 1 gets an
    // advert price and is locked. The restore then has something to undo on both sides.
    ConfigDataManager::ApplyHeroPrice(R"({"id":[7,1],"unlock_type":["free","ads"],"price":[0,9]})", player,
                                      true, false);
    // Without these two states the checks after the restore could pass although nothing had been
    // undone.
    ASSERT_TRUE(player->IsUnlockedFighter(7));
    ASSERT_FALSE(player->IsUnlockedFighter(1));

    // The last argument asks for the restore. Ownership is brought back along with the prices
    // although setUnlock is false here.
    ConfigDataManager::ApplyHeroPrice("", player, false, true);
    ConfigFighter* working = ConfigDataManager::configFighter;
    // The restored table has to be a new copy. If the backup itself were put in place, the next
    // override would write into it and a later restore would bring back the changed prices.
    EXPECT_NE(working, ConfigDataManager::configFighterBackup);
    EXPECT_EQ(working->GetRecord(7)->unlock_price, 1500);
    EXPECT_EQ(working->GetRecord(1)->price_type, CurrencyType::ZENIE);
    // Fighter 7 costs 1500 again, so the ownership it got for free is taken back.
    EXPECT_FALSE(player->IsUnlockedFighter(7));
    EXPECT_TRUE(player->IsUnlockedFighter(1));
    EXPECT_TRUE(player->IsCharacterFree(1));
    // A later override changes the new working table only.
    ConfigDataManager::ApplyHeroPrice(R"({"id":[7],"unlock_type":["ads"],"price":[3]})", player, true, false);
    // The pointer taken after the restore still sees this change, so an override without the
    // restore flag edits the current table in place.
    EXPECT_EQ(working->GetRecord(7)->price_type, CurrencyType::ADS);
    EXPECT_EQ(ConfigDataManager::configFighterBackup->GetRecord(7)->price_type, CurrencyType::ZENIE);
    EXPECT_TRUE(Log().Errors().empty());
}

// The price is still 1500 afterwards, so the lack of a player record is noticed before anything is
// written to the table.
TEST_F(ConfigDataManagerTest, HeroPricesWithoutAPlayerRecordStopWithTheLogLine) {
    Load();
    ConfigDataManager::ApplyHeroPrice(R"({"id":[7],"unlock_type":["free"],"price":[0]})", nullptr, true,
                                      false);
    EXPECT_TRUE(Log().Contains("unlock_hero_price: Dont has Get dataRemoteConfigHeroPrice", engine::LogLevel::Error));
    EXPECT_EQ(ConfigDataManager::configFighter->GetRecord(7)->unlock_price, 1500);
}

// ---- Hero groups ----

TEST_F(ConfigDataManagerTest, HeroGroupsFromRemote) {
    // Packaged groups: 0 = 1 6 2 3 4, 1 = 1 6 5 7 8, 2 = 2 3 9 10 11, 3 = 4 5 12 1 6; heroes 1 to
    // 12 have hub cards.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int, std::vector<int>>> groups;
        // Expected error lines in the order in which the cells are read.
        std::vector<std::string> errors;
    };
    // The text is a row of cells parted by semicolons, six for each entry: a group id and five
    // heroes. Errors give the index of the cell in the whole text. In "1; 2;y;3;4;99" the cells 2
    // and 5 are bad, so those places keep their old heroes and group 1 goes from 1 6 5 7 8 to 2 6
    // 3 4 8. A bad id skips its six cells, and the next entry is read from index 6.
    const std::vector<Case> cases = {
        {"two entries", "3;9;10;11;12;1;0;12;11;10;9;8",
         {{3, {9, 10, 11, 12, 1}}, {0, {12, 11, 10, 9, 8}}}, {}},
        {"a bad group id skips its entry", "x;1;2;3;4;5;2;9;10;11;12;1",
         {{2, {9, 10, 11, 12, 1}}}, {"hero_group: id Group Wrong at: 0"}},
        {"an unknown group id", "77;1;2;3;4;5", {}, {"hero_group: id Group Wrong at: 0"}},
        {"a bad hero keeps its place", "1; 2;y;3;4;99", {{1, {2, 6, 3, 4, 8}}},
         {"hero_group: numberCharacter Wrong at: 2", "hero_group: numberCharacter Wrong at: 5"}},
        {"a short last entry keeps the rest", "0;9;10", {{0, {9, 10, 2, 3, 4}}},
         {"hero_group: numberCharacter Wrong at: 3", "hero_group: numberCharacter Wrong at: 4", "hero_group: numberCharacter Wrong at: 5"}},
        {"empty cells", "2;;;;;;", {{2, {2, 3, 9, 10, 11}}},
         {"hero_group: numberCharacter Wrong at: 1", "hero_group: numberCharacter Wrong at: 2", "hero_group: numberCharacter Wrong at: 3",
          "hero_group: numberCharacter Wrong at: 4", "hero_group: numberCharacter Wrong at: 5", "hero_group: id Group Wrong at: 6"}},
        {"empty text", "", {{0, {1, 6, 2, 3, 4}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        Log().Clear();
        Load();
        ConfigDataManager::ApplyHeroGroup(c.text, false);
        for (const auto& [id, heroes] : c.groups)
            EXPECT_EQ(ConfigDataManager::configGroupCharacterMain->GetRecord(id)->listIndexCharacter, heroes) << id;
        // The lists are compared in full. In "2;;;;;;" the last semicolon opens a seventh cell,
        // which counts as the id of a second entry and gives the error at 6. In "0;9;10" the cells
        // 3 to 5 are not there and are reported like bad ones.
        EXPECT_EQ(Log().Errors(), c.errors);
        const auto* packaged = Packaged<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain");
        // Groups 0 and 3 are both overwritten in the first case, so they show whether a write
        // reached the packaged table.
        EXPECT_EQ(packaged->GetRecord(0)->listIndexCharacter, (std::vector<int>{1, 6, 2, 3, 4}));
        EXPECT_EQ(packaged->GetRecord(3)->listIndexCharacter, (std::vector<int>{4, 5, 12, 1, 6}));
    }
}

// The restore must put a new copy of the packaged groups in place. With the packaged table itself
// there, the override that follows would change the source of each later restore.
TEST_F(ConfigDataManagerTest, HeroGroupsRestoreAsACopy) {
    Load();
    ConfigDataManager::ApplyHeroGroup("0;9;10;11;12;1", false);
    ConfigGroupCharacterMain* changed = ConfigDataManager::configGroupCharacterMain;
    ConfigDataManager::ApplyHeroGroup("", true);
    ConfigGroupCharacterMain* restored = ConfigDataManager::configGroupCharacterMain;
    const auto* packaged = Packaged<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain");
    EXPECT_NE(restored, changed);
    EXPECT_NE(restored, packaged);
    EXPECT_EQ(restored->GetRecord(0)->listIndexCharacter, (std::vector<int>{1, 6, 2, 3, 4}));
    // This second override is what would spoil the packaged groups if the restored table were not
    // a copy.
    ConfigDataManager::ApplyHeroGroup("0;12;12;12;12;12", false);
    EXPECT_EQ(packaged->GetRecord(0)->listIndexCharacter, (std::vector<int>{1, 6, 2, 3, 4}));
    EXPECT_TRUE(Log().Errors().empty());
}

// ---- Card groups by level ----

TEST_F(ConfigDataManagerTest, GroupByLevelFromGroupMain) {
    // The packaged card-group table has 10 groups, so group indexes are kept within 0..9.
    const std::vector<int> fallback = {0, 1, 2, 2, 5, 5, 5, 3, 3, 4, 4, 7, 6, 6, 8, 8, 8};
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> groups;  // GetGroupByIndexLevel(0), (1), ...
        // The last level that has a group beside it, or 0 when there is no such pair.
        int levelStart;
        // A text that cannot be used gives a warning and the built-in value, while valid but empty
        // arrays are taken as they are.
        bool warned;
    };
    // Levels and groups in the text count from 1, the function and its result from 0. With levels
    // 1, 4, 6 and groups 2, 3 there are two pairs: indexes 0 to 2 are levels 1 to 3 and give group
    // 1, and from index 3 on the result is 2. A level below the first pair gives 0. Groups are
    // reduced by 1 and then held within the table, so 0, 50 and -7 become 0, 9 and 0.
    const std::vector<Case> cases = {
        {"empty: the built-in value", "", fallback, 15, false},
        {"not JSON: the built-in value", "level:1,group:2", fallback, 15, true},
        {"an array missing: the built-in value", R"({"level":[1,2]})", fallback, 15, true},
        {"a wrong element: the built-in value", R"({"level":[1,"2"],"group":[1,2]})", fallback, 15, true},
        {"the walk stops at the first higher level", R"({"level":[3,1],"group":[2,2]})", {0, 0, 1, 1}, 1, false},
        {"paired up to the shorter array", R"({"level":[1,4,6],"group":[2,3]})", {1, 1, 1, 2, 2, 2, 2}, 4, false},
        {"groups kept in the table", R"({"level":[1,2,3],"group":[0,50,-7]})", {0, 9, 0}, 3, false},
        {"a repeated level keeps its first group", R"({"level":[1,1,4],"group":[3,5,2]})", {2, 2, 2, 1}, 4, false},
        {"extreme levels", R"({"level":[-2147483648,2147483647],"group":[2,3]})", {1, 1}, INT_MAX, false},
        {"empty arrays", R"({"level":[],"group":[]})", {0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        Log().Clear();
        Load();
        // The value is set after Load, because the upper limit for a group comes from the loaded
        // group table.
        ConfigDataManager::SetGroupMain(c.text);
        std::vector<int> groups;
        // The length of the expected list decides how many levels are asked, beginning with index
        // 0.
        for (int level = 0; level < static_cast<int>(c.groups.size()); ++level)
            groups.push_back(ConfigDataManager::GetGroupByIndexLevel(level));
        EXPECT_EQ(groups, c.groups);
        // In the case with levels 1, 4, 6 and two groups this is 4 and not 6, since the third
        // level has no partner.
        EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), c.levelStart);
        EXPECT_EQ(Log().Contains("group_main Wrong", engine::LogLevel::Warning), c.warned);
        EXPECT_TRUE(Log().Errors().empty());
    }
}

// The new rule table and group_main are taken together, when feature 118 is on or when the
// Christmas event is running and not yet finished. Otherwise the old table is used and the text is
// ignored, as in the last case, where group_main is given and the start level stays 0.
TEST_F(ConfigDataManagerTest, OfferedGroupsAndRuleTableFollowTheEventAndRemoteValues) {
    const auto* oldRules = Packaged<ConfigSetGroupFollowLevel>("DataTable/ConfigSetGroupFollowLevel");
    const auto* newRules = Packaged<ConfigSetGroupFollowLevel>("DataTable/ConfigSetGroupFollowLevelNew_Android");
    ASSERT_NE(oldRules, nullptr);
    ASSERT_NE(newRules, nullptr);
    struct Case {
        const char* name;
        bool noel, noelFinished, feature118;
        std::string groupMain;
        std::vector<int> ownedFighters;
        std::vector<int> offered;
        bool newTable;
        int levelStart;  // 0: "group_main" not applied
        std::vector<int> noelGroupsAfter;
    };
    // Groups 0 to 4 and 9 are offered in each case, 8 is added by feature 118, and 7 by the
    // Christmas flag even after the event is over. Owning hero 62 moves group 5 from the Noel list
    // to the offered groups, and with hero 63 as well group 6 follows.
    const std::vector<Case> cases = {
        {"default", false, false, false, "", {}, {0, 1, 2, 3, 4, 9}, false, 0, {5, 6}},
        {"group_main and feature 118", false, false, true, R"({"level":[1,4],"group":[2,3]})", {},
         {0, 1, 2, 3, 4, 8, 9}, true, 4, {5, 6}},
        {"Christmas, hero 62 owned", true, false, false, "", {62}, {0, 1, 2, 3, 4, 5, 7, 9}, true, 15, {6}},
        {"Christmas, both heroes owned", true, false, true, "", {62, 63}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 15, {}},
        {"Christmas over", true, true, false, R"({"level":[2],"group":[2]})", {}, {0, 1, 2, 3, 4, 7, 9}, false, 0,
         {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        Load();
        GameData* player = NewPlayer();
        for (int id : c.ownedFighters) ASSERT_TRUE(player->UnlockFighter(id, 0, "event", true));
        GameManager::isNoelEvent = c.noel;
        GameManager::finishEventNoel = c.noelFinished;
        // The call takes groups out of this static list, so it is filled again for each case.
        GameManager::listIndexGroupNoel = {5, 6};
        // Load has already put the new table into this field. Emptying it makes sure that the
        // table found below was set by the call under test.
        ConfigDataManager::configSetGroupFollowLevel = nullptr;

        ConfigDataManager::SetConfigGroupFollowLevelAndGroupMain(c.groupMain, c.feature118);

        EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, c.offered);
        EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel, c.newTable ? newRules : oldRules);
        EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), c.levelStart);
        EXPECT_EQ(GameManager::listIndexGroupNoel, c.noelGroupsAfter);
    }
    // These flags and the list are static and are put back to the values that the default case
    // uses.
    GameManager::isNoelEvent = false;
    GameManager::finishEventNoel = false;
    GameManager::listIndexGroupNoel = {5, 6};
}

TEST_F(ConfigDataManagerTest, OfferedGroupsAndCardGroupsCanBeTrimmed) {
    Load();
    // Group 3 is in the list twice to show how many entries one removal takes.
    ConfigDataManager::listIndexGroupCurrent = {0, 3, 1, 3, 2};
    // One entry is removed for each given id, the first that matches, so the later 3 stays. The id
    // 42 is not in the list and has no effect.
    ConfigDataManager::RemoveListIndexGroupCurrent({3, 42});
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 3, 2}));
    ConfigDataManager::RemoveIndexGroupCurrent(3);
    // The first call removes the 3 that was left and the second finds none, which must do no harm.
    ConfigDataManager::RemoveIndexGroupCurrent(3);
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2}));
    // Fills the list again from the working group table, so the removals above are not lasting.
    ConfigDataManager::GetListIndexGroupCurrent();
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // This removes whole records from the working group table and not just ids from the offered
    // list. The unknown id 42 is passed over here too.
    ConfigDataManager::RemoveGroupCharacterMain({2, 42, 9});
    std::vector<int> left;
    for (const auto& g : ConfigDataManager::configGroupCharacterMain->records) left.push_back(g.id);
    EXPECT_EQ(left, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Packaged<ConfigGroupCharacterMain>("DataTable/ConfigGroupCharacterMain")->records.size(), 10u);
}

// ---- The remote configuration drives the overrides ----

TEST_F(ConfigDataManagerTest, TheSavedRemoteValuesApplyThroughTheHooks) {
    Load();
    GameData* player = NewPlayer();
    // The game manager wires the hooks as start-up does.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // A hook that was not set ends the test here, instead of showing up as a row of wrong values
    // further down.
    ASSERT_TRUE(RemoteConfigHooks::SetConfigGroupFollowLevelAndGroupMain);

    // The price and group_main values are strings that hold JSON of their own, hence the escaped
    // quotes: the outer object is parsed first and each text again by its override. The raw string
    // pieces are joined into one text.
    Remote()->SetData(R"({"unlockHeroPrice":"{\"id\":[9],\"unlock_type\":[\"free\"],\"price\":[0]}",)"
                      R"("heroGroup":"0;9;10;11;12;1","feature116":true,)"
                      R"("groupMain":"{\"level\":[1,5],\"group\":[3,4]}","feature118":true})");

    EXPECT_EQ(ConfigDataManager::configFighter->GetRecord(9)->unlock_price, 0);
    EXPECT_TRUE(player->IsUnlockedFighter(9));
    EXPECT_TRUE(player->IsCharacterFree(9));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel,
              Packaged<ConfigSetGroupFollowLevel>("DataTable/ConfigSetGroupFollowLevelNew_Android"));
    // With levels 1, 5 and groups 3, 4, index 3 is level 4 and still belongs to the first pair,
    // giving 3 - 1 = 2. Index 4 is level 5 and gives 4 - 1 = 3.
    EXPECT_EQ(ConfigDataManager::GetGroupByIndexLevel(3), 2);
    EXPECT_EQ(ConfigDataManager::GetGroupByIndexLevel(4), 3);
    EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), 5);
    // Group 8 is in the list because the saved value switches feature 118 on.
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2, 3, 4, 8, 9}));
    // The hero-group switch is off in this game whatever was saved, so the groups stay as packaged.
    EXPECT_EQ(ConfigDataManager::configGroupCharacterMain->GetRecord(0)->listIndexCharacter,
              (std::vector<int>{1, 6, 2, 3, 4}));
    EXPECT_TRUE(Log().Errors().empty());
}

// ---- Variant tables ----

class VariantTables : public ConfigDataManagerTest {
protected:
    // The new root holds an empty DataTable directory, so each look-up fails until a test writes a
    // file. The start-up load is not run; the three fields point at members of the fixture, whose
    // addresses show whether a table was kept or replaced.
    void SetUp() override {
        ConfigDataManagerTest::SetUp();
        root_ = DataDir() / "res";
        std::filesystem::create_directories(root_ / "DataTable");
        engine::Resources::SetRoot(root_);
        ConfigDataManager::configEnemy = &levels_;
        ConfigDataManager::configDailyReward = &calendar_;
        ConfigDataManager::configSetGroupFollowLevel = &rules_;
    }
    void TearDown() override {
        // The tables are members and end with the fixture, so the static fields must let go of
        // them here or they would point at freed memory in the next test.
        ConfigDataManager::configEnemy = nullptr;
        ConfigDataManager::configDailyReward = nullptr;
        ConfigDataManager::configSetGroupFollowLevel = nullptr;
        ConfigDataManagerTest::TearDown();
    }
    // The path is given as for a load, without the ending, which is added here. An older file is
    // overwritten, and the stream closes at the end of the statement, so the table can be read
    // right after the call.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / (path + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path root_;
    ConfigEnemy levels_;
    ConfigDailyReward calendar_;
    ConfigSetGroupFollowLevel rules_;
};

TEST_F(VariantTables, AMissingVariantKeepsTheCurrentTableAndIsLogged) {
    // With false no variant is looked for. There is no table in this directory, so an attempt
    // would have left an error.
    ConfigDataManager::SetLevelConFig(false);
    EXPECT_TRUE(Log().Errors().empty());

    ConfigDataManager::SetLevelConFig(true);
    ConfigDataManager::SetConfigDailyRewardNew();
    ConfigDataManager::SetConfigGroupFollowLevelAndGroupMain("", false);
    // A failed look-up must not empty the field, as the game would then run without a level,
    // reward or rule table.
    EXPECT_EQ(ConfigDataManager::configEnemy, &levels_);
    EXPECT_EQ(ConfigDataManager::configDailyReward, &calendar_);
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel, &rules_);
    // One error for each call, in the order of the calls. The first two texts differ in form from
    // the third, which names the path it did not find.
    EXPECT_EQ(Log().Errors(), (std::vector<std::string>{"Dont Finding Level Config New",
                                                        "Dont Finding Config DailyReward New",
                                                        "DataAssets: 'DataTable/ConfigSetGroupFollowLevel' is missing"}));

    // One record is enough for each table, and the class name in it has to be that of the type
    // asked for.
    Write("DataTable/ConfigEnemyNew", R"({"$class":"ConfigEnemy","primaryKeyName":"Level","records":[{"Level":0}]})");
    Write("DataTable/ConfigDailyRewardNew", R"({"$class":"ConfigDailyReward","configNormal":[{"id":1}]})");
    Write("DataTable/ConfigSetGroupFollowLevel", R"({"$class":"ConfigSetGroupFollowLevel","records":[{"level":1}]})");
    engine::Resources::SetRoot(root_);  // forgets the misses noted above
    ConfigDataManager::SetLevelConFig(true);
    ConfigDataManager::SetConfigDailyRewardNew();
    ConfigDataManager::SetConfigGroupFollowLevelAndGroupMain("", false);
    // The fields must now hold the loaded tables and no longer the members of the fixture.
    EXPECT_EQ(ConfigDataManager::configEnemy, Packaged<ConfigEnemy>("DataTable/ConfigEnemyNew"));
    EXPECT_EQ(ConfigDataManager::configDailyReward, Packaged<ConfigDailyReward>("DataTable/ConfigDailyRewardNew"));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel,
              Packaged<ConfigSetGroupFollowLevel>("DataTable/ConfigSetGroupFollowLevel"));
    // The single record shows that the content of the file written above has arrived, which equal
    // addresses alone would not prove.
    EXPECT_EQ(ConfigDataManager::configEnemy->records.size(), 1u);
}
