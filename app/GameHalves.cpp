#include "app/GameHalves.h"

#include "features/DailyRewardManager.h"
#include "menus/FlashScreen.h"
#include "menus/LocalLeaderboard.h"
#include "services/GameAds.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"
#include "state/GameScene.h"
#include "state/StartupHooks.h"

void GameHalves::Wire() {
    GameScene::AddGameHalves = &GameTracking::AddToScene;
    GameScene::AddAdverts = &GameAds::AddToScene;
    GameScene::AddPurchases = &GameIAP::AddToScene;
    StartupHooks::RegisterLoadingScreen = &FlashScreen::RegisterPrefab;
    StartupHooks::RegisterDailyRewardRecord = [] { DailyRewardManager::I()->RegisterSaveData(); };
    StartupHooks::RegisterLeaderboardRecord = [] { LocalLeaderboard::I()->RegisterSaveData(); };
}
