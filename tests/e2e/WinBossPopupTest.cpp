// The boss-win popup: the win booked, the chests (the first free, a chest taken once, draws by
// weight without replacement), the finish button and the hand-over to the reward list.
#include "data/ConfigEnemy.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/RewardPopup.h"
#include "menus/WinBossItem.h"
#include "menus/WinBossPopup.h"
#include "tests/e2e/MatchScreensFixture.h"

#include <map>

namespace match {
namespace {

class WinBossPopupTest : public MatchScreensTest {
protected:
    // Boots only while there is no player data yet, so a test that must change the config first
    // can call BootForBattle itself and keep that change.
    WinBossPopup* Open(int progress) {
        if (!data) BootForBattle(progress);
        data->SetStoryModeProgress(progress);
        return CanvasManager::PushAs<WinBossPopup>(WinBossPopup::kIdentifier);
    }
    // Waits for the chest buttons (and the lock to lift).
    void AfterIntro() { StepSeconds(0.3f * 2 + 1.f + 0.95f + 0.1f); }
    // Since i is raised before use, weights 50, 30, 20 get the amounts 10, 20, 30.
    static RewardBonusLevelBossInfor Weights(std::initializer_list<float> weights) {
        RewardBonusLevelBossInfor set;
        int i = 0;
        for (float w : weights) set.listRewardBonusData.push_back({RewardType::ZENIE, 10 * ++i, w});
        return set;
    }
};

TEST_F(WinBossPopupTest, DrawsGoByWeightWithoutReplacement) {
    WinBossPopup* popup = Open(9);
    ASSERT_NE(popup, nullptr);
    const RewardBonusLevelBossInfor set = Weights({50.f, 30.f, 20.f});
    // The popup holds a bare pointer to this local set, so it is cleared again before the set goes
    // out of scope.
    popup->currentRewardInfor = &set;
    std::map<int, int> first, secondAfter0;
    constexpr int kTrials = 4000;
    for (int i = 0; i < kTrials; ++i) {
        // This list is what takes drawn entries out of the pool; emptying it gives each trial all
        // three again.
        popup->listIndexRewardBonusHasGet.clear();
        const int a = popup->DrawReward();
        ++first[a];
        const int b = popup->DrawReward();
        // The odds of the second draw depend on the first, so it is counted just for trials that
        // began with entry 0. With weight 50 gone, entry 1 holds 30 of the remaining 50, hence 0.6
        // below.
        if (a == 0) ++secondAfter0[b];
        const int c = popup->DrawReward();
        EXPECT_EQ(a + b + c, 3) << "three draws take every entry once";
        EXPECT_EQ(popup->DrawReward(), 0) << "with everything drawn, entry 0 again";
    }
    // Over 4000 trials the standard deviation is about 0.008, so a tolerance of 0.03 is nearly
    // four of them.
    EXPECT_NEAR(first[0] / double(kTrials), 0.5, 0.03);
    EXPECT_NEAR(first[1] / double(kTrials), 0.3, 0.03);
    const double after0 = secondAfter0[1] + secondAfter0[2];
    EXPECT_NEAR(secondAfter0[1] / after0, 0.6, 0.04);
    popup->currentRewardInfor = nullptr;
}

TEST_F(WinBossPopupTest, AChestIsTakenOnceAndTheRestCostAnAdvert) {
    WinBossPopup* popup = Open(9);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data->GetStoryModeProgress(), 10);  // the win is booked at opening
    ASSERT_EQ(popup->listWinBoosterItem.size(), 3u);
    WinBossItem* chest = popup->listWinBoosterItem[0].get();
    // The lock is up during the intro.
    StepSeconds(0.5f);
    EXPECT_FALSE(Press(chest->buttonOpen));
    AfterIntro();
    ASSERT_TRUE(Press(chest->buttonOpen));
    EXPECT_TRUE(chest->isGetReward);
    // A second tap on the opened free chest draws nothing more.
    Press(chest->buttonOpen);
    // Calls the handler past the hidden button: the chest itself has to refuse a second draw.
    chest->OnClickOpen();
    EXPECT_EQ(popup->listIndexRewardBonusHasGet.size(), 1u);
    EXPECT_FALSE(chest->buttonOpen->gameObject()->activeSelf());
    // The finish button comes with the first chest; the other chests now ask for an advert.
    EXPECT_TRUE(popup->buttonFinish->gameObject()->activeSelf());
    for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(popup->listWinBoosterItem[i]->IsOnAdsFace()) << i;
    StepSeconds(2.f);
    // Without an advert the chest stays closed on its advert face.
    WinBossItem* paid = popup->listWinBoosterItem[1].get();
    ASSERT_TRUE(Press(paid->buttonOpen));
    StepSeconds(0.5f);
    EXPECT_FALSE(paid->isGetReward);
    CanvasManager::PopSelf(CanvasManager::IsSpecificUIShown("Popup/MessagePopup"));
    Watched(true);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(paid->buttonOpen));
    EXPECT_TRUE(paid->isGetReward);
    // The free and the paid chest; the try without an advert drew nothing.
    EXPECT_EQ(popup->listIndexRewardBonusHasGet.size(), 2u);
}

TEST_F(WinBossPopupTest, WithNoChestOpenedFinishComesAtFiveAndAHalfSecondsAndPaysTheLevelOnly) {
    BootForBattle(9);
    // Index 9 is the level being won, the progress before the win is booked.
    ConfigDataManager::configEnemy->records[9].RewardLevel = RewardData(RewardType::ZENIE, 150);
    const int cash = data->GetSoftCurrency();
    WinBossPopup* popup = Open(9);
    ASSERT_NE(popup, nullptr);
    // 5.4 s and then 5.9 s lie on either side of the 5.5 s at which the button appears; by the
    // second check its fade has ended too.
    StepSeconds(5.4f);
    EXPECT_FALSE(popup->buttonFinish->gameObject()->activeSelf());
    StepSeconds(0.5f);
    EXPECT_TRUE(popup->buttonFinish->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->canvasGroupButtonFinish->alpha(), 1.f);
    ASSERT_TRUE(Press(popup->buttonFinish));
    // The repeated press must not pay again: the balance rises by 150, not 300.
    Press(popup->buttonFinish);
    auto* reward = Shown<RewardPopup>(RewardPopup::kIdentifier);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(data->GetSoftCurrency(), cash + 150);
    EXPECT_EQ(reward->reason, "Win Boss Level");
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(reward->ButtonContinue));
    ASSERT_TRUE(RunUntil([&] { return HubVisits() == 1; }, 4.f));
    EXPECT_EQ(Shown<WinBossPopup>(WinBossPopup::kIdentifier), nullptr);
}

TEST_F(WinBossPopupTest, CashArtFollowsTheAmountAndAnInsertedBossLeavesTheStoryWhereItWas) {
    BootForBattle(9);
    const auto& art = GlobalInfo::I()->listSpriteCash;
    if (art.size() >= 3) {
        EXPECT_EQ(WinBossPopup::CashArt(49), art[0]);
        EXPECT_EQ(WinBossPopup::CashArt(50), art[1]);
        EXPECT_EQ(WinBossPopup::CashArt(100), art[1]);
        EXPECT_EQ(WinBossPopup::CashArt(150), art[2]);
    }
    // The flag is static and matters while the popup opens. It is lowered before the ASSERT,
    // because a failing ASSERT leaves the test at once and would carry the raised flag into later
    // tests.
    GameManager::isInsertLevelBoss = true;
    WinBossPopup* popup = Open(9);
    GameManager::isInsertLevelBoss = false;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data->GetStoryModeProgress(), 9);
    EXPECT_EQ(data->IndexLevelInsertBossPre(), 10);
}

}  // namespace
}  // namespace match
