// The reward list: like rewards merged, everything granted once when it opens, the close sequence.
#include "menus/RewardItem.h"
#include "menus/RewardPopup.h"
#include "tests/e2e/MatchScreensFixture.h"

namespace match {
namespace {

using List = RewardPopup::RewardList;

// Boots the game before each test and keeps its save data at hand, so that tests can compare
// balances before and after a popup opens.
class RewardPopupTest : public MatchScreensTest {
protected:
    void SetUp() override {
        MatchScreensTest::SetUp();
        Boot();
        data = GameData::I();
    }
    // The list is passed as a shared pointer, so the test can read back what the popup did to it.
    // The callback is optional and runs after the popup has closed.
    RewardPopup* Open(std::shared_ptr<List> list, std::function<void()> done = nullptr) {
        return CanvasManager::PushAs<RewardPopup>(RewardPopup::kIdentifier,
                                                  {list, std::string("test"), std::string("here"), done, false});
    }
    GameData* data = nullptr;
};

TEST_F(RewardPopupTest, LikeRewardsMergeInFirstSeenOrderAndAreGrantedOnceWhenItOpens) {
    // Balances are read before opening and checked as differences, so the amounts a fresh save
    // starts with don't matter.
    const int cash = data->GetSoftCurrency(), hp = data->GetBoosterNum(BoosterType::HP);
    const int tokens = data->GetEventCurrency();
    auto list = std::make_shared<List>(List{{RewardType::ZENIE, 50, ""},
                                            {RewardType::HPBOOST, 1, ""},
                                            {RewardType::ZENIE, 30, ""},
                                            {RewardType::CHARACTER, 12, ""},
                                            {RewardType::CHARACTER, 14, ""},
                                            {RewardType::EVENT, 1, ""},
                                            {RewardType::EVENT, 2, ""},
                                            {RewardType::CUSTOM, 0, ""},
                                            {RewardType::CUSTOM, 0, ""}});
    RewardPopup* popup = Open(list);
    ASSERT_NE(popup, nullptr);
    // Granted before Continue.
    EXPECT_EQ(data->GetSoftCurrency(), cash + 80);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), hp + 1);
    EXPECT_EQ(data->GetEventCurrency(), tokens + 3);
    EXPECT_TRUE(data->IsUnlockedFighter(12));
    EXPECT_TRUE(data->IsUnlockedFighter(14));
    // The caller's list reads back merged, one cell per entry in that order.
    struct Cell {
        RewardType type;
        int amount;
    };
    // Nine entries become seven: the cash adds up to 50 + 30 = 80 and the event tokens to 1 + 2 =
    // 3, each at the place of its first entry. A character's amount is the hero's id, so 12 and 14
    // must not be added, and custom rewards stay apart even when equal.
    const std::vector<Cell> expected{{RewardType::ZENIE, 80}, {RewardType::HPBOOST, 1}, {RewardType::CHARACTER, 12},
                                     {RewardType::CHARACTER, 14}, {RewardType::EVENT, 3}, {RewardType::CUSTOM, 0},
                                     {RewardType::CUSTOM, 0}};
    // Both sizes are asserted first because the loop indexes the list and the cells by the
    // expected count.
    ASSERT_EQ(list->size(), expected.size());
    ASSERT_EQ(popup->cellList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*list)[i].GetRewardType(), expected[i].type) << i;
        EXPECT_EQ((*list)[i].GetAmount(), expected[i].amount) << i;
        EXPECT_EQ(popup->cellList[i]->_RewardData().amount, expected[i].amount) << i;
    }
    EXPECT_TRUE(popup->hasGetCash);
    EXPECT_EQ(popup->numberCashGet, 80);
    // The back key does nothing.
    StepSeconds(0.5f);
    PressBack();
    EXPECT_NE(Shown<RewardPopup>(RewardPopup::kIdentifier), nullptr);
}

// A caller that builds the list around records it shares (a table's) never sees them change, so
// opening the same reward twice shows and grants the same amounts.
TEST_F(RewardPopupTest, SharedRecordsAreNeverChangedSoTheSameRewardTwiceGrantsTheSame) {
    auto tableRecord = std::make_shared<RewardData>(RewardType::ZENIE, 50);
    for (int opening = 0; opening < 2; ++opening) {
        const int before = data->GetSoftCurrency();
        // Both entries point at the same record, so the merged 100 has to live in a record of its
        // own. Were it written into the shared one, that would hold 100 after the first opening
        // and the second would grant 200.
        auto list = std::make_shared<List>(List{{tableRecord, ""}, {tableRecord, ""}});
        bool closed = false;
        RewardPopup* popup = Open(list, [&] { closed = true; });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(data->GetSoftCurrency(), before + 100) << opening;
        EXPECT_EQ(tableRecord->amount, 50) << opening;
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].GetAmount(), 100);
        StepSeconds(0.5f);
        ASSERT_TRUE(Press(popup->ButtonContinue));
        // The callback writes to a local of this round, so the round must not end before it has
        // run.
        ASSERT_TRUE(RunUntil([&] { return closed; }, 3.f));
        EXPECT_EQ(Shown<RewardPopup>(RewardPopup::kIdentifier), nullptr);
    }
}

TEST_F(RewardPopupTest, ContinueClosesOnceAfterTheFadeThenCallsBack) {
    struct Case {
        List rewards;
        bool withCash;
    };
    // The cases are a reward without cash, one with cash, and an empty list, which must still
    // open, close and call back.
    for (const Case& c : {Case{{{RewardType::HPBOOST, 2, ""}}, false}, Case{{{RewardType::ZENIE, 40, ""}}, true},
                          Case{{}, false}}) {
        int calls = 0;
        RewardPopup* popup = Open(std::make_shared<List>(c.rewards), [&] { ++calls; });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->HasGetCash(), c.withCash);
        StepSeconds(0.5f);
        ASSERT_TRUE(Press(popup->ButtonContinue));
        // A second press while it closes changes nothing.
        Press(popup->ButtonContinue);
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 3.f));
        // Waiting only for the first call would miss a late second one from the extra press, so
        // the count is checked half a second later.
        StepSeconds(0.5f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Shown<RewardPopup>(RewardPopup::kIdentifier), nullptr);
    }
}

TEST_F(RewardPopupTest, TheRankingTileShowsTheTierAndTheRankInRomanUpToTen) {
    // One to ten give numerals; a number outside that range, such as 12 or 0, comes back as plain
    // digits.
    EXPECT_EQ(RewardPopup::ConverNumberToRoman(1), "I");
    EXPECT_EQ(RewardPopup::ConverNumberToRoman(4), "IV");
    EXPECT_EQ(RewardPopup::ConverNumberToRoman(10), "X");
    EXPECT_EQ(RewardPopup::ConverNumberToRoman(12), "12");
    EXPECT_EQ(RewardPopup::ConverNumberToRoman(0), "0");
    RewardRankingRecord record;
    record.typeRewardLeaderBoard = RewardLeaderBoard::Gold;
    record.rankReward = 4;
    // The ranking variant is opened under its own identifier and takes the ranking record as a
    // sixth parameter. The reward list is empty, so only the tile is under test.
    auto* popup = CanvasManager::PushAs<RewardPopup>(
        RewardPopup::kRankingIdentifier,
        {std::make_shared<List>(), std::string("Reward Ranking"), std::string("here"), nullptr, false, record});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listTileRewardRankingObject.size(), 4u);
    // Gold selects the tile at index 2 and the other three stay hidden; the rank text is read at
    // the same index, where rank 4 shows as IV.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(popup->listTileRewardRankingObject[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(popup->textRankRewardRanking[2]->text, "IV");
}

}  // namespace
}  // namespace match
