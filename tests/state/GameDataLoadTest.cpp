// Loading the stored record: a first run, the load steps against the tables, a save of the earlier
// version, and the prices and card pairs as the tables change.
#include "tests/state/GameDataFixture.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Tci = TournamentCharInfo;

}  // namespace

// Compares a first-run load field by field with what the fixture's small tables imply, so most
// expected sizes and values here trace back to a row built in SetUp. Changing a fixture row
// therefore means changing the matching expectation.
TEST_F(GameDataTest, AFirstRunIsANewRecordBroughtUpToTheTables) {
    // The counter has to subscribe before SetData, because it sees only raises made while it lives
    // and the unlocks happen during the load itself. Its destructor removes the handler from the
    // static event, so nothing is left subscribed for later tests.
    EventCounter unlocked(GameData::EventOnCharacterUnlocked);
    data->SetData("");
    const auto& r = R();

    EXPECT_TRUE(IsGeneratedName(r.PlayerName)) << r.PlayerName;
    // Every fighter has an entry in table order; the ones priced ZENIE 0 are owned free in skin 0.
    ASSERT_EQ(r.CharacterProgress.size(), 6u);
    // SetUp adds the fighters as 1 to 6 in that order, so the entry at index i must carry id i +
    // 1.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.CharacterProgress[i].Id(), static_cast<int>(i) + 1);
    // These two are the rows with a ZENIE price of 0. Fighter 4 is also a fused hero, which shows
    // that being fused does not keep a free fighter from being owned.
    for (int id : {1, 4}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(data->IsUnlockedFighter(id));
        EXPECT_TRUE(data->IsCharacterFree(id));
        EXPECT_EQ(data->GetCharacterSkin(id), 0);
        EXPECT_TRUE((*data->GetListStatusSkin(id))[0]);
    }
    // The owned set must stop at the free rows: 2 costs 500 ZENIE, and 3, 5 and 6 have prices in
    // the advert currencies.
    for (int id : {2, 3, 5, 6}) EXPECT_FALSE(data->IsUnlockedFighter(id)) << id;
    // One raise each for fighters 1 and 4; a third would mean a fighter was announced twice or
    // unlocked by mistake.
    EXPECT_EQ(unlocked.count, 2);
    // Index 4 is fighter 5, whose table row has three skins. Its skin list is sized even though
    // the fighter is still locked.
    EXPECT_EQ(r.CharacterProgress[4].StatusSkin().size(), 3u);

    // The value -1 stands for no selection yet. It differs from a stored but empty list, which the
    // repair cases below expect to become fighter 1.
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
    // Both season lists take their length from the three season rows.
    EXPECT_EQ(r.EventSeasonCandyReward, std::vector<bool>(3, false));
    EXPECT_EQ(r.EventSeasonAdsReward, std::vector<bool>(3, false));

    ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
    // The number given to the constructor is the total the offer needs: 3 for the first, 5 for the
    // second. Progress starts at nothing.
    EXPECT_EQ(r.RemoveAdsProgress[0], GameData::RemoveAdsOfferProgress("RemoveAdsOffer1", 3));
    EXPECT_EQ(r.RemoveAdsProgress[1], GameData::RemoveAdsOfferProgress("RemoveAdsOffer2", 5));
    // No table installed by the fixture sets the lengths of these pack lists, so they are written
    // as plain numbers and do not move when a fixture row is added.
    EXPECT_EQ(r.listIsActivePack.size(), 5u);
    EXPECT_EQ(r.listAdsPack.size(), 5u);
    EXPECT_EQ(r.listIsActiveDailyPack.size(), 4u);
    EXPECT_EQ(r.listAdsDailyPack.size(), 4u);
    EXPECT_EQ(r.listAdsCashOffer.size(), 3u);
    EXPECT_EQ(r.listHasFirstClaimCashPack.size(), 3u);

    EXPECT_EQ(data->LenghtListHeroForMerge(), 6);
    // MakeCards gives rows 0 and 3 an unlock amount of 0, and just those two start unlocked.
    EXPECT_EQ(r.listUnlockHeroForMerge, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(r.listPriceSpendUnlockHeroForMerge, std::vector<int>(6, 0));
    // The pair payments form a flat square, one slot per card and partner: 6 * 6 = 36.
    EXPECT_EQ(r.listPriceSpendUnlockHeroBForMerge, std::vector<int>(36, 0));
    // The first five marks start set whatever the table holds, so with six cards the last one is
    // false.
    EXPECT_EQ(r.listHasShowIconNew, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(r.listAmountSpendToUsePackMerge, std::vector<int>(2, 0));
    // Unspent items start at -1 here, unlike the spend lists above, which start at 0.
    EXPECT_EQ(r.listSpendEventChirstmasEndless, std::vector<int>(3, -1));
    EXPECT_EQ(r.battlePassNewFreeHasClaim, std::vector<bool>(4, false));
    EXPECT_EQ(r.battlePassNewVipHasClaim, std::vector<bool>(4, false));

    EXPECT_TRUE(r.hasSetBossBigStart);
    // The value 2 is the fixture's indexSortBossStart, taken over by the load together with the
    // flag above.
    EXPECT_EQ(r.indexLevelBoss, 2);
    EXPECT_EQ(r.SaveVersion, 105);
    // A load leaves the record marked without any setter being called. This is why Fresh() clears
    // the flag before handing the record to a test.
    EXPECT_TRUE(data->DataChanged());
    // SetData alone does not raise this flag; OnAllDataLoaded does. It is static, so the check
    // depends on SetUp having reset it.
    EXPECT_FALSE(GameData::IsDataLoaded);
    data->OnAllDataLoaded();
    EXPECT_TRUE(GameData::IsDataLoaded);
}

// Each case loads a few stored members and checks the fields they affect. All cases share one
// component, so the ones about absent members also depend on a load replacing the whole record
// instead of keeping values from the case before.
TEST_F(GameDataTest, TheLoadStepsRepairAndSizeStoredArrays) {
    struct Case {
        const char* what;
        // Written without the outer braces, which LoadMembers adds.
        std::string members;
        // The lambdas take auto&, which deduces a const record here, so a check can read the
        // record but not alter it.
        std::function<void(const GameData::SaveGameData&)> check;
    };
    // In the first case [7,8,9] is short of five slots, so slot 0 is overwritten with MatchCount 3
    // and slot 4 with MatchEventCount 4, while 8 and 9 stay and slot 3 becomes 0: [3,8,9,0,4]. A
    // list that already has five entries ignores MatchCount.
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
             // Seven wins are cut to the first five, and the single loss gains four zeros behind
             // it.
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
             // Seven entries against five and four against three rows both survive. Season claims
             // behave differently and are cut to their table, so the two kinds of list must not
             // share one resize rule.
             EXPECT_EQ(r.listAdsPack.size(), 7u);
             EXPECT_EQ(r.listSpendEventChirstmasEndless, (std::vector<int>{5, 5, 5, 5}));
         }},
        {"a short bracket gains fresh slots", R"("TournamentCharStage2":[{"Id":4,"SkinId":1,"Status":1}])",
         [](auto& r) {
             // The size is asserted before indexing, since reading past the end would be
             // undefined. A failed ASSERT leaves only this lambda, so the loop still goes on to
             // the next case.
             ASSERT_EQ(r.TournamentCharStage2.size(), 4u);
             EXPECT_EQ(r.TournamentCharStage2[0].Id, 4);
             EXPECT_EQ(r.TournamentCharStage2[0].Status, TournamentCharStatus::WIN);
             EXPECT_EQ(r.TournamentCharStage2[3], Tci());
         }},
        {"a stored offer keeps its progress and the missing one is added",
         R"("RemoveAdsProgress":[{"OfferName":"RemoveAdsOffer2","CurNumToActive":2,"TotalNumToActive":5}])",
         [](auto& r) {
             // The stored offer stays first and the missing one is appended, which reverses the
             // first-run order. Code that needs a given offer has to look it up by name, not by
             // index.
             ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
             EXPECT_EQ(r.RemoveAdsProgress[0].OfferName, "RemoveAdsOffer2");
             EXPECT_EQ(r.RemoveAdsProgress[0].CurNumToActive, 2);
             EXPECT_EQ(r.RemoveAdsProgress[1].OfferName, "RemoveAdsOffer1");
         }},
        {"the boss start applies once", R"("hasSetBossBigStart":true,"indexLevelBoss":3)",
         [](auto& r) { EXPECT_EQ(r.indexLevelBoss, 3); }},
        {"an older version is brought to the current one", R"("SaveVersion":104,"PlayerName":"Kim")",
         [](auto& r) {
             // The version moves from 104 to 105 while the stored name survives, so the upgrade
             // does not generate a new one.
             EXPECT_EQ(r.SaveVersion, 105);
             EXPECT_EQ(r.PlayerName, "Kim");
         }},
        {"the new-mark flags are not reset once they cover the cards",
         R"("listHasShowIconNew":[false,false,false,false,false,false])",
         [](auto& r) { EXPECT_EQ(r.listHasShowIconNew, std::vector<bool>(6, false)); }},
        {"dictionaries pair their arrays to the shorter",
         R"("AdsUnlockProgress":{"_keys":[3,5],"_values":[2]},"PurchaseData":{"_keys":["a","b"],"_values":[1,2]})",
         [](auto& r) {
             // Two keys against one value leave a single pair, 3 to 2, and key 5 is dropped.
             ASSERT_EQ(r.AdsUnlockProgress.size(), 1u);
             EXPECT_EQ(*r.AdsUnlockProgress.Find(3), 2);
             EXPECT_EQ(*r.PurchaseData.Find("b"), 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous load left the flag set, so without this reset the check at the end of the
        // loop would prove nothing.
        data->SetDataChanged(false);
        ASSERT_NO_THROW(LoadMembers(c.members));
        c.check(R());
        // Expected of every case, including those whose stored field is left as it was.
        EXPECT_TRUE(data->DataChanged());
    }
}

TEST_F(GameDataTest, ASaveOfTheEarlierVersionLoadsWithTheLaterFieldsAtTheirDefaults) {
    // The earlier version's save (also a seed of the load's fuzz corpus): no per-mode counters yet,
    // fewer boosters and packs, no cards, battle pass, Christmas chain, tournament dates or boss start.
    std::ifstream in(std::string(FUSECLASH_SOURCE_DIR) + "/fuzz/corpus/gamedata_setdata/version_104");
    // A file that did not open would read as no text, and the failures below would then point at
    // the load instead of the path.
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream buffer iterators also keep whitespace as stored.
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
    // Fighter 7 has no table row, yet a single selection is kept as it is.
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
    // Both flags stay false although story progress is 9. An array with just one entry would have
    // had its second flag padded to true.
    EXPECT_EQ(r.IsDoneTutorialBattle, std::vector<bool>(2, false));
    EXPECT_EQ(r.BoosterNum, (std::vector<int>{2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.EventSeasonCandyReward, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.listIsActivePack, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(r.listAdsPack, (std::vector<int>{0, 2, 0, 0, 0}));
    ASSERT_EQ(r.RemoveAdsProgress.size(), 2u);
    EXPECT_EQ(r.RemoveAdsProgress[0].CurNumToActive, 1);
    // The offer added by the load starts without progress, next to the stored one that keeps its
    // 1.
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
    // A separate component, so that nothing held by the first one can hide a member lost in
    // writing.
    GameData* again = NewGameData();
    again->SetData(engine::DumpJson(written));
    // The second load runs the same steps over a record already brought up to date, so equality
    // also shows that they change nothing more.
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
    // Bought rather than free, so the advert price in the table does not take it away.
    EXPECT_TRUE(data->IsUnlockedFighter(3));
    EXPECT_TRUE(data->IsUnlockedFighter(1));
    EXPECT_TRUE(data->IsCharacterFree(1));
    // Index 2 is the third stored entry, fighter 1, not the fighter with id 2.
    EXPECT_EQ(R().CharacterProgress[2].CurrentSkin, 0);
    // Stored entries keep their places; the missing fighters follow in table order.
    std::vector<int> ids;
    for (const auto& e : R().CharacterProgress) ids.push_back(e.Id());
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4, 5, 6}));
}

TEST_F(GameDataTest, AGrownCardTableMovesPairPaymentsToTheirPairs) {
    cards = MakeCards(4);
    // Assigning the four-row table destroyed the one the config pointed at, so the pointer must be
    // set again before the load reads it.
    ConfigDataManager::configCharacterForMerge = cards.get();
    data->SetData("");
    // Both payments stay below the partner price of 50, and they sit in different rows so that a
    // wrong row width would show.
    data->SetPriceSpendUnlockHeroBForMerge(2, 3, 30);
    data->SetPriceSpendUnlockHeroBForMerge(3, 1, 20);
    // Clearing this mark gives the second load something to set again.
    data->SetCharacterHasShowNewIcon(0, false);
    data->SetUnlockHeroForMerge(1, true);
    // Written while the four-row table is still installed, so the stored pair list is four wide.
    const std::string stored = engine::DumpJson(data->GetData());
    EXPECT_EQ(R().listPriceSpendUnlockHeroBForMerge[2 * 4 + 3], 30);

    cards = MakeCards(6);
    ConfigDataManager::configCharacterForMerge = cards.get();
    GameData* again = NewGameData();
    again->SetData(stored);
    // Read from the second component; R() would return the record of the first.
    const auto& r = again->Record();
    ASSERT_EQ(r.listPriceSpendUnlockHeroBForMerge.size(), 36u);
    EXPECT_EQ(again->GetPriceSpendUnlockHeroBForMerge(2, 3), 30);
    EXPECT_EQ(again->GetPriceSpendUnlockHeroBForMerge(3, 1), 20);
    // The payment moves from slot 11 to slot 15. Padding alone would leave it at 11, which a width
    // of six reads as card 1 with partner 5.
    EXPECT_EQ(r.listPriceSpendUnlockHeroBForMerge[2 * 6 + 3], 30);
    // The sum of 30 and 20 shows that nothing was lost and no copy was left in an old slot.
    int total = 0;
    for (int v : r.listPriceSpendUnlockHeroBForMerge) total += v;
    EXPECT_EQ(total, 50);
    // The cards gain two rows, and the first five new marks are set again.
    EXPECT_EQ(r.listUnlockHeroForMerge, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(r.listPriceSpendUnlockHeroForMerge.size(), 6u);
    EXPECT_EQ(r.listHasShowIconNew, (std::vector<bool>{true, true, true, true, true, false}));
}

// Seven entries give no whole row width, so there are no pairs to move and the values keep their
// places while zeros fill the list up to 36.
TEST_F(GameDataTest, APairListThatIsNoSquareIsOnlyPadded) {
    LoadMembers(R"("listPriceSpendUnlockHeroBForMerge":[1,2,3,4,5,6,7])");
    const auto& pairs = R().listPriceSpendUnlockHeroBForMerge;
    ASSERT_EQ(pairs.size(), 36u);
    // Eight entries cover the seven stored values and the first slot of padding.
    EXPECT_EQ(std::vector<int>(pairs.begin(), pairs.begin() + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
}
