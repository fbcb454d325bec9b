// What only start-up reaches is wired by whoever starts the game; left unset, the game would boot
// without its loading screen, its adverts or two of its saved records, and nothing would say so.
#include "app/GameHalves.h"
#include "engine/testing/Harness.h"
#include "foundation/CanvasManager.h"
#include "foundation/SaveGameManager.h"
#include "state/GameScene.h"
#include "state/StartupHooks.h"

#include <gtest/gtest.h>

namespace {

// Empties the start-up hooks, wires them once and checks that each is set, then calls the three
// StartupHooks and looks for the screen template or save record each one registers. The three
// GameScene hooks are checked only for being set and are not called.
class GameHalvesTest : public engine::testing::EngineTest {};

}  // namespace

TEST_F(GameHalvesTest, WireSetsEveryHookAndEachAnswersFromItsOwner) {
    // The hooks are static and may already be set in this process, so they are emptied to make
    // Wire the only source of what is found.
    GameScene::AddGameHalves = {};
    GameScene::AddAdverts = {};
    GameScene::AddPurchases = {};
    StartupHooks::RegisterLoadingScreen = {};
    StartupHooks::RegisterDailyRewardRecord = {};
    StartupHooks::RegisterLeaderboardRecord = {};
    GameHalves::Wire();
    struct Hook {
        const char* name;
        bool wired;
    };
    const Hook hooks[] = {
        {"GameScene::AddGameHalves", static_cast<bool>(GameScene::AddGameHalves)},
        {"GameScene::AddAdverts", static_cast<bool>(GameScene::AddAdverts)},
        {"GameScene::AddPurchases", static_cast<bool>(GameScene::AddPurchases)},
        {"StartupHooks::RegisterLoadingScreen", static_cast<bool>(StartupHooks::RegisterLoadingScreen)},
        {"StartupHooks::RegisterDailyRewardRecord",
         static_cast<bool>(StartupHooks::RegisterDailyRewardRecord)},
        {"StartupHooks::RegisterLeaderboardRecord",
         static_cast<bool>(StartupHooks::RegisterLeaderboardRecord)},
    };
    // Stops at an unset hook, by name, before any is called below.
    for (const Hook& h : hooks) ASSERT_TRUE(h.wired) << h.name;

    using KivFramework::UI::CanvasManager;
    EXPECT_FALSE(CanvasManager::HasTemplate("Menu/FlashScreen"));
    StartupHooks::RegisterLoadingScreen();
    EXPECT_TRUE(CanvasManager::HasTemplate("Menu/FlashScreen"));

    // Held by reference, so records registered later show up in it.
    const KivFramework::SaveGameDictionary& records = KivFramework::SaveGameManager::I()->mMandatory;
    StartupHooks::RegisterDailyRewardRecord();
    EXPECT_TRUE(records.Contains("dailyreward"));
    // Shows that the two records come from separate hooks.
    EXPECT_FALSE(records.Contains("locallb"));
    StartupHooks::RegisterLeaderboardRecord();
    EXPECT_TRUE(records.Contains("locallb"));
}
