/*
 * Lets LivePopupPolicy answer the live popups by itself and checks its counters against the player
 * record and the hooks. Answer pushes one popup and alternates a policy step with a frame until
 * the screen is clear. The test repeats the chain under four random seeds with one policy object,
 * so its counts grow over the rounds and are compared either as differences or as running totals.
 */
#include "engine/core/Random.h"
#include "features/LivePopupPolicy.h"
#include "tests/features/LivePopupsFixture.h"

using namespace live;

class LivePopupPolicyTest : public LivePopupsTest {
protected:
    // Pushes the popup and lets the policy answer whatever is on top until the popup has closed.
    bool Answer(const std::string& id, const KivFramework::UI::InitParams& params = {}, float limit = 10.f) {
        BaseUIMenu* popup = CanvasManager::Push(id, params);
        if (!popup) return false;
        for (float t = 0.f; t < limit; t += 1.f / 60.f) {
            if (!popup->gameObject()->activeInHierarchy() && !CanvasManager::IsPopupShown()) return true;
            policy.Step(CanvasManager::GetCurrentMenu());
            Step();
        }
        return false;
    }
    LivePopupPolicy policy;
};

TEST_F(LivePopupPolicyTest, EveryPopupOfTheEntryChainIsAnsweredAndTheCountsFollowTheChoices) {
    data->SetStoryModeProgress(4);
    data->AddEventCurrency(10, "test");
    int trials = 0, restored = 0;
    LiveHubHooks::actionWhenTryHeroNew = [&](int) { ++trials; };
    LiveHubHooks::changeEnemyBackToNormalLevel = [&] { ++restored; };
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const int cashBefore = data->GetSoftCurrency();
        const bool claimable = DailyRewardManager::I()->CanClaimDailyReward();
        // Has to be a copy: the counts go on changing during the round, and the differences below
        // need the old values.
        const auto before = policy.counts();
        for (const char* id : {GlobalInfo::UIEventSeasonPopup_New, GlobalInfo::UIDailyRewardPopup,
                               GlobalInfo::UITutorialBattlePassPopup, GlobalInfo::UIBossEventPopup,
                               GlobalInfo::UIUltimateFusionPackPopup})
            EXPECT_TRUE(Answer(id)) << id;
        EXPECT_TRUE(Answer(GlobalInfo::UITryNewHeroPopup, {0}));
        EXPECT_TRUE(Answer(GlobalInfo::UIEventChristmasEndlessPopup));
        const auto& after = policy.counts();
        EXPECT_EQ(after.offers_shown, before.offers_shown + 1);
        // Expects one more claim only if the calendar was open before the round and is closed
        // after it, so a round in which the policy leaves the reward unclaimed also passes.
        EXPECT_EQ(after.daily_claimed - before.daily_claimed,
                  static_cast<int>(claimable && !DailyRewardManager::I()->CanClaimDailyReward()));
        EXPECT_EQ(after.boss_events_joined, data->GetMatchCount(GameMode::EVENT));
        // Each round invites to the boss once, and the answer is either a join or a restore. The
        // seeds run 1, 2, 3, 4 and so double as the round number; other seeds would break this
        // sum.
        EXPECT_EQ(after.boss_events_joined + restored, static_cast<int>(seed));
        EXPECT_EQ(after.trials, trials);
        EXPECT_GE(data->GetSoftCurrency(), cashBefore);
        // A new day for the next round.
        SetNow(At(2026, 3, 10) + std::chrono::days(static_cast<int>(seed)));
    }
    const auto json = policy.counts().ToJson();
    for (const char* key : {"daily_claimed", "battle_pass_claimed", "boss_events_joined", "christmas_taken",
                            "offers_shown", "trials"})
        EXPECT_TRUE(json.contains(key)) << key;
    // Guards against a policy that passes everything above by declining every reward.
    EXPECT_GT(policy.counts().battle_pass_claimed + policy.counts().daily_claimed + policy.counts().christmas_taken, 0);
}
