/*
 * Fills the static hooks of the start-up code with functions from the tracking, adverts,
 * purchases, menus and saved records, so that start-up can call them later. Nothing is built or
 * registered here; that happens when a hook runs, which is why the host calls Wire before it loads
 * the start scene.
 */
#include "app/GameHalves.h"

#include "features/DailyRewardManager.h"
#include "menus/FlashScreen.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/LocalLeaderboard.h"
#include "menus/MergeMenu.h"
#include "menus/RatePopup.h"
#include "menus/SettingPopup.h"
#include "services/GameAds.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"
#include "state/GameScene.h"
#include "state/StartupHooks.h"

void GameHalves::Wire() {
    GameScene::AddGameHalves = &GameTracking::AddToScene;
    GameScene::AddAdverts = &GameAds::AddToScene;
    GameScene::AddPurchases = &GameIAP::AddToScene;
    GameScene::AddMenus = [](engine::Scene& scene, GlobalInfo& info, GameManager& manager) {
        FighterAnimationInMergeMenu::AddToScene(scene, info, manager);
        MergeMenu::RegisterPrefab();
        SettingPopup::RegisterPrefab();
        RatePopup::RegisterPrefab();
    };
    StartupHooks::RegisterLoadingScreen = &FlashScreen::RegisterPrefab;
    // The singleton is fetched inside the lambda, when start-up calls the hook, and not while the
    // hooks are being wired.
    StartupHooks::RegisterDailyRewardRecord = [] { DailyRewardManager::I()->RegisterSaveData(); };
    StartupHooks::RegisterLeaderboardRecord = [] { LocalLeaderboard::I()->RegisterSaveData(); };
}
