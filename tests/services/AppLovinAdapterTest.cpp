/*
 * Exercises the advert adapter through the manager: display time-outs, late rewards, sound during
 * adverts and banner placement. Set-up scripts every full-screen unit to load, and Ready then
 * creates the manager and waits until the loops have loaded them. Show scripts must be in place
 * before the show they affect. Time is stepped by hand, since several rules depend on seconds, on
 * frames or on both.
 */
#include "tests/services/AdsFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Screen.h"

using namespace adstest;
using engine::sdk::MediationShowStep;

namespace {

class AppLovinAdapterTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        LoadUnits({kInter, kReward, kAppOpen});
    }
    // Differs from Make in choosing app-open support before Init. With that kind on, it settles
    // for 8 s instead of 4.
    AdsManager* Ready(bool appOpen = false) {
        auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        m->Config = config.get();
        m->SupportAdsType[static_cast<size_t>(AdsType::AppOpen)] = appOpen;
        m->SetData("");
        m->Init();
        manager = m;
        SettleLoops(appOpen ? 8.f : 4.f);
        return m;
    }
};

TEST_F(AppLovinAdapterTest, AShowTheNetworkNeverDisplaysFailsAfterSevenSecondsAndMoreThanNinetyFrames) {
    MediationSdk::ScriptShow(kInter, MediationShowScript::Silent());
    auto* m = Ready();
    Completions c;
    ASSERT_TRUE(m->ShowInterstitial(c.Callback(), "x"));
    // Long frames: 7 s pass in 14 frames, and the frame count still holds the failure back.
    for (int i = 0; i < 16; ++i) Step(0.5f);
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_TRUE(m->IsFullscreenAdShowing());
    // The loop above made 16 frames and 8 s. These 70 bring the count to 86, still under 90; the
    // next 10 make it 96, and the failure is reported.
    Steps(70, 0.01f);
    EXPECT_EQ(c.Count(), 0u);
    Steps(10, 0.01f);
    ASSERT_EQ(c.Count(), 1u);
    EXPECT_FALSE(c.results[0]);
    EXPECT_EQ(CountReports("showfail Interstitial code=-1"), 1u);
    // It never showed, so no close time is stamped: the guard lifts at once.
    EXPECT_FALSE(m->IsFullscreenAdShowing());
}

TEST_F(AppLovinAdapterTest, ARewardArrivingWithinTheWaitAfterTheCloseStillEarns) {
    struct Case {
        const char* name;
        MediationShowScript script;
        bool earned;
    };
    // At 60 frames a second, 30 frames are 0.5 s and 72 are 1.2 s. The first falls within the wait
    // after the close and earns, the second comes too late and counts as no reward.
    const Case cases[] = {
        {"reward before the close", MediationShowScript::Completes(2), true},
        {"reward 0.5 s after the close", MediationShowScript::LateReward(2, 30), true},
        {"reward 1.2 s after the close", MediationShowScript::LateReward(2, 72), false},
        {"no reward", MediationShowScript::ClosedWithoutReward(2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset comes first in each run; the unit and its show script are then set again before
        // the manager starts.
        engine::Engine::Reset();
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        LoadUnits({kReward});
        MediationSdk::ScriptShow(kReward, c.script);
        auto* m = Ready();
        Completions done;
        ASSERT_TRUE(m->ShowRewardVideo(done.Callback(), "Menu/Hub", "coins"));
        StepSeconds(3.f);
        ASSERT_EQ(done.Count(), 1u);
        EXPECT_EQ(done.results[0], c.earned);
        EXPECT_EQ(m->GetRewardAdsViewNumber(), c.earned ? 1 : 0);
    }
}

TEST_F(AppLovinAdapterTest, InterstitialsAndRewardedVideosSilenceTheGameButAppOpenAdvertsDoNot) {
    auto* m = Ready(/*appOpen=*/true);
    struct Case {
        const char* name;
        std::function<bool(AdsManager::Completion)> show;
        bool silences;
    };
    const Case cases[] = {
        {"interstitial", [&](AdsManager::Completion cb) { return m->ShowInterstitial(cb, "x"); }, true},
        {"rewarded", [&](AdsManager::Completion cb) { return m->ShowRewardVideo(cb, "x", "t"); }, true},
        {"app-open", [&](AdsManager::Completion cb) { return m->ShowAppOpen(cb, "x"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.7 tells the cases apart: a silencing advert goes to 0 and ends at 1, not at the
        // earlier 0.7, while an app-open advert leaves 0.7 untouched.
        engine::AudioListener::set_volume(0.7f);
        bool guardInCompletion = false;
        Completions done;
        ASSERT_TRUE(c.show([&](bool ok) {
            // Read inside the completion, since the guard must already hold at the moment the
            // caller is told.
            guardInCompletion = m->IsFullscreenAdShowing();
            done.results.push_back(ok);
        }));
        Steps(2);  // displayed
        EXPECT_EQ(engine::AudioListener::volume(), c.silences ? 0.f : 0.7f);
        ASSERT_TRUE(RunUntil([&] { return done.Count() == 1; }, 2.f));
        EXPECT_EQ(engine::AudioListener::volume(), c.silences ? 1.f : 0.7f);
        // The completion cannot start another advert at once.
        EXPECT_TRUE(guardInCompletion);
        // Outlasts the 1.5 s guard, so the next kind is not refused.
        StepSeconds(3.f);
    }
    EXPECT_EQ(CountReports("view"), 3u);
}

TEST_F(AppLovinAdapterTest, DensityAndBannerPlacement) {
    // The larger of the density and 160 is divided by the smaller, so 120 gives about 1.33 and 320
    // gives 2. A density of 0 gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(AppLovinAdapter::DensityFactor(120.f), 160.f / 120.f);
    EXPECT_FLOAT_EQ(AppLovinAdapter::DensityFactor(320.f), 2.f);
    EXPECT_EQ(AppLovinAdapter::DensityFactor(0.f), 0.f);

    // Without a banner unit a position is only stored, and hiding still says so.
    Android().BannerlId.clear();
    auto* m = Ready();
    std::vector<bool> banner;
    AdsManager::EventOnBannerAdsChanged.Add([&](bool shown) { banner.push_back(shown); });
    m->SetBannerPosition(320.f, 100.f);
    m->HideBanner();
    EXPECT_EQ(Adapter()->BannerLastPosition(), engine::Vector2(320.f, 100.f));
    // A single false: hiding raised the event, storing the position did not.
    EXPECT_EQ(banner, std::vector<bool>{false});
    EXPECT_EQ(MediationSdk::CountCalls("UpdateBannerPositionXY"), 0);
}

TEST_F(AppLovinAdapterTest, OnALandscapeScreenABottomBannerIsCentredAndClampedToTheSafeArea) {
    // The screen is set before Ready, so any banner placement during start-up already uses these
    // sizes.
    engine::Screen::SetResolution(1920, 1080);
    engine::Screen::SetDpi(320.f);
    engine::Screen::SetSafeArea(engine::Rect{0.f, 0.f, 1920.f, 1080.f});
    auto* m = Ready();
    Adapter()->SetBannerPosition(KivFramework::Ads::BannerPosition::Bottom);
    // s = 2: width floor(1080 / 2) = 540 dp, height 50; x = 480 - 270, y = 540 - 25 clamped to 540 - 50.
    const auto& calls = MediationSdk::Calls();
    // Stops the test before back() is used on an empty list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "UpdateBannerPositionXY");
    EXPECT_EQ(calls.back().detail, kBanner + " 210 490");
    (void)m;
}

}  // namespace
