// The stored record: a first run, the load steps against the tables, malformed text, the stored form
// and a round trip through the save file.
#include "tests/state/GameDataFixture.h"

#include "engine/core/Engine.h"
#include "foundation/SaveGameManager.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Tci = TournamentCharInfo;

std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// "PLAYER0" and three digits, the first not 0 (std::regex would cost this file most of its build).
bool IsGeneratedName(const std::string& name) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return name.size() == 10 && name.compare(0, 7, "PLAYER0") == 0 && name[7] != '0' && digit(name[7]) &&
           digit(name[8]) && digit(name[9]);
}

}  // namespace

TEST_F(GameDataTest, AFirstRunIsANewRecordBroughtUpToTheTables) {
    EventCounter unlocked(GameData::EventOnCharacterUnlocked);
    data->SetData("");
    const auto& r = R();

    EXPECT_TRUE(IsGeneratedName(r.PlayerName)) << r.PlayerName;
    // Every fighter has an entry in table order; the ones priced ZENIE 0 are owned free in skin 0.
    ASSERT_EQ(r.CharacterProgress.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.CharacterProgress[i].Id(), static_cast<int>(i) + 1);
    for (int id : {1, 4}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(data->IsUnlockedFighter(id));
        EXPECT_TRUE(data->IsCharacterFree(id));
        EXPECT_EQ(data->GetCharacterSkin(id), 0);
        EXPECT_TRUE((*data->GetListStatusSkin(id))[0]);
    }
    for (int id : {2, 3, 5, 6}) EXPECT_FALSE(data->IsUnlockedFighter(id)) << id;
    EXPECT_EQ(unlocked.count, 2);
    EXPECT_EQ(r.CharacterProgress[4].StatusSkin().size(), 3u);

    EXPECT_EQ(r.LastSelectFighters, std::vector<int>{-1});
    EXPECT_EQ(r.MatchRecord, std::vector<int>(5, 0));
    EXPECT_EQ(r.WinRecord, std::vector<int>(5, 0));
    EXPECT_EQ(r.LostRecord, std::vector<int>(5, 0));
    EXPECT_EQ(r.IsDoneTutorialBattle, std::vector<bool>(2, false));
    EXPECT_EQ(r.BoosterNum, std::vector<int>(7, 0));
    EXPECT_EQ(r.ModeDifficult, std::vector<GameDifficult>(5, GameDifficult::EASY));
    EXPECT_EQ(r.TournamentCharStage1, std::vector<Tci>(8));
    EXPECT_EQ(r.TournamentCharStage2, std::vector<Tci>(4));
    EXPECT_EQ(r.TournamentCharStage3, std::vector<Tci>(2));
    EXPECT_EQ(r.EventSeasonCandyReward, std::vector<bool>(3, false));
    EXPECT_EQ(r.EventSeasonAdsReward, std::vector<bool>(3, false));

    ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
    EXPECT_EQ(r.RemoveAdsProgress[0], GameData::RemoveAdsOfferProgress("RemoveAdsOffer1", 3));
    EXPECT_EQ(r.RemoveAdsProgress[1], GameData::RemoveAdsOfferProgress("RemoveAdsOffer2", 5));
    EXPECT_EQ(r.listIsActivePack.size(), 5u);
    EXPECT_EQ(r.listAdsPack.size(), 5u);
    EXPECT_EQ(r.listIsActiveDailyPack.size(), 4u);
    EXPECT_EQ(r.listAdsDailyPack.size(), 4u);
    EXPECT_EQ(r.listAdsCashOffer.size(), 3u);
    EXPECT_EQ(r.listHasFirstClaimCashPack.size(), 3u);

    EXPECT_EQ(data->LenghtListHeroForMerge(), 6);
    EXPECT_EQ(r.listUnlockHeroForMerge, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(r.listPriceSpendUnlockHeroForMerge, std::vector<int>(6, 0));
    EXPECT_EQ(r.listPriceSpendUnlockHeroBForMerge, std::vector<int>(36, 0));
    EXPECT_EQ(r.listHasShowIconNew, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(r.listAmountSpendToUsePackMerge, std::vector<int>(2, 0));
    EXPECT_EQ(r.listSpendEventChirstmasEndless, std::vector<int>(3, -1));
    EXPECT_EQ(r.battlePassNewFreeHasClaim, std::vector<bool>(4, false));
    EXPECT_EQ(r.battlePassNewVipHasClaim, std::vector<bool>(4, false));

    EXPECT_TRUE(r.hasSetBossBigStart);
    EXPECT_EQ(r.indexLevelBoss, 2);
    EXPECT_EQ(r.SaveVersion, 105);
    EXPECT_TRUE(data->DataChanged());
    EXPECT_FALSE(GameData::IsDataLoaded);
    data->OnAllDataLoaded();
    EXPECT_TRUE(GameData::IsDataLoaded);
}

TEST_F(GameDataTest, TheLoadStepsRepairAndSizeStoredArrays) {
    struct Case {
        const char* what;
        std::string members;
        std::function<void(const GameData::SaveGameData&)> check;
    };
    const std::vector<Case> cases = {
        {"a short match record keeps its middle and takes the older totals",
         R"("MatchCount":3,"MatchEventCount":4,"MatchRecord":[7,8,9])",
         [](auto& r) { EXPECT_EQ(r.MatchRecord, (std::vector<int>{3, 8, 9, 0, 4})); }},
        {"an absent match record is rebuilt from the older totals", R"("MatchCount":3,"MatchEventCount":4)",
         [](auto& r) { EXPECT_EQ(r.MatchRecord, (std::vector<int>{3, 0, 0, 0, 4})); }},
        {"a full match record is left alone", R"("MatchCount":3,"MatchRecord":[1,2,3,4,5])",
         [](auto& r) { EXPECT_EQ(r.MatchRecord, (std::vector<int>{1, 2, 3, 4, 5})); }},
        {"a long win record is cut and a short loss record padded", R"("WinRecord":[1,2,3,4,5,6,7],"LostRecord":[9])",
         [](auto& r) {
             EXPECT_EQ(r.WinRecord, (std::vector<int>{1, 2, 3, 4, 5}));
             EXPECT_EQ(r.LostRecord, (std::vector<int>{9, 0, 0, 0, 0}));
         }},
        {"two selections become fighter 1", R"("LastSelectFighters":[-3,7])",
         [](auto& r) { EXPECT_EQ(r.LastSelectFighters, std::vector<int>{1}); }},
        {"an empty selection becomes fighter 1", R"("LastSelectFighters":[])",
         [](auto& r) { EXPECT_EQ(r.LastSelectFighters, std::vector<int>{1}); }},
        {"an absent selection is none yet", R"("StoryModeProgress":1)",
         [](auto& r) { EXPECT_EQ(r.LastSelectFighters, std::vector<int>{-1}); }},
        {"a single selection is kept, even none", R"("LastSelectFighters":[-1])",
         [](auto& r) { EXPECT_EQ(r.LastSelectFighters, std::vector<int>{-1}); }},
        {"a short tutorial array is padded done after progress", R"("StoryModeProgress":2,"IsDoneTutorialBattle":[false])",
         [](auto& r) { EXPECT_EQ(r.IsDoneTutorialBattle, (std::vector<bool>{false, true})); }},
        {"a short tutorial array at progress 0 is padded not done", R"("IsDoneTutorialBattle":[true])",
         [](auto& r) { EXPECT_EQ(r.IsDoneTutorialBattle, (std::vector<bool>{true, false})); }},
        {"an absent tutorial array is not done", R"("StoryModeProgress":2)",
         [](auto& r) { EXPECT_EQ(r.IsDoneTutorialBattle, (std::vector<bool>{false, false})); }},
        {"boosters are sized to the kinds", R"("BoosterNum":[4])",
         [](auto& r) { EXPECT_EQ(r.BoosterNum, (std::vector<int>{4, 0, 0, 0, 0, 0, 0})); }},
        {"season claims are cut to the season rows", R"("EventSeasonCandyReward":[true,false,true,true,true])",
         [](auto& r) { EXPECT_EQ(r.EventSeasonCandyReward, (std::vector<bool>{true, false, true})); }},
        {"lists longer than their tables keep their surplus",
         R"("listAdsPack":[1,2,3,4,5,6,7],"listSpendEventChirstmasEndless":[5,5,5,5])",
         [](auto& r) {
             EXPECT_EQ(r.listAdsPack.size(), 7u);
             EXPECT_EQ(r.listSpendEventChirstmasEndless, (std::vector<int>{5, 5, 5, 5}));
         }},
        {"a short bracket gains fresh slots", R"("TournamentCharStage2":[{"Id":4,"SkinId":1,"Status":1}])",
         [](auto& r) {
             ASSERT_EQ(r.TournamentCharStage2.size(), 4u);
             EXPECT_EQ(r.TournamentCharStage2[0].Id, 4);
             EXPECT_EQ(r.TournamentCharStage2[0].Status, TournamentCharStatus::WIN);
             EXPECT_EQ(r.TournamentCharStage2[3], Tci());
         }},
        {"a stored offer keeps its progress and the missing one is added",
         R"("RemoveAdsProgress":[{"OfferName":"RemoveAdsOffer2","CurNumToActive":2,"TotalNumToActive":5}])",
         [](auto& r) {
             ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
             EXPECT_EQ(r.RemoveAdsProgress[0].OfferName, "RemoveAdsOffer2");
             EXPECT_EQ(r.RemoveAdsProgress[0].CurNumToActive, 2);
             EXPECT_EQ(r.RemoveAdsProgress[1].OfferName, "RemoveAdsOffer1");
         }},
        {"the boss start applies once", R"("hasSetBossBigStart":true,"indexLevelBoss":3)",
         [](auto& r) { EXPECT_EQ(r.indexLevelBoss, 3); }},
        {"an older version is brought to the current one", R"("SaveVersion":104,"PlayerName":"Kim")",
         [](auto& r) {
             EXPECT_EQ(r.SaveVersion, 105);
             EXPECT_EQ(r.PlayerName, "Kim");
         }},
        {"the new-mark flags are not reset once they cover the cards",
         R"("listHasShowIconNew":[false,false,false,false,false,false])",
         [](auto& r) { EXPECT_EQ(r.listHasShowIconNew, std::vector<bool>(6, false)); }},
        {"dictionaries pair their arrays to the shorter",
         R"("AdsUnlockProgress":{"_keys":[3,5],"_values":[2]},"PurchaseData":{"_keys":["a","b"],"_values":[1,2]})",
         [](auto& r) {
             ASSERT_EQ(r.AdsUnlockProgress.size(), 1u);
             EXPECT_EQ(*r.AdsUnlockProgress.Find(3), 2);
             EXPECT_EQ(*r.PurchaseData.Find("b"), 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->SetDataChanged(false);
        ASSERT_NO_THROW(LoadMembers(c.members));
        c.check(R());
        EXPECT_TRUE(data->DataChanged());
    }
}

TEST_F(GameDataTest, ASaveOfTheEarlierVersionLoadsWithTheLaterFieldsAtTheirDefaults) {
    // The earlier version's save (also a seed of the load's fuzz corpus): no per-mode counters yet,
    // fewer boosters and packs, no cards, battle pass, Christmas chain, tournament dates or boss start.
    std::ifstream in(std::string(FUSECLASH_SOURCE_DIR) + "/fuzz/corpus/gamedata_setdata/version_104");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NO_THROW(data->SetData(text));
    const auto& r = R();
    EXPECT_EQ(r.SaveVersion, 105);
    EXPECT_TRUE(data->DataChanged());
    // Stored values stay.
    EXPECT_EQ(r.StoryModeProgress, 9);
    EXPECT_EQ(r.SoftCurrency, 2750);
    EXPECT_EQ(r.EventCurrency, 12);
    EXPECT_EQ(r.PlayerName, "PLAYER0512");
    EXPECT_EQ(r.LastSelectFighters, std::vector<int>{7});
    EXPECT_EQ(data->GetAdsUnlockFighterProgress(3), 2);
    EXPECT_TRUE(data->BossEventHasShow(4));
    EXPECT_EQ(data->GetPurchaseTime("starter_pack"), 1);
    EXPECT_EQ(data->GetDifficulty(GameMode::VERSUS), GameDifficult::MEDIUM);
    EXPECT_FALSE(data->GetSoundStatus());
    EXPECT_EQ(data->IndexPackCurrent(), 1);
    // Arrays and lists are brought to the tables; lists only grow.
    EXPECT_EQ(r.MatchRecord, (std::vector<int>{14, 0, 0, 0, 3}));
    EXPECT_EQ(r.WinRecord, std::vector<int>(5, 0));
    EXPECT_EQ(r.IsDoneTutorialBattle, std::vector<bool>(2, false));
    EXPECT_EQ(r.BoosterNum, (std::vector<int>{2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.EventSeasonCandyReward, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.listIsActivePack, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(r.listAdsPack, (std::vector<int>{0, 2, 0, 0, 0}));
    ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
    EXPECT_EQ(r.RemoveAdsProgress[0].CurNumToActive, 1);
    EXPECT_EQ(r.RemoveAdsProgress[1], GameData::RemoveAdsOfferProgress("RemoveAdsOffer2", 5));
    // The stored fighters keep their places (7, which the table no longer has, included); the
    // others follow in table order, the free one owned.
    std::vector<int> ids;
    for (const auto& e : r.CharacterProgress) ids.push_back(e.Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 7, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data->GetCharacterSkin(1), 1);
    EXPECT_TRUE(data->IsUnlockedFighter(4));
    EXPECT_TRUE(data->IsUnlockedFighter(7));
    // The later features start as for a new player.
    EXPECT_EQ(r.listUnlockHeroForMerge, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(r.listHasShowIconNew, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(r.battlePassNewFreeHasClaim, std::vector<bool>(4, false));
    EXPECT_EQ(r.listSpendEventChirstmasEndless, std::vector<int>(3, -1));
    EXPECT_TRUE(r.hasSetBossBigStart);
    EXPECT_EQ(r.indexLevelBoss, 2);
    EXPECT_EQ(r.numberStartShowAdsInter, -1);
    EXPECT_TRUE(r.dateStartTournament.empty());
    // What it writes loads back unchanged.
    const engine::Json written = data->GetData();
    GameData* again = NewGameData();
    again->SetData(engine::DumpJson(written));
    EXPECT_EQ(again->GetData(), written);
}

TEST_F(GameDataTest, FightersFollowTheTablePricesAtLoad) {
    // 2 was owned free but is priced now; 3 was bought; 1 is free but was stored locked.
    LoadMembers(R"("CharacterProgress":[
        {"_Id":2,"_IsUnlock":true,"_IsFree":true,"_CurrentSkin":1,"_StatusSkin":[true,true]},
        {"_Id":3,"_IsUnlock":true,"_IsFree":false,"_StatusSkin":[true]},
        {"_Id":1,"_IsUnlock":false,"_StatusSkin":[false,false,false]}])");
    EXPECT_FALSE(data->IsUnlockedFighter(2));
    EXPECT_FALSE(data->IsCharacterFree(2));
    EXPECT_EQ(*data->GetListStatusSkin(2), (std::vector<bool>{true, true}));  // skins stay
    EXPECT_TRUE(data->IsUnlockedFighter(3));
    EXPECT_TRUE(data->IsUnlockedFighter(1));
    EXPECT_TRUE(data->IsCharacterFree(1));
    EXPECT_EQ(R().CharacterProgress[2].CurrentSkin, 0);
    // Stored entries keep their places; the missing fighters follow in table order.
    std::vector<int> ids;
    for (const auto& e : R().CharacterProgress) ids.push_back(e.Id());
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4, 5, 6}));
}

TEST_F(GameDataTest, AGrownCardTableMovesPairPaymentsToTheirPairs) {
    cards = MakeCards(4);
    ConfigDataManager::configCharacterForMerge = cards.get();
    data->SetData("");
    data->SetPriceSpendUnlockHeroBForMerge(2, 3, 30);
    data->SetPriceSpendUnlockHeroBForMerge(3, 1, 20);
    data->SetCharacterHasShowNewIcon(0, false);
    data->SetUnlockHeroForMerge(1, true);
    const std::string stored = engine::DumpJson(data->GetData());
    EXPECT_EQ(R().listPriceSpendUnlockHeroBForMerge[2 * 4 + 3], 30);

    cards = MakeCards(6);
    ConfigDataManager::configCharacterForMerge = cards.get();
    GameData* again = NewGameData();
    again->SetData(stored);
    const auto& r = again->Record();
    ASSERT_EQ(r.listPriceSpendUnlockHeroBForMerge.size(), 36u);
    EXPECT_EQ(again->GetPriceSpendUnlockHeroBForMerge(2, 3), 30);
    EXPECT_EQ(again->GetPriceSpendUnlockHeroBForMerge(3, 1), 20);
    EXPECT_EQ(r.listPriceSpendUnlockHeroBForMerge[2 * 6 + 3], 30);
    int total = 0;
    for (int v : r.listPriceSpendUnlockHeroBForMerge) total += v;
    EXPECT_EQ(total, 50);
    // The cards gain two rows, and the first five new marks are set again.
    EXPECT_EQ(r.listUnlockHeroForMerge, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(r.listPriceSpendUnlockHeroForMerge.size(), 6u);
    EXPECT_EQ(r.listHasShowIconNew, (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(GameDataTest, APairListThatIsNoSquareIsOnlyPadded) {
    LoadMembers(R"("listPriceSpendUnlockHeroBForMerge":[1,2,3,4,5,6,7])");
    const auto& pairs = R().listPriceSpendUnlockHeroBForMerge;
    ASSERT_EQ(pairs.size(), 36u);
    EXPECT_EQ(std::vector<int>(pairs.begin(), pairs.begin() + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
}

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
    EXPECT_EQ(r.SoftCurrency, 0);
    EXPECT_EQ(r.StoryModeProgress, 7);
    EXPECT_EQ(r.EventCurrency, 0);
    EXPECT_EQ(r.MatchCount, 0);
    EXPECT_TRUE(IsGeneratedName(r.PlayerName));
    EXPECT_EQ(r.CurrentGameMode, GameMode::VERSUS);
    EXPECT_EQ(r.ModeDifficult, (std::vector<GameDifficult>{GameDifficult::EASY, GameDifficult::MEDIUM, GameDifficult::EASY,
                                                            GameDifficult::EASY, GameDifficult::EASY}));
    EXPECT_EQ(r.BoosterNum, std::vector<int>(7, 0));
    EXPECT_EQ(r.TournamentCurStage, -1);
    EXPECT_EQ(r.indexPackCurrent, -1);
    EXPECT_EQ(r.nodeCurrent, 0);
    EXPECT_EQ(r.TournamentCharStage1[0].Id, 5);
    EXPECT_EQ(r.TournamentCharStage1[0].Status, TournamentCharStatus::UNKNOWN);
    EXPECT_EQ(r.TournamentCharStage1[0].PercentHp, 0.f);
    // The first entry of a repeated fighter wins.
    EXPECT_TRUE(data->IsUnlockedFighter(5));
    int fives = 0;
    for (const auto& e : r.CharacterProgress) fives += e.Id() == 5;
    EXPECT_EQ(fives, 1);
    EXPECT_EQ(*r.HeroesPackProgress.Find(1), true);
    EXPECT_EQ(r.HeroesPackProgress.size(), 1u);
    EXPECT_TRUE(r.BossEventProgress.empty());
    EXPECT_FALSE(r.hasShowNotifyTournament);
    EXPECT_TRUE(Log().Contains("SaveGameData", engine::LogLevel::Warning));
    // The unreadable date takes the repair path when read.
    const auto now = KivFramework::Utility::GetCurrentTime();
    EXPECT_LE(std::chrono::abs(data->GetDateStartTournament() - now), std::chrono::seconds(1));
    EXPECT_NE(R().dateStartTournament, "the 31st of never");
}

TEST_F(GameDataTest, TextThatIsNoJsonObjectFailsTheLoadAndKeepsTheRecord) {
    Fresh();
    data->AddSoftCurrency(70, "test");
    const engine::Json before = data->GetData();
    for (const char* text : {"nope", "[1,2]", "5", "\"text\"", "{", "null", "{\"SoftCurrency\":"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(data->SetData(text), GameData::LoadError);
        EXPECT_EQ(data->GetData(), before);
    }
}

TEST_F(GameDataTest, TheStoredFormKeepsEveryNameInOrder) {
    Fresh();
    const engine::Json j = data->GetData();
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
    ASSERT_EQ(expected.size(), 83u);
    EXPECT_EQ(Keys(j), expected);
    EXPECT_EQ(Keys(j["CharacterProgress"][0]),
              (std::vector<std::string>{"_Id", "_IsUnlock", "_numberShowInMain", "_isTry", "_CurrentSkin", "_StatusSkin",
                                        "_IsFree"}));
    EXPECT_EQ(Keys(j["RemoveAdsProgress"][0]),
              (std::vector<std::string>{"OfferName", "CurNumToActive", "TotalNumToActive", "IsActive", "Priority",
                                        "NumLeftToDeactive"}));
    EXPECT_EQ(Keys(j["AdsUnlockProgress"]), (std::vector<std::string>{"_keys", "_values"}));
    // Enumerations are their numbers.
    data->SetCurrentGameMode(GameMode::EVENT);
    data->SetDifficulty(GameMode::SURVIVAL, GameDifficult::HARD);
    EXPECT_EQ(data->GetData()["CurrentGameMode"], 4);
    EXPECT_EQ(data->GetData()["ModeDifficult"], engine::Json::parse("[0,0,2,0,0]"));
}

TEST_F(GameDataTest, ARecordRoundTripsThroughTheSaveFileIntoAFreshEngine) {
    Fresh();
    data->RegisterSaveData();
    // Touch every area so that no field stays at its default.
    data->SetStoryModeProgress(16);
    data->AddMatchCount(GameMode::VERSUS);
    data->WinBattle(GameMode::EVENT);
    data->LoseBattle(GameMode::TOURNAMENT);
    data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
    data->AddSoftCurrency(1234, "test");
    data->AddEventCurrency(35, "test");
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
    data->SetTournamentCharList(0, {Tci(true, 5, 2, 0.25f, 0.125f), Tci(false, 2, 1, 0.1f, 0.2f)});
    data->SetTournamentCharStatus(true);
    data->SetUpdateNextStage(false);
    data->SetTournamentTrophyNum();
    data->SetTournamentBoxNum();
    data->SetCurrentGameMode(GameMode::TRAINING);
    data->SetDifficulty(GameMode::EVENT, GameDifficult::MEDIUM);
    data->SetSoundStatus(false);
    data->SetMusicStatus(false);
    data->SetVibrationStatus(false);
    data->SetShowRate(true);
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
    data->HasUnlockNewNode();
    ASSERT_TRUE(data->DataChanged());
    ASSERT_TRUE(KivFramework::SaveGameManager::I()->Save(true, true, true));
    EXPECT_FALSE(data->DataChanged());
    const engine::Json saved = data->GetData();
    // Every field but the version and the two older totals (which nothing writes any more) differs
    // from a new record, so the comparison below covers them all.
    const engine::Json fresh = engine::ToJson(GameData::SaveGameData());
    std::vector<std::string> unchanged;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (fresh.at(it.key()) == it.value()) unchanged.push_back(it.key());
    EXPECT_EQ(unchanged, (std::vector<std::string>{"SaveVersion", "MatchCount", "MatchEventCount"}));

    engine::Engine::Reset();
    GameData* loaded = NewGameData();
    loaded->RegisterSaveData();
    KivFramework::SaveGameManager::I()->Load(true, true, true);
    EXPECT_EQ(loaded->GetData(), saved);
    EXPECT_EQ(GameData::I(), loaded);
    EXPECT_TRUE(GameData::IsDataLoaded);
    // The load itself marks the record, so the brought-up-to-date record is written next time.
    EXPECT_TRUE(loaded->DataChanged());
}
