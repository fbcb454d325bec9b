// The remote table overrides over the packaged content, as the game boots: the rules at the first
// boot, values that arrive with a later fetch, and saved values after a restart.
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "engine/core/Time.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "state/GameRemoteConfig.h"
#include "tests/e2e/BootFixture.h"

#include <chrono>
#include <string>
#include <vector>

using namespace boot;
using engine::sdk::FetchScript;
using engine::sdk::LastFetchFailureReason;
using engine::sdk::RemoteConfigSdk;

namespace {

const ConfigSetGroupFollowLevel* Rules(const char* path) {
    return engine::Resources::Load<ConfigSetGroupFollowLevel>(path);
}

constexpr const char* kGroupMain = R"({"level":[1,4],"group":[2,3]})";
constexpr const char* kHeroPrice = R"({"id":[7],"unlock_type":["free"],"price":[0]})";

}  // namespace

TEST_F(BootTest, RemoteTableOverridesReachTheTablesAtBootAfterAFetchAndAfterARestart) {
    // A first run with nothing fetched: the newer-feature and Christmas groups (5, 6, 7) and group 8
    // are withheld, and the older rule table holds.
    ASSERT_NE(Boot(), nullptr);
    const auto* oldRules = Rules("DataTable/ConfigSetGroupFollowLevel");
    const auto* newRules = Rules("DataTable/ConfigSetGroupFollowLevelNew_Android");
    ASSERT_NE(oldRules, nullptr);
    ASSERT_NE(newRules, nullptr);
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel, oldRules);
    EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), 0);
    EXPECT_FALSE(GameData::I()->IsUnlockedFighter(7));

    // A later fetch (half a day on) brings "group_main", group 8 and a new hero price.
    GameRemoteConfig* rc = GameRemoteConfigSingleton::I();
    RemoteConfigSdk::SetRemoteValues(
        {{"group_main", kGroupMain}, {"Feature118", "true"}, {"unlock_hero_price", kHeroPrice}});
    engine::Clock::SetUtcNow(engine::Clock::UtcNow() + std::chrono::hours(13), false);
    ASSERT_TRUE(rc->FetchDataAsync().has_value());
    ASSERT_TRUE(RunUntil([rc] { return rc->GroupMain() == kGroupMain && !rc->IsLoading(); }, 5.f));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel, newRules);
    EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), 4);
    EXPECT_EQ(ConfigDataManager::GetGroupByIndexLevel(0), 1);
    EXPECT_EQ(ConfigDataManager::GetGroupByIndexLevel(3), 2);
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2, 3, 4, 8, 9}));
    // A fetched price waits for the hub (it only raises the update flag).
    EXPECT_TRUE(rc->HasUpdatePriceUnlockFighter());
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));

    // The next start is offline: the saved values apply as the record loads.
    Restart();
    RemoteConfigSdk::ScriptFetch(FetchScript::Fails(LastFetchFailureReason::Error));
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(ConfigDataManager::configFighter->GetRecord(7)->unlock_price, 0);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(7));
    EXPECT_TRUE(GameData::I()->IsCharacterFree(7));
    EXPECT_EQ(ConfigDataManager::configSetGroupFollowLevel, newRules);
    EXPECT_EQ(ConfigDataManager::GetLevelStartRandomFromGroupMainRemote(), 4);
    EXPECT_EQ(ConfigDataManager::listIndexGroupCurrent, (std::vector<int>{0, 1, 2, 3, 4, 8, 9}));
}
