/*
 * Hands template registration to ten screen classes in turn, each through its own static
 * RegisterPrefab. Nothing passes between the calls and none reports a result here.
 */
#include "menus/MatchScreens.h"

#include "menus/BoosterPopup.h"
#include "menus/FindingMenu.h"
#include "menus/LosePopup.h"
#include "menus/PausePopup.h"
#include "menus/PreBattle.h"
#include "menus/RankingPopup.h"
#include "menus/RewardPopup.h"
#include "menus/UnlockBossPopup.h"
#include "menus/WinBossPopup.h"
#include "menus/WinPopup.h"

void MatchScreens::RegisterPrefabs() {
    FindingMenu::RegisterPrefab();
    PreBattle::RegisterPrefab();
    BoosterPopup::RegisterPrefab();
    RewardPopup::RegisterPrefab();
    WinPopup::RegisterPrefab();
    WinBossPopup::RegisterPrefab();
    UnlockBossPopup::RegisterPrefab();
    LosePopup::RegisterPrefab();
    PausePopup::RegisterPrefab();
    RankingPopup::RegisterPrefab();
}
