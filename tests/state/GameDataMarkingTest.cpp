// Change marking: every operation that changes a saved field marks the record, including the ones
// that used to change it in memory only; reads and refused changes leave it unmarked.
#include "tests/state/GameDataFixture.h"

#include <functional>

namespace {

// One labelled call on the record. Both tests below run lists of these, one expecting the changed
// flag afterwards and the other expecting it to stay clear.
struct Op {
    // Printed through SCOPED_TRACE, so a failure in the shared loop names the operation behind it.
    const char* name;
    // An entry that needs earlier state builds it inside this function and then clears the flag
    // itself, because the loop checks the flag only once, after the whole function has run.
    std::function<void(GameData&)> run;
};

}  // namespace

// Runs each operation on a first-run record whose flag was just cleared and expects the flag to be
// set. Marking follows the accepted call, not a difference in value: spending 0 or setting story
// progress to the 0 it already has must mark too. A new operation that changes a saved field
// belongs in this list.
TEST_F(GameDataTest, EveryChangeOfASavedFieldMarksTheRecord) {
    // Arguments are picked so that the fixture's tables accept them. Fighter 2 is not owned yet
    // and can be unlocked, fighter 1 is owned free and can be locked, and 10 is a part payment on
    // a card priced 100 or a partner priced 50. Calls that the tables refuse belong in the second
    // test, so an argument changed here has to stay within the rows.
    const std::vector<Op> ops = {
        {"AddSoftCurrency", [](GameData& d) { d.AddSoftCurrency(5, "t"); }},
        {"UseSoftCurrency 0", [](GameData& d) { d.UseSoftCurrency(0, "t"); }},
        {"AddEventCurrency", [](GameData& d) { d.AddEventCurrency(5, "t"); }},
        {"UseEventCurrency 0", [](GameData& d) { d.UseEventCurrency(0, "t"); }},
        {"HasUnlockNewNode",
         [](GameData& d) {
             // The cheapest node costs 10, so 30 tokens are enough for the query to find something
             // new.
             d.AddEventCurrency(30, "t");
             // Adding the tokens marked the record already; with the flag cleared, only the query
             // can set it again.
             d.SetDataChanged(false);
             // Looks like a read, yet it must mark when it finds a new node. Checking the result
             // makes sure that branch was taken; the second test covers the same call with no
             // tokens.
             EXPECT_TRUE(d.HasUnlockNewNode());
         }},
        {"GainBooster", [](GameData& d) { d.GainBooster(BoosterType::STUN, 1); }},
        {"UseBooster", [](GameData& d) { d.UseBooster(BoosterType::DEFENSE, false); }},
        {"ResetCurrentBooster", [](GameData& d) { d.ResetCurrentBooster(); }},
        {"ClaimReward", [](GameData& d) { d.ClaimReward(RewardData(RewardType::HPBOOST, 1), 0, "t", "t"); }},
        {"UnlockFighter", [](GameData& d) { d.UnlockFighter(2, 0, "t", false); }},
        {"LockFighter", [](GameData& d) { d.LockFighter(1, "t"); }},
        {"UnlockSkin", [](GameData& d) { d.UnlockSkin(1, 1, "t", false); }},
        {"SetCharacterSkin", [](GameData& d) { d.SetCharacterSkin(1, 0); }},
        {"SetCharacterSkinDontSetUnlock", [](GameData& d) { d.SetCharacterSkinDontSetUnlock(1, 2); }},
        {"SetIsTryHeroNew", [](GameData& d) { d.SetIsTryHeroNew(5, true); }},
        {"SetHasShowTryHeroNewPopup", [](GameData& d) { d.SetHasShowTryHeroNewPopup(3); }},
        {"SetLastSelectFighter", [](GameData& d) { d.SetLastSelectFighter({4}); }},
        {"SetUnlockHeroForMerge", [](GameData& d) { d.SetUnlockHeroForMerge(2, true); }},
        {"SetPriceSpendUnlockHeroForMerge below the price", [](GameData& d) { d.SetPriceSpendUnlockHeroForMerge(1, 10); }},
        {"SetPriceSpendUnlockHeroBForMerge", [](GameData& d) { d.SetPriceSpendUnlockHeroBForMerge(1, 2, 10); }},
        {"SetCharacterHasShowNewIcon", [](GameData& d) { d.SetCharacterHasShowNewIcon(5, true); }},
        {"SetUseUnlockAllCharacter", [](GameData& d) { d.SetUseUnlockAllCharacter(true); }},
        {"SetStoryModeProgress unchanged", [](GameData& d) { d.SetStoryModeProgress(0); }},
        {"AddMatchCount", [](GameData& d) { d.AddMatchCount(GameMode::EVENT); }},
        {"WinBattle", [](GameData& d) { d.WinBattle(GameMode::VERSUS); }},
        {"LoseBattle", [](GameData& d) { d.LoseBattle(GameMode::VERSUS); }},
        {"SetNumberWin", [](GameData& d) { d.SetNumberWin(2); }},
        {"SetDoneTutorialBattle", [](GameData& d) { d.SetDoneTutorialBattle(TutorialBattleStep::ATK); }},
        {"SetHasShowTutorialMainMenuMerge", [](GameData& d) { d.SetHasShowTutorialMainMenuMerge(true); }},
        {"SetPlayerName", [](GameData& d) { d.SetPlayerName("x"); }},
        {"SetCurrentGameMode", [](GameData& d) { d.SetCurrentGameMode(GameMode::EVENT); }},
        {"SetDifficulty", [](GameData& d) { d.SetDifficulty(GameMode::EVENT, GameDifficult::HARD); }},
        {"SetSoundStatus", [](GameData& d) { d.SetSoundStatus(false); }},
        {"SetMusicStatus", [](GameData& d) { d.SetMusicStatus(false); }},
        {"SetVibrationStatus", [](GameData& d) { d.SetVibrationStatus(false); }},
        {"SetShowRate", [](GameData& d) { d.SetShowRate(false); }},
        {"SetHasShowFreeBooster", [](GameData& d) { d.SetHasShowFreeBooster(true); }},
        {"SetHasShowSegmentAdsIs", [](GameData& d) { d.SetHasShowSegmentAdsIs(true); }},
        {"SetNumberStartShowAdsInter", [](GameData& d) { d.SetNumberStartShowAdsInter(2); }},
        {"SetRemoveAdsOfferProrgess", [](GameData& d) { d.SetRemoveAdsOfferProrgess("RemoveAdsOffer1"); }},
        {"UseRemoveAdsOffer",
         [](GameData& d) {
             // The first offer needs three adverts in total, so three calls make it active. With
             // fewer, the use below would have no active offer and would be refused.
             for (int i = 0; i < 3; ++i) d.SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
             // The adverts marked the record too, so the flag is cleared to leave the use as the
             // only thing measured.
             d.SetDataChanged(false);
             d.UseRemoveAdsOffer();
         }},
        {"ActivePack", [](GameData& d) { d.ActivePack(0); }},
        {"SetProgressAdsPack", [](GameData& d) { d.SetProgressAdsPack(0, 1); }},
        {"SetIndexPackCurrent", [](GameData& d) { d.SetIndexPackCurrent(1); }},
        {"ActiveDailyPack", [](GameData& d) { d.ActiveDailyPack(0); }},
        {"SetProgressAdsDailyPack", [](GameData& d) { d.SetProgressAdsDailyPack(0, 1); }},
        {"SetProgressAdsCashOffer", [](GameData& d) { d.SetProgressAdsCashOffer(0, 1); }},
        {"SetHasFirstClaimCashPack", [](GameData& d) { d.SetHasFirstClaimCashPack(0, true); }},
        {"SetAmountSpendToUsePackMerge", [](GameData& d) { d.SetAmountSpendToUsePackMerge(0, 1); }},
        {"AddAmountSpendToUsePackMerge", [](GameData& d) { d.AddAmountSpendToUsePackMerge(0); }},
        {"GetHeroesPackProgress of a new level", [](GameData& d) { d.GetHeroesPackProgress(6); }},
        {"SetHeroesPackProgress", [](GameData& d) { d.SetHeroesPackProgress(); }},
        {"SetDateStartSetShowUltimateFusionPack", [](GameData& d) { d.SetDateStartSetShowUltimateFusionPack(4); }},
        {"SetDateFirstShowUltimateFusionPack", [](GameData& d) { d.SetDateFirstShowUltimateFusionPack(4); }},
        {"SetHasUnlockAllFighterFusion", [](GameData& d) { d.SetHasUnlockAllFighterFusion(true); }},
        {"SetNumberAdsUnlockUltimateFusionPack", [](GameData& d) { d.SetNumberAdsUnlockUltimateFusionPack(1); }},
        {"PurchasePackage", [](GameData& d) { d.PurchasePackage("p"); }},
        {"GetBossEventProgress of a new level", [](GameData& d) { d.GetBossEventProgress(4); }},
        {"SetBossEventProgress", [](GameData& d) { d.SetBossEventProgress(); }},
        {"SetBossEventRewardCount", [](GameData& d) { d.SetBossEventRewardCount(); }},
        {"SetIndexCurrentBossEvent", [](GameData& d) { d.SetIndexCurrentBossEvent(3); }},
        {"SetIndexSkinCurrentBossEvent", [](GameData& d) { d.SetIndexSkinCurrentBossEvent(3); }},
        {"SetIndexSkinBossPre", [](GameData& d) { d.SetIndexSkinBossPre(3); }},
        {"SetIndexSkinBossNext", [](GameData& d) { d.SetIndexSkinBossNext(3); }},
        {"SetLevelBossPre", [](GameData& d) { d.SetLevelBossPre(3); }},
        {"SetLevelBossNext", [](GameData& d) { d.SetLevelBossNext(3); }},
        {"SetIndexLevelInsertBossPre", [](GameData& d) { d.SetIndexLevelInsertBossPre(3); }},
        {"SetIndexLevelBoss", [](GameData& d) { d.SetIndexLevelBoss(3); }},
        {"SetHasSetBossBigStart", [](GameData& d) { d.SetHasSetBossBigStart(false); }},
        {"SetEventSeasonReward", [](GameData& d) { d.SetEventSeasonReward(EventGroupType::Candy, 1); }},
        {"SetEventSeasonReward list", [](GameData& d) { d.SetEventSeasonReward(EventGroupType::Ads, std::vector<int>{0, 2}); }},
        {"SetNumberAdsGetToken", [](GameData& d) { d.SetNumberAdsGetToken(1); }},
        {"SetClaimRewardFreeBattlePassNew", [](GameData& d) { d.SetClaimRewardFreeBattlePassNew(0); }},
        {"SetClaimRewardVipBattlePassNew", [](GameData& d) { d.SetClaimRewardVipBattlePassNew(0); }},
        {"SetHasUseVipBattlePassNew", [](GameData& d) { d.SetHasUseVipBattlePassNew(true); }},
        {"SetNumberAdsUnlockVip", [](GameData& d) { d.SetNumberAdsUnlockVip(1); }},
        {"SetUseVipBattlePassNew", [](GameData& d) { d.SetUseVipBattlePassNew(); }},
        {"SetHasShowTutorialBattlePass", [](GameData& d) { d.SetHasShowTutorialBattlePass(true); }},
        {"SetListIndexCharacterChangeReward", [](GameData& d) { d.SetListIndexCharacterChangeReward(3); }},
        {"SetTournamentStage", [](GameData& d) { d.SetTournamentStage(); }},
        {"ResetTournamentStage", [](GameData& d) { d.ResetTournamentStage(); }},
        {"SetUpdateNextStage", [](GameData& d) { d.SetUpdateNextStage(false); }},
        {"SetTournamentCharList", [](GameData& d) { d.SetTournamentCharList(7, {}); }},
        {"SetTournamentCharStatus",
         [](GameData& d) {
             // Settling a status is refused while there is no stage, as the second test shows, so
             // one has to be set up first.
             d.ResetTournamentStage();
             // Setting up the stage marks the record by itself.
             d.SetDataChanged(false);
             d.SetTournamentCharStatus(true);
         }},
        {"SetTournamentTrophyNum", [](GameData& d) { d.SetTournamentTrophyNum(); }},
        {"SetTournamentBoxNum", [](GameData& d) { d.SetTournamentBoxNum(); }},
        {"SetHasShowNotifyTournament", [](GameData& d) { d.SetHasShowNotifyTournament(false); }},
        {"SetNumberPlayTournament", [](GameData& d) { d.SetNumberPlayTournament(1); }},
        {"SetHasUnlockTournament", [](GameData& d) { d.SetHasUnlockTournament(true); }},
        {"SetDateStartTournament", [](GameData& d) { d.SetDateStartTournament(); }},
        {"ResetDateStartTournament", [](GameData& d) { d.ResetDateStartTournament(); }},
        {"GetDateEndTournament of an empty end", [](GameData& d) { d.GetDateEndTournament(); }},
        {"SetSpendChristmasEndless", [](GameData& d) { d.SetSpendChristmasEndless(0, -2); }},
    };
    // Every operation starts from the same state, so entries can be added, removed or reordered
    // without affecting the saved fields the others see.
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        // Reloading has to come before the operation, and the flag has to be cleared after the
        // reload, because a load marks the record. Fresh() does both in that order; without the
        // clearing, every entry here would pass.
        Fresh();
        op.run(*data);
        // A non-fatal check, so one run reports every operation that fails to mark.
        EXPECT_TRUE(data->DataChanged());
    }
}

// The counterpart of the test above: a call that is refused, or that finds its value already
// stored, must not mark the record. Several operations appear in both lists with different
// arguments, which pins down the point where each starts to be accepted.
TEST_F(GameDataTest, ReadsAndRefusedChangesLeaveTheRecordUnmarked) {
    // Range entries use the first index past the end: season row 3 of 3 rows, battle-pass node 4
    // of 4, card 6 of 6, pack 5 of 5, Christmas item 3 of 3, and tutorial step 2 where two flags
    // are stored. If a fixture table grows, its index here becomes valid and the entry starts to
    // fail. Others repeat what a first run already holds, such as VERSUS at EASY or fighter 1
    // being owned.
    const std::vector<Op> ops = {
        {"reads", [](GameData& d) {
             (void)d.GetSoftCurrency();
             (void)d.IsUnlockedFighter(1);
             (void)d.IsCharacterFree(9);
             (void)d.IsUnlockSkin(1, 0);
             (void)d.IsBoosterEnabled(BoosterType::HP);
             (void)d.BossEventHasShow(4);
             (void)d.GetDateStartTournament();  // nothing stored: now, nothing written
             (void)d.GetRemoveAdsOfferProgress("x");
             (void)d.IsShowRatePopup();
             (void)d.GetCharacterSkin(1);  // stored back without marking
         }},
        {"spending more than is held", [](GameData& d) { d.UseSoftCurrency(1, "t"); }},
        {"spending tokens not held", [](GameData& d) { d.UseEventCurrency(1, "t"); }},
        {"no new battle-pass node", [](GameData& d) { (void)d.HasUnlockNewNode(); }},
        {"an owned fighter again", [](GameData& d) { d.UnlockFighter(1, 0, "t", true); }},
        {"locking a fighter bought", [](GameData& d) { d.LockFighter(2, "t"); }},
        {"a skin of a fighter without entry", [](GameData& d) { d.UnlockSkin(99, 0, "t", true); }},
        {"selecting a locked skin", [](GameData& d) { d.SetCharacterSkin(1, 1); }},
        {"the same difficulty", [](GameData& d) { d.SetDifficulty(GameMode::VERSUS, GameDifficult::EASY); }},
        {"a tutorial step out of range", [](GameData& d) { d.SetDoneTutorialBattle(static_cast<TutorialBattleStep>(2)); }},
        {"an advert toward an unknown offer", [](GameData& d) { d.SetRemoveAdsOfferProrgess("RemoveAdsOffer9"); }},
        {"a battle with no active offer", [](GameData& d) { d.UseRemoveAdsOffer(); }},
        {"a season row out of range", [](GameData& d) { d.SetEventSeasonReward(EventGroupType::Ads, 3); }},
        {"a battle-pass node out of range", [](GameData& d) { d.SetClaimRewardVipBattlePassNew(4); }},
        {"a changed reward listed twice",
         [](GameData& d) {
             // The first call adds the index and marks the record, which is what the same call
             // does in the first test.
             d.SetListIndexCharacterChangeReward(3);
             // Cleared between the calls so that the flag speaks for the repeat alone.
             d.SetDataChanged(false);
             // Index 3 is listed by now, so there is nothing to add.
             d.SetListIndexCharacterChangeReward(3);
         }},
        {"settling without a stage", [](GameData& d) { d.SetTournamentCharStatus(true); }},
        {"a start date already stored",
         [](GameData& d) {
             // Stores a date into a record that has none, and this first call does mark.
             d.SetDateStartTournament();
             d.SetDataChanged(false);
             // A start date, once stored, makes this call do nothing. Setting a new one takes
             // ResetDateStartTournament first.
             d.SetDateStartTournament();
         }},
        {"a card out of range", [](GameData& d) { d.SetPriceSpendUnlockHeroForMerge(6, 10); }},
        {"a pack out of range", [](GameData& d) { d.ActivePack(5); }},
        {"a Christmas item out of range", [](GameData& d) { d.SetSpendChristmasEndless(3, 1); }},
        {"a shown heroes-pack level", [](GameData& d) {
             // Asking about a level for the first time records it and so marks, although the name
             // reads like a plain getter.
             d.GetHeroesPackProgress(6);
             d.SetDataChanged(false);
             // Level 6 is known now, so the same call is a pure read.
             d.GetHeroesPackProgress(6);
         }},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        // Begins with a clear flag, so a set flag afterwards can only come from the operation or
        // from preparation it forgot to clear.
        Fresh();
        op.run(*data);
        // Only the flag is checked, not the record's content. GetCharacterSkin stores its value
        // back without marking, so a clear flag does not prove that nothing was written.
        EXPECT_FALSE(data->DataChanged());
    }
}
