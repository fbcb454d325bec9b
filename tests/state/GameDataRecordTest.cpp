// The stored record: malformed text, the stored form and a round trip through the save file.
#include "tests/state/GameDataFixture.h"

#include "engine/core/Engine.h"
#include "foundation/SaveGameManager.h"

namespace {

using Tci = TournamentCharInfo;

// Returns the member names in the order the object iterates them. Comparing lists instead of sets
// is what lets the tests below check the stored order as well as the names.
std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

// Loads one record in which nearly every member is broken in a different way. Damage must cost
// only the member or list entry it sits in, never the whole record, because a player would
// otherwise lose all progress to one bad value.
TEST_F(GameDataTest, MalformedMembersLoadAsDefaultsAndTheRestIsKept) {
    LoadMembers(R"(
        "SoftCurrency":"lots", "StoryModeProgress":7, "EventCurrency":1e30, "MatchCount":4294967296,
        "PlayerName":12, "UnknownMember":[1,2], "CurrentGameMode":42, "ModeDifficult":[9,1,"x"],
        "BoosterNum":{"a":1}, "TournamentCurStage":17, "indexPackCurrent":99, "nodeCurrent":-4,
        "TournamentCharStage1":[{"Status":7,"Id":5,"PercentHp":1e300}],
        "CharacterProgress":[{"_Id":5,"_IsUnlock":true,"_StatusSkin":"x"},{"_Id":5,"_IsUnlock":false},7],
        "HeroesPackProgress":{"_keys":[1,1,"z"],"_values":[true,false,true]},
        "BossEventProgress":[1],
        "dateStartTournament":"the 31st of never", "hasShowNotifyTournament":false)");
    const auto& r = R();
    // Text where a number belongs gives the default 0, while the valid 7 that follows it is still
    // read.
    EXPECT_EQ(r.SoftCurrency, 0);
    EXPECT_EQ(r.StoryModeProgress, 7);
    // Both numbers are too large for a 32-bit integer: 1e30, and 4294967296, which is 2 to the
    // power of 32. They fall back to 0 instead of being clamped to the largest value.
    EXPECT_EQ(r.EventCurrency, 0);
    EXPECT_EQ(r.MatchCount, 0);
    // The default for a name is a generated one, so a bad name still leaves the player with
    // something to show.
    EXPECT_TRUE(IsGeneratedName(r.PlayerName));
    EXPECT_EQ(r.CurrentGameMode, GameMode::VERSUS);
    // The list [9,1,"x"] is repaired entry by entry: 9 is no difficulty and gives EASY, 1 is
    // MEDIUM, "x" gives EASY, and the two missing entries are filled with EASY to reach five.
    EXPECT_EQ(r.ModeDifficult, (std::vector<GameDifficult>{GameDifficult::EASY, GameDifficult::MEDIUM, GameDifficult::EASY,
                                                            GameDifficult::EASY, GameDifficult::EASY}));
    // An object where a list belongs gives the full default list of seven zeros, so code that
    // indexes by booster type still finds every entry.
    EXPECT_EQ(r.BoosterNum, std::vector<int>(7, 0));
    // These numbers parse but lie outside their ranges. Stage 17 and pack 99 become -1, while node
    // -4 becomes 0.
    EXPECT_EQ(r.TournamentCurStage, -1);
    EXPECT_EQ(r.indexPackCurrent, -1);
    EXPECT_EQ(r.nodeCurrent, 0);
    // Within one entry the good field survives: Id 5 stays, the unknown status 7 becomes UNKNOWN,
    // and 1e300, too large for a float, becomes 0.
    EXPECT_EQ(r.TournamentCharStage1[0].Id, 5);
    EXPECT_EQ(r.TournamentCharStage1[0].Status, TournamentCharStatus::UNKNOWN);
    EXPECT_EQ(r.TournamentCharStage1[0].PercentHp, 0.f);
    // The first entry of a repeated fighter wins.
    EXPECT_TRUE(data->IsUnlockedFighter(5));
    // The input lists fighter 5 twice and also holds a bare 7. Counting the entries shows that the
    // duplicate was dropped, not stored beside the first.
    int fives = 0;
    for (const auto& e : r.CharacterProgress) fives += e.Id() == 5;
    EXPECT_EQ(fives, 1);
    // Keys [1,1,"z"] pair with values [true,false,true]. The first 1 wins with true, the repeated
    // 1 is skipped and "z" is no valid key, so one pair remains.
    EXPECT_EQ(*r.HeroesPackProgress.Find(1), true);
    EXPECT_EQ(r.HeroesPackProgress.size(), 1u);
    EXPECT_TRUE(r.BossEventProgress.empty());
    // False is not the default of this member, and it comes last in the text, so it shows that
    // reading went on past all the bad members.
    EXPECT_FALSE(r.hasShowNotifyTournament);
    EXPECT_TRUE(Log().Contains("SaveGameData", engine::LogLevel::Warning));
    // The unreadable date takes the repair path when read.
    const auto now = KivFramework::Utility::GetCurrentTime();
    // The getter has a side effect: it replaces a date it cannot read with the current time and
    // stores that in the record. The one second of slack covers the time between the two clock
    // reads, and the stored text can be checked only after this call.
    EXPECT_LE(std::chrono::abs(data->GetDateStartTournament() - now), std::chrono::seconds(1));
    EXPECT_NE(R().dateStartTournament, "the 31st of never");
}

TEST_F(GameDataTest, TextThatIsNoJsonObjectFailsTheLoadAndKeepsTheRecord) {
    Fresh();
    // The 70 makes the record differ from a new one. Without it, a failed load that reset the
    // record could pass unnoticed.
    data->AddSoftCurrency(70, "test");
    const engine::Json before = data->GetData();
    // The texts cover input that is no JSON, valid JSON of another type, and objects cut off
    // halfway. Each must throw before the record is touched.
    for (const char* text : {"nope", "[1,2]", "5", "\"text\"", "{", "null", "{\"SoftCurrency\":"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(data->SetData(text), GameData::LoadError);
        EXPECT_EQ(data->GetData(), before);
    }
}

TEST_F(GameDataTest, TheStoredFormKeepsEveryNameInOrder) {
    Fresh();
    const engine::Json j = data->GetData();
    // These names, odd spellings included, are the save format. A renamed member would no longer
    // be found in records already saved, and its value would load as the default.
    const std::vector<std::string> expected = {
        "SaveVersion", "StoryModeProgress", "MatchCount", "MatchEventCount", "MatchRecord", "WinRecord",
        "LostRecord", "IsDoneTutorialBattle", "SoftCurrency", "EventCurrency", "PlayerName", "CharacterProgress",
        "LastSelectFighters", "AdsUnlockProgress", "BoosterNum", "hasShowFreeBooster", "BossEventProgress",
        "BossEventRewardCount", "HeroesPackProgress", "EventSeasonCandyReward", "EventSeasonAdsReward",
        "hasShowTutorialBattlePass", "numberAdsGetToken", "IsUpdateNextStage", "TournamentCurStage",
        "TournamentCharStage1", "TournamentCharStage2", "TournamentCharStage3", "TournamentTrophyNum",
        "TournamentBoxNum", "CurrentGameMode", "ModeDifficult", "SoundVolumeStatus", "MusicVolumeStatus",
        "VibrationStatus", "IsShowRate", "IsShowRateAgain", "IsBuyRemoveAdsOffer2", "RemoveAdsProgress",
        "PurchaseData", "listIsActivePack", "listAdsPack", "indexPackCurrent", "hasShowNotifyTournament",
        "listIsActiveDailyPack", "listAdsDailyPack", "listAdsCashOffer", "listHasFirstClaimCashPack", "numberWin",
        "hasShowTutorialMainMenuMerge", "indexCurrentBossEvent", "indexSkinCurrentBossEvent",
        "listUnlockHeroForMerge", "listPriceSpendUnlockHeroForMerge", "listPriceSpendUnlockHeroBForMerge",
        "listHasShowIconNew", "listAmountSpendToUsePackMerge", "useUnlockAllCharacter", "indexSkinBossPre",
        "indexSkinBossNext", "levelBossPre", "levelBossNext", "dateStartSetShowUltimateFusionPack",
        "hasUnlockAllFighterFusion", "numberAdsUnlockUltimatefusionPack", "dateFirstShowUltimateFusionPack",
        "hasShowSegmentAdsIs", "numberStartShowAdsInter", "listLevelShowTryHeroNewPopup",
        "listSpendEventChirstmasEndless", "indexLevelInserBossPre", "indexLevelBoss", "hasSetBossBigStart",
        "dateStartTournament", "dateEndTournament", "numberPlayTournament", "hasUnlockTournament",
        "battlePassNewVipHasClaim", "battlePassNewFreeHasClaim", "hasUseVipBattlePassNew", "numberAdsUnlockVip",
        "listIndexCharacterChangeReward", "nodeCurrent"};
    // Adding a stored field means extending the list and raising this count together.
    ASSERT_EQ(expected.size(), 83u);
    EXPECT_EQ(Keys(j), expected);
    EXPECT_EQ(Keys(j["CharacterProgress"][0]),
              (std::vector<std::string>{"_Id", "_IsUnlock", "_numberShowInMain", "_isTry", "_CurrentSkin", "_StatusSkin",
                                        "_IsFree"}));
    EXPECT_EQ(Keys(j["RemoveAdsProgress"][0]),
              (std::vector<std::string>{"OfferName", "CurNumToActive", "TotalNumToActive", "IsActive", "Priority",
                                        "NumLeftToDeactive"}));
    // A dictionary is stored as two parallel lists, one of keys and one of values, matched by
    // position.
    EXPECT_EQ(Keys(j["AdsUnlockProgress"]), (std::vector<std::string>{"_keys", "_values"}));
    // Enumerations are their numbers.
    data->SetCurrentGameMode(GameMode::EVENT);
    data->SetDifficulty(GameMode::SURVIVAL, GameDifficult::HARD);
    // EVENT is stored as 4. SURVIVAL is index 2 and HARD is 2, which gives [0,0,2,0,0].
    // Renumbering either enumeration would change the meaning of saved records.
    EXPECT_EQ(data->GetData()["CurrentGameMode"], 4);
    EXPECT_EQ(data->GetData()["ModeDifficult"], engine::Json::parse("[0,0,2,0,0]"));
}

TEST_F(GameDataTest, ARecordRoundTripsThroughTheSaveFileIntoAFreshEngine) {
    Fresh();
    // Registration comes first, because Save below works through the manager and has to reach this
    // record.
    data->RegisterSaveData();
    // Touch every area so that no field stays at its default.
    data->SetStoryModeProgress(16);
    data->AddMatchCount(GameMode::VERSUS);
    data->WinBattle(GameMode::EVENT);
    data->LoseBattle(GameMode::TOURNAMENT);
    data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
    data->AddSoftCurrency(1234, "test");
    data->AddEventCurrency(35, "test");
    // The quotes need escaping in JSON and the last character takes two bytes in UTF-8, so the
    // name tests both on the way through the file.
    data->SetPlayerName("Ana \"the\" Ace \xc3\xa9");
    data->UnlockFighter(5, 2, "Use Cash", true);
    data->SetIsTryHeroNew(2, true);
    data->SetLastSelectFighter({5});
    data->AddAdsUnlockFighterProgress(3, 0, "test", false);
    data->GainBooster(BoosterType::CASH_DROP, 999999);
    data->GainBooster(BoosterType::HP, 3);
    data->SetHasShowFreeBooster(true);
    data->IsShowBossEventPopup();
    data->SetBossEventProgress();
    data->SetBossEventRewardCount();
    data->SetHeroesPackProgress();
    data->SetEventSeasonReward(EventGroupType::Ads, 2);
    data->SetHasShowTutorialBattlePass(true);
    data->SetNumberAdsGetToken(4);
    data->ResetTournamentStage();
    // 0.25 and 0.125 are exact in binary, 0.1 and 0.2 are not. The second entry therefore shows
    // whether floats survive being written as text and read back.
    data->SetTournamentCharList(0, {Tci(true, 5, 2, 0.25f, 0.125f), Tci(false, 2, 1, 0.1f, 0.2f)});
    data->SetTournamentCharStatus(true);
    data->SetUpdateNextStage(false);
    data->SetTournamentTrophyNum();
    data->SetTournamentBoxNum();
    data->SetCurrentGameMode(GameMode::TRAINING);
    data->SetDifficulty(GameMode::EVENT, GameDifficult::MEDIUM);
    // Sound, music and vibration start on, so off is the value that differs from a new record.
    data->SetSoundStatus(false);
    data->SetMusicStatus(false);
    data->SetVibrationStatus(false);
    data->SetShowRate(true);
    // Five adverts activate this offer, which is how IsBuyRemoveAdsOffer2 leaves its default.
    for (int i = 0; i < 5; ++i) data->SetRemoveAdsOfferProrgess("RemoveAdsOffer2");
    data->PurchasePackage("pack_a");
    data->ActivePack(1);
    data->SetProgressAdsPack(2, 3);
    data->SetIndexPackCurrent(2);
    data->SetHasShowNotifyTournament(false);
    data->ActiveDailyPack(3);
    data->SetProgressAdsDailyPack(0, 1);
    data->SetProgressAdsCashOffer(2, 2);
    data->SetHasFirstClaimCashPack(1, true);
    data->SetNumberWin(9);
    data->SetHasShowTutorialMainMenuMerge(true);
    data->SetIndexCurrentBossEvent(27);
    data->SetIndexSkinCurrentBossEvent(1);
    data->SetPriceSpendUnlockHeroForMerge(1, 40);
    data->SetPriceSpendUnlockHeroBForMerge(1, 4, 20);
    data->SetCharacterHasShowNewIcon(5, true);
    data->AddAmountSpendToUsePackMerge(1);
    data->SetUseUnlockAllCharacter(true);
    data->SetIndexSkinBossPre(1);
    data->SetIndexSkinBossNext(2);
    data->SetLevelBossPre(16);
    data->SetLevelBossNext(26);
    data->SetDateStartSetShowUltimateFusionPack(360);
    data->SetHasUnlockAllFighterFusion(true);
    data->SetNumberAdsUnlockUltimateFusionPack(2);
    data->SetDateFirstShowUltimateFusionPack(361);
    data->SetHasShowSegmentAdsIs(true);
    data->SetNumberStartShowAdsInter(3);
    data->SetHasShowTryHeroNewPopup(12);
    data->SetSpendChristmasEndless(1, 40);
    data->SetIndexLevelInsertBossPre(16);
    data->SetIndexLevelBoss(3);
    data->ResetDateStartTournament();
    data->SetNumberPlayTournament(2);
    data->SetHasUnlockTournament(true);
    data->SetClaimRewardVipBattlePassNew(1);
    data->SetClaimRewardFreeBattlePassNew(0);
    data->SetHasUseVipBattlePassNew(true);
    data->SetNumberAdsUnlockVip(7);
    data->SetListIndexCharacterChangeReward(4);
    // This reads like a query and its answer is dropped; it stands here for what it changes in the
    // record.
    data->HasUnlockNewNode();
    ASSERT_TRUE(data->DataChanged());
    // A successful save clears the changed flag. The assert stops the test on failure, since the
    // load below would have nothing to read.
    ASSERT_TRUE(KivFramework::SaveGameManager::I()->Save(true, true, true));
    EXPECT_FALSE(data->DataChanged());
    const engine::Json saved = data->GetData();
    // Every field but the version and the two older totals (which nothing writes any more) differs
    // from a new record, so the comparison below covers them all.
    const engine::Json fresh = engine::ToJson(GameData::SaveGameData());
    std::vector<std::string> unchanged;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (fresh.at(it.key()) == it.value()) unchanged.push_back(it.key());
    // A field added to the record but not changed above appears in this list and fails the test.
    // Give it a call in the block above instead of adding its name here.
    EXPECT_EQ(unchanged, (std::vector<std::string>{"SaveVersion", "MatchCount", "MatchEventCount"}));

    // Stands in for a restart. The old record must not be used after this point, which is why its
    // content was copied into saved beforehand.
    engine::Engine::Reset();
    GameData* loaded = NewGameData();
    loaded->RegisterSaveData();
    KivFramework::SaveGameManager::I()->Load(true, true, true);
    // Comparing the whole stored form checks each member at once, including those without a getter
    // in this test.
    EXPECT_EQ(loaded->GetData(), saved);
    EXPECT_EQ(GameData::I(), loaded);
    EXPECT_TRUE(GameData::IsDataLoaded);
    // The load itself marks the record, so the brought-up-to-date record is written next time.
    EXPECT_TRUE(loaded->DataChanged());
}
