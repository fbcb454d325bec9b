// The hooks through which lower layers read state that lives above them are wired by their owners'
// sources; one left unset would silently answer "nothing" (no unlocks, no flags, no advert, no
// sound, no battle to wait for).
#include "data/TableHooks.h"
#include "engine/testing/Harness.h"
#include "features/DailyRewardManager.h"
#include "menus/FlashScreen.h"
#include "state/AdvertHooks.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/RemoteConfigHooks.h"
#include "state/StartupHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// A plain TEST with no fixture and no set-up call: the hooks must already be set when the test
// body starts. The list is written by hand, so a new hook is checked only once it has a row here.
TEST(LayerHooks, EveryHookIsWiredByItsOwner) {
    struct Hook {
        const char* name;
        bool wired;
    };
    // Casting a hook to bool tells whether it is set without calling it, so this test needs no
    // player, battle or manager to exist.
    const Hook hooks[] = {
        {"TableHooks::IsChina", static_cast<bool>(TableHooks::IsChina)},
        {"TableHooks::IsNoelEvent", static_cast<bool>(TableHooks::IsNoelEvent)},
        {"TableHooks::FinishEventNoel", static_cast<bool>(TableHooks::FinishEventNoel)},
        {"TableHooks::ListIndexGroupNewFeature", static_cast<bool>(TableHooks::ListIndexGroupNewFeature)},
        {"TableHooks::ListIndexGroupNoel", static_cast<bool>(TableHooks::ListIndexGroupNoel)},
        {"TableHooks::IsUnlockedFighterOf", static_cast<bool>(TableHooks::IsUnlockedFighterOf)},
        {"TableHooks::IsCharacterFreeOf", static_cast<bool>(TableHooks::IsCharacterFreeOf)},
        {"TableHooks::LockFighter", static_cast<bool>(TableHooks::LockFighter)},
        {"TableHooks::UnlockFighter", static_cast<bool>(TableHooks::UnlockFighter)},
        {"TableHooks::HasPlayer", static_cast<bool>(TableHooks::HasPlayer)},
        {"TableHooks::IsUnlockedFighter", static_cast<bool>(TableHooks::IsUnlockedFighter)},
        {"TableHooks::IsUnlockSkin", static_cast<bool>(TableHooks::IsUnlockSkin)},
        {"TableHooks::StoryLevel", static_cast<bool>(TableHooks::StoryLevel)},
        {"TableHooks::HasShowTryHeroNewPopup", static_cast<bool>(TableHooks::HasShowTryHeroNewPopup)},
        {"TableHooks::SetHasShowTryHeroNewPopup", static_cast<bool>(TableHooks::SetHasShowTryHeroNewPopup)},
        {"TableHooks::TournamentTrophyNum", static_cast<bool>(TableHooks::TournamentTrophyNum)},
        {"TableHooks::TournamentBoxNum", static_cast<bool>(TableHooks::TournamentBoxNum)},
        {"TableHooks::GetCharIdAndIndexSkin", static_cast<bool>(TableHooks::GetCharIdAndIndexSkin)},
        {"TableHooks::IsGetRewardRanking", static_cast<bool>(TableHooks::IsGetRewardRanking)},
        {"AdvertHooks::IsShowAds", static_cast<bool>(AdvertHooks::IsShowAds)},
        {"AdvertHooks::ShowAdsInterrup", static_cast<bool>(AdvertHooks::ShowAdsInterrup)},
        {"AdvertHooks::ShowRewardAds", static_cast<bool>(AdvertHooks::ShowRewardAds)},
        {"StartupHooks::ShowLoadingLook", static_cast<bool>(StartupHooks::ShowLoadingLook)},
        {"StartupHooks::DailyRewardLayoutChoice", static_cast<bool>(StartupHooks::DailyRewardLayoutChoice)},
        {"StartupHooks::ResumeBattle", static_cast<bool>(StartupHooks::ResumeBattle)},
        {"StartupHooks::LightBattleCamera", static_cast<bool>(StartupHooks::LightBattleCamera)},
        {"CombatHooks::OpponentState", static_cast<bool>(CombatHooks::OpponentState)},
        {"CombatHooks::PlaySound", static_cast<bool>(CombatHooks::PlaySound)},
        {"CombatHooks::AttackDirection", static_cast<bool>(CombatHooks::AttackDirection)},
        {"CombatHooks::SpawnPooled", static_cast<bool>(CombatHooks::SpawnPooled)},
        {"CombatHooks::StartPooled", static_cast<bool>(CombatHooks::StartPooled)},
        {"CombatHooks::AsCashDropPickup", static_cast<bool>(CombatHooks::AsCashDropPickup)},
        {"CombatHooks::CacheBoosterObject", static_cast<bool>(CombatHooks::CacheBoosterObject)},
        {"CombatHooks::UnloadBattle", static_cast<bool>(CombatHooks::UnloadBattle)},
        {"CombatHooks::IsBattleInited", static_cast<bool>(CombatHooks::IsBattleInited)},
    };
    // EXPECT rather than ASSERT lets one run report each unset hook by name.
    for (const Hook& h : hooks) EXPECT_TRUE(h.wired) << h.name;
}

// Unlike the test above, the ones below call the hooks, which read live state, so they run inside
// the engine's harness.
class LayerHooksTest : public engine::testing::EngineTest {};

// Without a player record the tables' hooks answer as for nobody; the flags follow the manager.
TEST_F(LayerHooksTest, TheHooksAnswerFromTheLiveOwners) {
    // Precondition for the three answers that follow: they are the ones given when no player
    // record exists.
    ASSERT_EQ(GameData::I(), nullptr);
    EXPECT_FALSE(TableHooks::HasPlayer());
    EXPECT_FALSE(TableHooks::IsUnlockedFighter(1));
    EXPECT_EQ(TableHooks::StoryLevel(), 0);
    // The flag is static and outlives the test, so its value is kept and put back at the end. The
    // checks between are EXPECT, which carry on after a failure, so the restore is reached.
    const bool noel = GameManager::isNoelEvent;
    GameManager::isNoelEvent = true;
    // Set and then cleared, so a hook that had copied the flag when it was wired would fail one of
    // the two checks.
    EXPECT_TRUE(TableHooks::Flag(TableHooks::IsNoelEvent));
    GameManager::isNoelEvent = false;
    EXPECT_FALSE(TableHooks::Flag(TableHooks::IsNoelEvent));
    GameManager::isNoelEvent = noel;
    // The group lists are the manager's own.
    EXPECT_EQ(&TableHooks::List(TableHooks::ListIndexGroupNoel), &GameManager::listIndexGroupNoel);
}

// Start-up's hooks answer from the live owners: the loading screen takes the look it is given, and
// the remote configuration reads the daily calendar's layout choice through the game manager.
TEST_F(LayerHooksTest, StartUpHooksAnswerFromTheLiveOwners) {
    // The unique_ptr owns the prefab object and flash points into it, so loading has to live as
    // long as flash is used.
    std::unique_ptr<engine::GameObject> loading = FlashScreen::CreatePrefab();
    auto* flash = loading->GetComponent<FlashScreen>();
    ASSERT_NE(flash, nullptr);
    // Both objects are checked after each call, since choosing one look has to turn the other off.
    StartupHooks::ShowLoadingLook(*flash, true);
    EXPECT_TRUE(flash->noelObject->activeSelf());
    EXPECT_FALSE(flash->normalObject->activeSelf());
    StartupHooks::ShowLoadingLook(*flash, false);
    EXPECT_FALSE(flash->noelObject->activeSelf());
    EXPECT_TRUE(flash->normalObject->activeSelf());

    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // This hook has no row in the first test, so it is checked here before it is called.
    ASSERT_TRUE(RemoteConfigHooks::GetDailyRewardLayoutChoice);
    EXPECT_EQ(RemoteConfigHooks::GetDailyRewardLayoutChoice(), std::nullopt);  // no calendar
    // The test never creates a calendar itself, yet I() gives a usable one, so the no-calendar
    // check has to come before this line.
    DailyRewardManager* daily = DailyRewardManager::I();
    EXPECT_EQ(RemoteConfigHooks::GetDailyRewardLayoutChoice(), std::nullopt);  // no choice yet
    // Two flags give three answers: this one says that a choice exists, the next holds it. While
    // this one is unset the answer is nullopt, so a stored false can be told apart from no choice.
    daily->SetHasSetUseDailyRewardPopup(true);
    daily->SetUseDailyRewardPopupNew(true);
    EXPECT_EQ(RemoteConfigHooks::GetDailyRewardLayoutChoice(), std::optional<bool>(true));
    daily->SetUseDailyRewardPopupNew(false);
    EXPECT_EQ(RemoteConfigHooks::GetDailyRewardLayoutChoice(), std::optional<bool>(false));
}
