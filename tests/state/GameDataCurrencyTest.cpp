// Cash, event tokens, boosters and reward grants.
#include "tests/state/GameDataFixture.h"

#include "combat/PoolManager.h"
#include "services/AdsManager.h"

#include <climits>

// Checks what the record holds after cash, event tokens, boosters and rewards are added or spent,
// and which change notifications go with it. Tables of cases start again from a fresh record,
// while the longer tests build step by step on one record, so the order of their lines matters.
// Counters attached to the record's static events show whether an operation notified its
// listeners, and the record's change flag shows whether it has something new to save. The limits
// are tested on both sides: one unit too many, zero, negative amounts and values that would
// overflow.
TEST_F(GameDataTest, SpendingCashSucceedsOnlyWithEnoughHeld) {
    struct Case {
        int held, amount;
        bool ok;
        int after;
    };
    // Covers the exact balance, one over it, and zero, which succeeds even with nothing held. With
    // 10 held, a spend of -5 passes the check and leaves 10 - (-5) = 15.
    for (const Case c : {Case{50, 50, true, 0}, Case{50, 51, false, 50}, Case{50, 0, true, 50}, Case{0, 0, true, 0},
                         Case{10, -5, true, 15}}) {
        SCOPED_TRACE(testing::Message() << c.held << " - " << c.amount);
        Fresh();
        data->AddSoftCurrency(c.held, "test");
        // The setup gain goes through the record too, so the flag is cleared to let the last check
        // reflect the spend alone.
        data->SetDataChanged(false);
        // Created after the setup gain so that its notification is not counted.
        EventCounter changed(GameData::EventOnSoftCurrencyChanged);
        int failed = 0;
        // The failure callback runs only on refusal. A spend of zero still counts as a success, so
        // it raises the event and marks the record changed.
        EXPECT_EQ(data->UseSoftCurrency(c.amount, "test", [&] { ++failed; }), c.ok);
        EXPECT_EQ(data->GetSoftCurrency(), c.after);
        EXPECT_EQ(failed, c.ok ? 0 : 1);
        EXPECT_EQ(changed.count, c.ok ? 1 : 0);
        EXPECT_EQ(data->DataChanged(), c.ok);
    }
}

// One balance is carried through: 0 + 30 - 40 = -10, then INT_MAX - 10 after the first large gain.
// The second large gain would overflow an int and has to stop at INT_MAX.
TEST_F(GameDataTest, AddingCashTakesAnyAmountWithoutWrapping) {
    Fresh();
    EventCounter changed(GameData::EventOnSoftCurrencyChanged);
    data->AddSoftCurrency(30, "win");
    data->AddSoftCurrency(-40, "test");  // no argument checks: it lowers the cash
    EXPECT_EQ(data->GetSoftCurrency(), -10);
    data->AddSoftCurrency(INT_MAX, "test");
    data->AddSoftCurrency(INT_MAX, "test");
    EXPECT_EQ(data->GetSoftCurrency(), INT_MAX);
    // Each of the four gains notifies, including the negative one and the one that was cut off at
    // the limit.
    EXPECT_EQ(changed.count, 4);
    // A negative spend adds, and still cannot wrap.
    EXPECT_TRUE(data->UseSoftCurrency(INT_MIN, "test"));
    // INT_MIN has no positive counterpart in an int, so negating it or subtracting it in plain int
    // arithmetic would overflow. The balance has to stay at the limit.
    EXPECT_EQ(data->GetSoftCurrency(), INT_MAX);
}

TEST_F(GameDataTest, EventTokensAndTheirMaxima) {
    Fresh();
    EventCounter changed(GameData::EventOnEventCurrencyChanged);
    EventCounter cash(GameData::EventOnSoftCurrencyChanged);
    data->AddEventCurrency(25, "test");
    int failed = 0;
    // One more than the 25 held: refused, the callback runs, and the tokens stay as they were.
    EXPECT_FALSE(data->UseEventCurrency(26, "test", [&] { ++failed; }));
    EXPECT_TRUE(data->UseEventCurrency(5, "test"));
    EXPECT_EQ(data->GetEventCurrency(), 20);
    EXPECT_EQ(failed, 1);
    // The gain and the successful spend notify; the refused spend does not.
    EXPECT_EQ(changed.count, 2);
    // Tokens and cash have separate events, so cash listeners hear nothing of token changes.
    EXPECT_EQ(cash.count, 0);
    // With 20 tokens held, a maximum of 20 counts as full because reaching it is enough, while 100
    // is not yet met.
    GameManager::numberTokenMaxBattlePass = 20;
    GameManager::numberTokenMaxBattlePassNew = 100;
    EXPECT_TRUE(data->HasClaimFullToken());
    EXPECT_FALSE(data->HasClaimFullTokenForBattlePassNew());
}

TEST_F(GameDataTest, TheBattlePassReportsEachNewlyReachedNodeOnce) {
    Fresh();
    // Node i is reached when the tokens cover nodes 0..i together: 10, 30, 60, 100.
    struct Step {
        int add;
        bool reached;
        int node;
    };
    // The steps share one record, giving totals of 9, 10, 29, 30, 30, 100 and 600. Total 10 covers
    // node 0, but the current node already starts at 0, so nothing new is reported. The jump from
    // 30 to 100 passes node 2 and reports once, at node 3, and 600 cannot go beyond the last node.
    for (const Step s : {Step{9, false, 0}, Step{1, false, 0}, Step{19, false, 0}, Step{1, true, 1}, Step{0, false, 1},
                         Step{70, true, 3}, Step{500, false, 3}}) {
        SCOPED_TRACE(testing::Message() << "+" << s.add);
        data->AddEventCurrency(s.add, "test");
        // Asking also moves the stored node forward, which is why adding 0 right after a reported
        // node answers false. A second call in the same step would change the result.
        EXPECT_EQ(data->HasUnlockNewNode(), s.reached);
        EXPECT_EQ(R().nodeCurrent, s.node);
    }
}

TEST_F(GameDataTest, BoostersAreCappedAndACappedOneIsPermanent) {
    Fresh();
    // Holding a booster is not the same as having it on: it counts as enabled only once it is used
    // or permanent.
    data->GainBooster(BoosterType::HP, 2);
    EXPECT_TRUE(data->HasBooster(BoosterType::HP));
    EXPECT_FALSE(data->IsBoosterEnabled(BoosterType::HP));
    data->GainBooster(BoosterType::POWER, 999990);
    // 999990 + 50 would be 1000040, so the number is cut to the cap of 999999, and it is the cap
    // that makes the booster permanent.
    data->GainBooster(BoosterType::POWER, 50);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), 999999);
    EXPECT_TRUE(data->IsPermanentBooster(BoosterType::POWER));
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::POWER));

    EventCounter used(GameData::EventOnUseBooster);
    data->UseBooster(BoosterType::POWER, false);  // permanent: nothing spent, nothing raised
    EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), 999999);
    EXPECT_EQ(used.count, 0);

    // Two uses in one battle cost one booster, 2 - 1 = 1, and notify once.
    data->UseBooster(BoosterType::HP, true);
    data->UseBooster(BoosterType::HP, false);  // already on this battle
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), 1);
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::HP));
    EXPECT_EQ(data->LastBoosterUsed(), BoosterType::HP);
    EXPECT_EQ(used.count, 1);

    // Switches off what was turned on for the battle; the permanent booster does not depend on
    // that state and stays on.
    data->ResetCurrentBooster();
    EXPECT_FALSE(data->IsBoosterEnabled(BoosterType::HP));
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::POWER));
    // A value outside the kinds is refused.
    data->GainBooster(static_cast<BoosterType>(9), 1);
    EXPECT_EQ(data->GetBoosterNum(static_cast<BoosterType>(9)), 0);
    EXPECT_FALSE(data->IsBoosterEnabled(static_cast<BoosterType>(-1)));
}

TEST_F(GameDataTest, TheCashDropBoosterPreparesItsPickupAtTheEndOfTheFrame) {
    Fresh();
    data->GainBooster(BoosterType::CASH_DROP, 1);
    // Using a different booster first shows that the preparation belongs to the cash drop: the
    // total below stays at one.
    data->UseBooster(BoosterType::COIN, false);
    data->UseBooster(BoosterType::CASH_DROP, false);
    EXPECT_EQ(PoolManager::I()->cacheBoosterObjectCalls, 0);
    // The count is still 0 right after the use and becomes 1 only when the frame is stepped. The
    // later frames check that the deferred work does not repeat.
    Step();
    EXPECT_EQ(PoolManager::I()->cacheBoosterObjectCalls, 1);
    Steps(3);
    EXPECT_EQ(PoolManager::I()->cacheBoosterObjectCalls, 1);
}

TEST_F(GameDataTest, ClaimRewardGrantsByKindAndAlwaysCallsBack) {
    struct Case {
        RewardType type;
        int amount;
        int cash, tokens, hp, power, coin;
        // Whether an error must be logged. A known kind with nothing to give, such as a zero
        // amount or DIAMOND, leaves these balances alone without an error.
        bool unsupported;
    };
    const Case cases[] = {
        {RewardType::ZENIE, 40, 40, 0, 0, 0, 0, false},  {RewardType::ZENIE, 0, 0, 0, 0, 0, 0, false},
        {RewardType::ZENIE, -5, 0, 0, 0, 0, 0, false},   {RewardType::DIAMOND, 9, 0, 0, 0, 0, 0, false},
        {RewardType::HPBOOST, 2, 0, 0, 2, 0, 0, false},  {RewardType::DMGBOOST, 3, 0, 0, 0, 3, 0, false},
        {RewardType::CASHBOOST, 4, 0, 0, 0, 0, 4, false}, {RewardType::EVENT, 6, 0, 6, 0, 0, 0, false},
        {RewardType::EVENT, 0, 0, 0, 0, 0, 0, false},    {RewardType::None, 5, 0, 0, 0, 0, 0, true},
        {RewardType::SILVERBOX, 5, 0, 0, 0, 0, 0, true}, {RewardType::GOLDBOX, 5, 0, 0, 0, 0, 0, true},
        {static_cast<RewardType>(77), 5, 0, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " amount " << c.amount);
        Fresh();
        // The log is searched as a whole, so an error left by an earlier case would be taken for
        // one of this case.
        Log().Clear();
        int called = 0;
        // The callback must run exactly once, even for kinds that grant nothing, so a caller
        // waiting for it is not left hanging.
        data->ClaimReward(c.type, c.amount, 0, "test", "here", [&] { ++called; }, true);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(data->GetSoftCurrency(), c.cash);
        EXPECT_EQ(data->GetEventCurrency(), c.tokens);
        EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), c.hp);
        EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), c.power);
        EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), c.coin);
        EXPECT_EQ(Log().Contains("Unsupport reward", engine::LogLevel::Error), c.unsupported);
    }
}

TEST_F(GameDataTest, ACharacterRewardUnlocksAndSelectsOnlyFightersOfTheTable) {
    Fresh();
    EventCounter unlocked(GameData::EventOnCharacterUnlocked);
    // The steps share one record: the selection goes from 5 to 1 and then has to stay at 1 through
    // the last two grants.
    data->ClaimReward(RewardData(RewardType::CHARACTER, 5), 2, "battlePass", "here");
    EXPECT_TRUE(data->IsUnlockedFighter(5));
    EXPECT_FALSE(data->IsCharacterFree(5));
    EXPECT_EQ(data->GetCharacterSkin(5), 2);
    // The selection is kept in two places, the game manager's static list and the record, and a
    // grant has to update both.
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{5});
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{5});
    EXPECT_EQ(unlocked.count, 1);

    // An owned fighter is not unlocked again but still becomes the selection.
    data->ClaimReward(RewardData(RewardType::CHARACTER, 1), 0, "test", "here");
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{1});
    // Without the change flag the selection stays.
    data->ClaimReward(RewardType::CHARACTER, 2, 0, "test", "here", {}, false);
    EXPECT_TRUE(data->IsUnlockedFighter(2));
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{1});
    // A fighter the table lacks changes nothing.
    data->ClaimReward(RewardData(RewardType::CHARACTER, 404), 0, "test", "here");
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{1});
    EXPECT_EQ(data->LastSelectFighter(), std::vector<int>{1});
    // The refused fighter must not leave an entry behind; the six entries are those of the
    // fixture's table.
    EXPECT_EQ(R().CharacterProgress.size(), 6u);
}

TEST_F(GameDataTest, TheCustomRewardRemovesAdvertsOnlyForAmountOne) {
    Fresh();
    // The amount 2 is tried first because the removal made by amount 1 would still be in force and
    // hide a wrong result.
    data->ClaimReward(RewardData(RewardType::CUSTOM, 2), 0, "test", "here");
    EXPECT_FALSE(KivFramework::Ads::AdsManager::I()->IsAdsRemoved());
    data->ClaimReward(RewardData(RewardType::CUSTOM, 1), 0, "test", "here");
    EXPECT_TRUE(KivFramework::Ads::AdsManager::I()->IsAdsRemoved());
}
