/*
 * Drives the game's advert component against a scripted mediation SDK and checks when an advert is
 * shown, which callback runs, and what is counted. The fixture creates the remote configuration
 * that pacing tables pass through on their way to the static table that ShowInter consults. Tests
 * first set up the units or the SDK script, then create the component, then call a static entry
 * point and step the time until the callbacks have run. A parameterised suite at the end crosses
 * the entry points with the possible outcomes and demands one callback for each pair.
 */
#include "tests/services/AdsFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Press.h"
#include "foundation/CanvasManager.h"
#include "services/AdsPackProgress.h"
#include "services/GameAdsManager.h"
#include "services/MopubAdapterConfig.h"
#include "services/GameTracking.h"
#include "state/GameRemoteConfig.h"
#include "state/RemoteConfigHooks.h"

#include <climits>

using namespace adstest;
using KivFramework::UI::CanvasManager;

namespace {

// Adds the game's data and a remote configuration to the advert fixture. Both are reached through
// singletons, so SetUp asserts them before a test body uses the pointers.
class GameAdsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        data = GameData::I();
        ASSERT_NE(data, nullptr);
        rc = engine::GameObject::Create("RC")->AddComponent<GameRemoteConfig>();
        ASSERT_EQ(GameRemoteConfigSingleton::I(), rc);
    }
    // The game's advert component with interstitials and rewarded videos loaded.
    GameAds* Ready(std::initializer_list<std::string> units = {kInter, kReward}) {
        // Units are loaded before the component is created. An empty list gives a component with
        // nothing to show, and a test that wants special SDK behaviour scripts it before calling
        // Ready.
        LoadUnits(units);
        GameAds* ads = Make<GameAds>();
        SettleLoops();
        return ads;
    }
    // Takes the path a remote update takes: the text goes into the configuration, then the hook
    // turns it into GameAds::listAdsInterOder. Setting the text alone would leave the old table in
    // place.
    void Pacing(const std::string& json) {
        rc->AdsInterOrder(json);
        RemoteConfigHooks::GetDataShowAdsInter();
    }
    // Runs ShowInter at a story level; true when an advert was handed over. The advert plays out
    // and the guard after it lapses before the next call.
    bool InterAtLevel(int level, int* completions) {
        // Progress counts finished levels, so it is one behind the level being played: level 1 is
        // progress 0.
        data->SetStoryModeProgress(level - 1);
        // The completion runs whether or not an advert is shown, so the return value is what tells
        // the two cases apart.
        const bool shown = GameAds::ShowInter([completions] { ++*completions; }, "Popup/WinPopup", true);
        StepSeconds(2.f);
        return shown;
    }

    GameData* data = nullptr;
    GameRemoteConfig* rc = nullptr;
};

// ---- Pacing ----

TEST_F(GameAdsTest, TheSingletonAccessorFindsTheScenesAdvertComponent) {
    GameAds* ads = Ready();
    EXPECT_EQ(GameAdsManager::I(), ads);
    EXPECT_EQ(KivFramework::Ads::AdsManager::I(), ads);
}

TEST_F(GameAdsTest, TheUnusedAdvertRecordsStartEmptyWithTheBaseTimings) {
    const AdsPackProgress progress;
    EXPECT_FALSE(progress.started || progress.ended);
    EXPECT_TRUE(progress.adsWatched.empty());
    const KivFramework::Ads::MopubAdapterConfig mopub;
    // These are the base values, as nothing has been configured on the record.
    EXPECT_EQ(mopub.GetErrorRetryInterval(), 3.f);
    EXPECT_EQ(mopub.GetDownloadTimeout(), 180.f);
    EXPECT_FALSE(mopub.MopubAdapterObj.get());
}

TEST_F(GameAdsTest, TiersStartCountingAtTheirStartLevelAndRestartAtTheNextTier) {
    Ready();
    Pacing(R"({"start":[3,10],"step":[2,4]})");
    struct Call {
        int level;
        bool shows;
    };
    // The count starts at 0 on reaching level 3, and multiples of 2 show: counts 0 and 2 show, 1
    // and 3 do not. Level 10 is the exact start of the next tier, so the count returns to 0 and
    // multiples of 4 show: 0 and 4 do, 1, 2, 3 and 5 do not. Levels 1 and 2 lie before the first
    // tier.
    const Call calls[] = {{1, false}, {2, false}, {3, true},  {3, false}, {3, true},  {4, false}, {10, true},
                          {10, false}, {10, false}, {10, false}, {10, true}, {11, false}};
    int completions = 0;
    int n = 0;
    for (const Call& c : calls) {
        SCOPED_TRACE("call " + std::to_string(n++) + " on level " + std::to_string(c.level));
        EXPECT_EQ(InterAtLevel(c.level, &completions), c.shows);
        // n was already raised in the trace line, so after call 0 one completion is expected, even
        // when no advert was shown.
        EXPECT_EQ(completions, n);
    }
    // The start of the last tier reached is kept in the game data; level 11 does not change it.
    EXPECT_EQ(data->NumberStartShowAdsInter(), 10);
}

TEST_F(GameAdsTest, TheDefaultTableShowsOnTheFirstCallOnLevelOneThenEverySecond) {
    Ready();
    // Text that cannot be parsed falls back to a single tier, start 1 and step 2. On level 1 the
    // counts 0 to 3 then give show, skip, show, skip.
    Pacing("not json");
    EXPECT_EQ(GameAds::listAdsInterOder, (std::vector<std::pair<int, int>>{{1, 2}}));
    int completions = 0;
    const bool expected[] = {true, false, true, false};
    for (bool e : expected) EXPECT_EQ(InterAtLevel(1, &completions), e);
    EXPECT_EQ(completions, 4);
}

TEST_F(GameAdsTest, JumpingPastATierStartSavesItWithoutRestartingTheCount) {
    Ready();
    Pacing(R"({"start":[1,5],"step":[1,3]})");
    int completions = 0;
    EXPECT_TRUE(InterAtLevel(1, &completions));  // count 0
    EXPECT_TRUE(InterAtLevel(1, &completions));  // count 1
    // Level 7 reaches the second tier past its start: count 2, not a multiple of 3.
    EXPECT_FALSE(InterAtLevel(7, &completions));
    // What is saved is the tier's start, 5, and not the level that reached it, 7.
    EXPECT_EQ(data->NumberStartShowAdsInter(), 5);
    EXPECT_TRUE(InterAtLevel(7, &completions));  // count 3
}

TEST_F(GameAdsTest, AdsRemovedRunTheCompletionAtOnceWithoutCountingAndKeepThePass) {
    GameAds* ads = Ready();
    Pacing(R"({"start":[1],"step":[1]})");
    // Both reasons for not showing are set at once. Removed adverts are considered first, so the
    // pass must still be there at the end; the next test shows the pass being spent when adverts
    // are not removed.
    ads->PurchaseRemoveAds();
    GameData::HasUseRemoveAdsOffer = true;
    int completions = 0;
    EXPECT_FALSE(InterAtLevel(1, &completions));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameAds::sInterstitialCount, 0);
    EXPECT_TRUE(GameData::HasUseRemoveAdsOffer);
}

TEST_F(GameAdsTest, ThePassIsUsedUpByTheNextInterstitialWhichShowsNothing) {
    Ready();
    Pacing(R"({"start":[1],"step":[1]})");
    GameData::HasUseRemoveAdsOffer = true;
    int completions = 0;
    EXPECT_FALSE(InterAtLevel(1, &completions));
    EXPECT_FALSE(GameData::HasUseRemoveAdsOffer);
    // The call that spends the pass does not count as an opportunity, so pacing resumes as if it
    // had not been made.
    EXPECT_EQ(GameAds::sInterstitialCount, 0);
    EXPECT_TRUE(InterAtLevel(1, &completions));
    EXPECT_EQ(completions, 2);
}

TEST_F(GameAdsTest, TheRemainderRuleAndTheDayArithmetic) {
    EXPECT_TRUE(GameAds::IsMultiple(0, 0));
    // Zero has one multiple, zero itself. The rule must answer this without dividing, since a
    // remainder by zero is undefined.
    EXPECT_FALSE(GameAds::IsMultiple(3, 0));
    EXPECT_TRUE(GameAds::IsMultiple(4, -2));
    EXPECT_FALSE(GameAds::IsMultiple(5, -2));
    EXPECT_TRUE(GameAds::IsMultiple(-1, -1));
    // INT_MIN has no positive counterpart in int, so taking the absolute value of the step would
    // overflow here.
    EXPECT_TRUE(GameAds::IsMultiple(0, INT_MIN));
    // Across New Year the previous year's length is added (2024 was a leap year).
    EXPECT_EQ(GameAds::DaysSince(360, 3, 2027), 8);
    // 3 + 366 - 360 = 9, while the line above has 3 + 365 - 360 = 8. The year passed in is the
    // current one, and the length added is that of the year before it.
    EXPECT_EQ(GameAds::DaysSince(360, 3, 2025), 9);
    EXPECT_EQ(GameAds::DaysSince(10, 20, 2027), 10);
}

TEST_F(GameAdsTest, RemoteSegmentsAndPacingTablesAreReadTotally) {
    using V = std::vector<std::optional<int>>;
    // A part that is not a number leaves a gap in its own position, and missing parts are filled
    // up to the requested count, so positions keep their meaning.
    EXPECT_EQ(GameAds::ParseSegment("5;x;2", 3), (V{5, std::nullopt, 2}));
    EXPECT_EQ(GameAds::ParseSegment("7", 4), (V{7, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(GameAds::ParseSegment("", 3), (V{std::nullopt, std::nullopt, std::nullopt}));
    using T = std::vector<std::pair<int, int>>;
    // The second start of 1 is a duplicate and loses to the first, which drops its step 9. The
    // step 7 has no start to pair with and is ignored.
    EXPECT_EQ(GameAds::ParseAdsInterOrder(R"({"start":[1,4,1],"step":[2,3,9,7]})"), (T{{1, 2}, {4, 3}}));
    EXPECT_EQ(GameAds::ParseAdsInterOrder(R"({"start":[1]})"), std::nullopt);
    EXPECT_EQ(GameAds::ParseAdsInterOrder(R"({"start":[1.5],"step":[2]})"), std::nullopt);
    EXPECT_EQ(GameAds::ParseAdsInterOrder(R"([1,2])"), std::nullopt);
    // Empty lists are a valid, empty table. That differs from nullopt, which stands for text that
    // could not be used.
    EXPECT_EQ(GameAds::ParseAdsInterOrder(R"({"start":[],"step":[]})"), T{});
}

// ---- Rewarded adverts ----

TEST_F(GameAdsTest, AStandInInterstitialPaysTheSuccessFirstThenCountsThenRaisesTheEvent) {
    // No rewarded unit is loaded, so the interstitial has to stand in for it once that is allowed.
    GameAds* ads = Ready({kInter});
    ads->SetUseInterstitialForReward(true);
    std::vector<std::string> order;
    // Each entry records the view number at the moment it runs. "success 0" followed by "event 1"
    // therefore proves that the count rises between the two callbacks.
    GameAds::EventOnAdsViewedIncrease.Add([&] { order.push_back("event " + std::to_string(ads->GetRewardAdsViewNumber())); });
    GameAds::ShowRewardAds(
        nullptr, "cash_money", [&] { order.push_back("success " + std::to_string(ads->GetRewardAdsViewNumber())); },
        [&] { order.push_back("failure"); });
    EXPECT_TRUE(GameAds::IsShowAds());
    EXPECT_EQ(GameTracking::item_type, "cash_money");
    StepSeconds(2.f);
    EXPECT_EQ(order, (std::vector<std::string>{"success 0", "event 1"}));
    EXPECT_FALSE(GameAds::IsShowAds());
}

TEST_F(GameAdsTest, ARewardNotEarnedRunsTheFailureAndReportsTheSkip) {
    // The script is set before Ready creates the component: the video opens normally but closes
    // without a reward.
    MediationSdk::ScriptShow(kReward, MediationShowScript::ClosedWithoutReward());
    Ready();
    int success = 0, failure = 0;
    GameAds::ShowRewardAds(nullptr, "booster", [&] { ++success; }, [&] { ++failure; });
    StepSeconds(3.f);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(CountReports("skip"), 1u);
}

TEST_F(GameAdsTest, WithNothingReadyTheNoAdvertMessageOpensOnceAndItsCloseRunsTheFailure) {
    Ready({});
    int success = 0, failure = 0;
    GameAds::ShowRewardAds(nullptr, "booster", [&] { ++success; }, [&] { ++failure; });
    auto* popup = dynamic_cast<MessagePopup*>(CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->strTitle, "TitleNoAds");
    EXPECT_EQ(popup->strContent, "ContentNoAds");
    // Asked again while it is open: neither action, no second popup.
    int other = 0;
    // The second request gets its own counter, which shows that its callbacks are dropped rather
    // than attached to the popup already open.
    GameAds::ShowRewardAds(nullptr, "booster", [&] { ++other; }, [&] { ++other; });
    StepSeconds(0.5f);
    ASSERT_TRUE(engine::ui::Press(popup->gameObject(), "CloseButton"));
    StepSeconds(1.f);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(GameAdsTest, EnoughRewardedViewsFixThePacksFirstDayAndThePackComesEveryThirdCheck) {
    using namespace std::chrono;
    // The clock is pinned because the pack compares days of the year; 10 January is day 10.
    engine::Clock::SetUtcNow(engine::Clock::TimePoint(sys_days(year{2026} / 1 / 10)));
    GameAds* ads = Ready({kReward});
    ads->numberAdsStartSetUltimateFusionPack = 1;
    ads->numberDayShowUltimateFusionPack = 2;
    EXPECT_FALSE(ads->HasShowUltimateFusionPack());  // no first day yet
    // One rewarded view meets the threshold of 1 set above, and that is what stores the first day.
    GameAds::ShowRewardAds(nullptr, "x", [] {}, [] {});
    StepSeconds(2.f);
    EXPECT_EQ(data->DateStartSetShowUltimateFusionPack(), 10);
    EXPECT_FALSE(ads->HasShowUltimateFusionPack());  // one day too early
    engine::Clock::SetUtcNow(engine::Clock::TimePoint(sys_days(year{2026} / 1 / 12)));
    // On 12 January the distance is 12 - 10 = 2 days, as many as required. The first check then
    // shows the pack, two are passed over, and the fourth shows it again.
    const bool checks[] = {true, false, false, true};
    for (bool c : checks) EXPECT_EQ(ads->HasShowUltimateFusionPack(), c);
    data->SetHasUnlockAllFighterFusion(true);
    EXPECT_FALSE(ads->HasShowUltimateFusionPack());
}

// ---- Every entry point's completion exactly once ----

enum class Outcome { Shown, Failed, TimedOut, NoAdvert, AdsRemoved };
// Indexed by the value of Outcome, so the names must stay in the enum's order.
const char* const kOutcomeNames[] = {"Shown", "Failed", "TimedOut", "NoAdvert", "AdsRemoved"};

// One row for each entry point, with a common signature. The call is a plain function pointer, so
// the lambdas in the table cannot capture anything. The two flags choose the advert unit to
// script.
struct Entry {
    const char* name;
    void (*call)(std::function<void()> success, std::function<void()> failure);
    bool rewarded;
    bool appOpen;
};

// Entry points with a single completion pass it as the success and ignore the failure argument, so
// for them the failure count stays 0.
const Entry kEntries[] = {
    {"ShowInter", [](auto done, auto) { GameAds::ShowInter(done, "Popup/WinPopup", true); }, false, false},
    {"ShowInterFollowRemoteShowAdsPreBattle",
     [](auto done, auto) { GameAds::ShowInterFollowRemoteShowAdsPreBattle(done, "Popup/WinPopup", true); }, false,
     false},
    {"ShowAdsInterNotFollowRule", [](auto done, auto) { GameAds::ShowAdsInterNotFollowRule(done, "Tournament"); },
     false, false},
    {"ShowAdsInterrup", [](auto done, auto) { GameAds::ShowAdsInterrup(done, "GameManager"); }, false, false},
    {"ShowAdsOpen", [](auto done, auto) { GameAds::ShowAdsOpen(done, "resume", "", false); }, false, true},
    {"ShowRewardAds", [](auto ok, auto fail) { GameAds::ShowRewardAds(nullptr, "item", ok, fail); }, true, false},
};

class GameAdsCompletionTest : public GameAdsTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Builds one outcome for one entry point, makes the call and lets enough time pass for the slowest
// end. The outcome is shaped by what is loaded, by the SDK script and by the removal of adverts.
TEST_P(GameAdsCompletionTest, RunsItsCompletionExactlyOnce) {
    const Entry& e = kEntries[std::get<0>(GetParam())];
    const auto o = static_cast<Outcome>(std::get<1>(GetParam()));
    const std::string unit = e.rewarded ? kReward : e.appOpen ? kAppOpen : kInter;
    if (o != Outcome::NoAdvert) LoadUnits({kInter, kReward, kAppOpen});
    if (o == Outcome::Failed) MediationSdk::ScriptShow(unit, MediationShowScript::DisplayFails());
    if (o == Outcome::TimedOut) MediationSdk::ScriptShow(unit, MediationShowScript::Silent());
    // The component is set up by hand here because app-open adverts are switched on between its
    // creation and Init.
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<GameAds>();
    ads->Config = config.get();
    ads->SupportAdsType[static_cast<size_t>(AdsType::AppOpen)] = true;
    ads->SetData("");
    ads->Init();
    if (o == Outcome::AdsRemoved) ads->PurchaseRemoveAds();
    GameAds::listAdsInterOder = {{0, 1}};  // every call is an opportunity
    StepSeconds(8.f);

    int success = 0, failure = 0;
    e.call([&] { ++success; }, [&] { ++failure; });
    StepSeconds(9.f);  // past the display time-out and the reward wait
    if (e.rewarded && o == Outcome::NoAdvert) {
        // The no-advert message runs the failure when it closes.
        auto* popup = CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(engine::ui::Press(popup->gameObject(), "CloseButton"));
        StepSeconds(1.f);
    }
    // The sum catches both faults at once: 0 would be a lost completion, 2 a repeated one.
    EXPECT_EQ(success + failure, 1);
    // Rewarded adverts are shown also when ads are removed.
    if (e.rewarded) {
        EXPECT_EQ(success, o == Outcome::Shown || o == Outcome::AdsRemoved ? 1 : 0);
    }
    EXPECT_FALSE(GameAds::IsShowAds());
    // Whatever the outcome, game speed and sound must be back to normal, or the game would stay
    // frozen or silent after an advert.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

// The second range must match the number of Outcome values, 5. A new outcome is not tested until
// the range is raised.
INSTANTIATE_TEST_SUITE_P(EntryPointsAndOutcomes, GameAdsCompletionTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kEntries))),
                                            ::testing::Range(0, 5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Gives names such as ShowInter_TimedOut. GoogleTest needs them to be
                             // unique and made of letters, digits and underscores.
                             return std::string(kEntries[std::get<0>(info.param)].name) + "_" +
                                    kOutcomeNames[std::get<1>(info.param)];
                         });

}  // namespace
