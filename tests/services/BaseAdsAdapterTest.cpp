/*
 * Runs the ads manager on simulated frames against a scripted mediation SDK and checks which ad
 * units it builds, when it loads them and when it offers them. A test sets unit ids and load
 * scripts first, creates the manager with MakeOnly, calls Init and then steps time forward.
 * Outcomes are read from the adapter's lists and states, from the SDK's call log, or from the
 * tracking events and reports. Timing checks rest on frames of 1/60 s, so their tolerances are a
 * few frames wide.
 */
#include "tests/services/AdsFixture.h"

#include "engine/core/Time.h"

#include <cmath>

using namespace adstest;
using KivFramework::Ads::AdsLoadState;

namespace {

class BaseAdsAdapterTest : public AdsTest {
protected:
    // Only the kinds given take part.
    void Only(AdsManager* m, std::initializer_list<AdsType> kinds) {
        // Clears all kinds first, so that kinds enabled by default do not stay on; the enum value
        // serves as the index.
        m->SupportAdsType.fill(false);
        for (AdsType k : kinds) m->SupportAdsType[static_cast<size_t>(k)] = true;
    }
    // Leaves Init to the caller, so a test can still enable another kind or set the download
    // timeout in between.
    AdsManager* MakeOnly(std::initializer_list<AdsType> kinds, bool loadRecord = true) {
        auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        m->Config = config.get();
        Only(m, kinds);
        if (loadRecord) m->SetData("");
        manager = m;
        return m;
    }
    // Game time of each SDK call of that name, from the call log's frames (frames of 1/60 s).
    std::vector<float> CallTimes(const std::string& name) const {
        // A call in frame 90 is reported at 1.5 s. Times keep the order of the log, so front() is
        // the first call.
        std::vector<float> out;
        for (const auto& c : MediationSdk::Calls())
            if (c.name == name) out.push_back(static_cast<float>(c.frame) / 60.f);
        return out;
    }
};

// ---- Unit lists ----

TEST_F(BaseAdsAdapterTest, TheFirstIdOfAKindIsHighPriorityAndFurtherIdsAndPlacementsAreLow) {
    Android().InterstitialId = "i1;i2";
    Android().RewardedVideoId = "r1;r2;r3";
    // Each slot holds name;unit pairs. The first round takes p2 from rewarded and p1 from
    // interstitial, the second takes p3, as interstitial has no second pair. The further ids
    // follow in the same way: r2 and i2 from second position, then r3 from third.
    Android().placementConfig = {"", "end;p1", "shop;p2;bonus;p3", "", "", ""};
    auto* m = MakeOnly({AdsType::Interstitial, AdsType::RewardedVideo});
    m->Init();
    Steps(2);
    auto ids = [](const std::vector<AppLovinAdapter::HandlerPtr>& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h->Id());
        return out;
    };
    // Kinds in the order app-open, rewarded, offerwall, interstitial, banner, interstitial-reward.
    EXPECT_EQ(ids(Adapter()->HighPriorityList()), (std::vector<std::string>{"r1", "i1"}));
    // Placements pair by pair across the kinds, then further ids position by position.
    EXPECT_EQ(ids(Adapter()->LowPriorityList()), (std::vector<std::string>{"p2", "p1", "p3", "r2", "i2", "r3"}));
    // The default list holds only the ids configured for the kind itself; the placement unit p1 is
    // not in it.
    EXPECT_EQ(ids(Adapter()->DefaultList(AdsType::Interstitial)), (std::vector<std::string>{"i1", "i2"}));

    // Either default unit answers a query without an id.
    MediationSdk::ScriptReady("i2", true);
    Adapter()->FindHandler("i2")->ForceCheckAvailable();
    // 0.6 s is longer than the 0.5 s safe time asked for below, but shorter than the 1 s after
    // which the interstitial loop starts. So i2 has been ready long enough, while i1 has not been
    // loaded yet.
    StepSeconds(0.6f);
    EXPECT_TRUE(Adapter()->IsInterstitialAdAvailable("", 0.5f));
    EXPECT_FALSE(Adapter()->IsInterstitialAdAvailable("i1", 0.5f));
    // An unknown id is refused even with a safe time of zero.
    EXPECT_FALSE(Adapter()->IsInterstitialAdAvailable("no-such-unit", 0.f));
}

TEST_F(BaseAdsAdapterTest, AnIdSharedByTwoKindsHasOneEntryButStaysAFirstIdOfBoth) {
    Android().InterstitialId = "shared";
    Android().RewardedVideoId = "shared;shared";
    auto* m = MakeOnly({AdsType::Interstitial, AdsType::RewardedVideo});
    m->Init();
    Steps(2);
    ASSERT_NE(Adapter()->FindHandler("shared"), nullptr);
    // Rewarded comes before interstitial in the kind order, so it creates the single entry and
    // gives it its type.
    EXPECT_EQ(Adapter()->FindHandler("shared")->Type(), AdsType::RewardedVideo);
    // Two, because the high list has one place for the first id of each kind, even when both are
    // the same unit. The repeated second id adds nothing to the low list.
    EXPECT_EQ(Adapter()->HighPriorityList().size(), 2u);
    EXPECT_TRUE(Adapter()->LowPriorityList().empty());
}

TEST_F(BaseAdsAdapterTest, AKindSwitchedOffGetsNoUnitsAndItsLoopEndsAtOnce) {
    MakeOnly({AdsType::RewardedVideo})->Init();
    // Long enough to pass the interstitial loop's 1 s start delay, so a count of zero is not
    // merely a count taken too early.
    StepSeconds(4.f);
    EXPECT_TRUE(Adapter()->DefaultList(AdsType::Interstitial).empty());
    EXPECT_EQ(MediationSdk::CountCalls("LoadInterstitial"), 0);
    EXPECT_GE(MediationSdk::CountCalls("LoadRewarded"), 1);
}

// ---- The request loop ----

TEST_F(BaseAdsAdapterTest, LoopsStartAfterTheirDelaysWithAndWithoutAppOpenAdverts) {
    struct Case {
        bool appOpen;
        std::vector<std::pair<std::string, float>> firstLoads;
    };
    // Delays count from the moment the ads thread starts. App-open support moves each of the other
    // three back by 4 s: rewarded from 0 to 4, interstitial from 1 to 5, banner from 2 to 6.
    const Case cases[] = {
        {false, {{"LoadRewarded", 0.f}, {"LoadInterstitial", 1.f}, {"CreateBanner", 2.f}}},
        {true, {{"LoadAppOpen", 0.f}, {"LoadRewarded", 4.f}, {"LoadInterstitial", 5.f}, {"CreateBanner", 6.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appOpen ? "with app-open adverts" : "without app-open adverts");
        engine::Engine::Reset();
        // Set after the reset and before Init, since the loops do not load while the device is
        // offline.
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto* m = MakeOnly({AdsType::Banner, AdsType::Interstitial, AdsType::RewardedVideo});
        if (c.appOpen) m->SupportAdsType[static_cast<size_t>(AdsType::AppOpen)] = true;
        m->Init();
        ASSERT_TRUE(RunUntil([&] { return Adapter()->IsAdsThreadStarted(); }, 1.f));
        // Uses the same frame conversion as CallTimes, so the two can be subtracted.
        const float start = static_cast<float>(engine::Time::frameCount()) / 60.f;
        // Must exceed the longest delay, 6 s for the banner with app-open adverts.
        StepSeconds(7.f);
        for (const auto& [call, delay] : c.firstLoads) {
            SCOPED_TRACE(call);
            const auto times = CallTimes(call);
            ASSERT_FALSE(times.empty());
            EXPECT_NEAR(times.front() - start, delay, 0.05f);
        }
    }
}

TEST_F(BaseAdsAdapterTest, FailedLoadsPauseThreeFiveSevenNineNineSecondsAndASuccessResetsThePause) {
    // Loads 1 and 2 fail, load 3 succeeds, and from load 4 on they all fail. The loads fall at
    // about 1, 4 and 9 s, so the third advert is already held when the 14 s below are over.
    for (int i = 0; i < 2; ++i) MediationSdk::ScriptLoad(kInter, MediationLoadScript::Fails(1));
    MediationSdk::ScriptLoad(kInter, MediationLoadScript::Loads(1));
    MediationSdk::ScriptLoad(kInter, MediationLoadScript::Fails(1));  // and every load after
    auto* m = MakeOnly({AdsType::Interstitial});
    m->Init();
    StepSeconds(14.f);
    // The loaded advert goes stale on the network: the next poll finds it gone.
    MediationSdk::ScriptReady(kInter, false);
    StepSeconds(45.f);

    const auto loads = CallTimes("LoadInterstitial");
    // Eight expected gaps need nine loads; with fewer, the comparison below would read past the
    // end of gaps.
    ASSERT_GE(loads.size(), 9u);
    std::vector<float> gaps;
    for (size_t i = 1; i < loads.size(); ++i) gaps.push_back(loads[i] - loads[i - 1]);
    // Between two loads: the pause plus a few frames of bookkeeping (the load answers a frame later).
    const float expected[] = {3.f, 5.f, /*success, then the poll*/ -1.f, 3.f, 5.f, 7.f, 9.f, 9.f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The negative entry marks the gap after the success. It depends on when the advert goes
        // stale and is polled, not on a failure pause, so it is not measured.
        if (expected[i] < 0) continue;
        SCOPED_TRACE("gap " + std::to_string(i));
        EXPECT_GE(gaps[i], expected[i]);
        EXPECT_LE(gaps[i], expected[i] + 0.1f);
    }
    // Only the third load succeeded, so each of the others must have been reported once.
    EXPECT_EQ(CountReports("loadfail Interstitial code=NoFill"), loads.size() - 1);
}

TEST_F(BaseAdsAdapterTest, ADownloadTimesOutAfterTheRemoteTimeOutOnlyWhenItIsAboveThirty) {
    struct Case {
        int remote;
        float timeout;
    };
    // 30 keeps the 180 s default just as -1 does, which shows that the limit is strict; 45
    // replaces it.
    for (const Case c : {Case{-1, 180.f}, Case{30, 180.f}, Case{45, 45.f}}) {
        SCOPED_TRACE(c.remote);
        engine::Engine::Reset();
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        MediationSdk::ScriptLoad(kInter, MediationLoadScript::NeverAnswers());
        std::vector<float> failedAt;
        // The hook refers to this pass's failedAt, so it has to be assigned anew in each pass
        // before Init.
        KivFramework::Ads::AdsTrackingHooks::TrackAdsDownloadFail = [&](AdsType, const std::string& code,
                                                                        const std::string&) {
            if (code == "timeout") failedAt.push_back(engine::Time::time());
        };
        auto* m = MakeOnly({AdsType::Interstitial});
        m->SetAdsDownloadTimeout(c.remote);
        m->Init();
        // Covers the 1 s start delay plus one second of margin. A second timeout would need a
        // pause and another full timeout, so exactly one is expected.
        StepSeconds(c.timeout + 2.f);
        ASSERT_EQ(failedAt.size(), 1u);
        // The interstitial loop starts after 1 s.
        EXPECT_NEAR(failedAt[0], 1.f + c.timeout, 0.1f);
    }
}

TEST_F(BaseAdsAdapterTest, ALoadSendsTheKindsDownloadEventWithItsSeconds) {
    // The load answers after 30 frames, which is the 0.5 s expected as the event's value.
    MediationSdk::ScriptLoad(kReward, MediationLoadScript::Loads(30));
    MakeOnly({AdsType::RewardedVideo})->Init();
    StepSeconds(1.f);
    ASSERT_EQ(CountEvents("ADS_REWARDEDVIDEO_DOWNLOAD"), 1u);
    // Seconds as a number, not as text.
    const auto& value = events.back().values.at("value");
    // Stops the test here on another type, because std::get<float> below would throw.
    ASSERT_TRUE(value.Is<float>()) << value.Text();
    EXPECT_NEAR(std::get<float>(value.get()), 0.5, 0.02);
    EXPECT_EQ(Adapter()->GetCurrentAdsLoadState(AdsType::RewardedVideo), AdsLoadState::Loaded);
}

TEST_F(BaseAdsAdapterTest, AnAdvertReadyForLessThanTheSafeTimeIsOfferedOnlyToTheLoop) {
    MediationSdk::ScriptLoad(kInter, MediationLoadScript::Loads(1));
    MakeOnly({AdsType::Interstitial})->Init();
    // Stops at the first frame in which the advert is ready, which fixes the start of its age: 0.3
    // s later it is still below the safe time of 0.5 s, and another 0.25 s brings it to 0.55 s.
    ASSERT_TRUE(RunUntil([&] { return Adapter()->IsInterstitialAdAvailable("", 0.f); }, 3.f));
    StepSeconds(0.3f);
    EXPECT_FALSE(Adapter()->IsInterstitialAdAvailable("", 0.5f));
    EXPECT_TRUE(Adapter()->IsInterstitialAdAvailable("", 0.f));
    StepSeconds(0.25f);
    EXPECT_TRUE(Adapter()->IsInterstitialAdAvailable("", 0.5f));
}

TEST_F(BaseAdsAdapterTest, WithoutNetworkTheLoopsWaitAndLoadOnceTheDeviceIsOnline) {
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    MakeOnly({AdsType::RewardedVideo})->Init();
    // The rewarded loop has no start delay without app-open adverts, so five seconds without a
    // load are due to the network alone.
    StepSeconds(5.f);
    EXPECT_EQ(MediationSdk::CountCalls("LoadRewarded"), 0);
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    StepSeconds(3.5f);
    EXPECT_GE(MediationSdk::CountCalls("LoadRewarded"), 1);
}

TEST_F(BaseAdsAdapterTest, TheAttributionIdBecomesTheNetworksUserIdOnceTrackingIsReady) {
    std::optional<std::string> id;
    // Captures id by reference, so the assignments below are seen at the next query; an empty
    // optional means that tracking has no id yet.
    KivFramework::Ads::AdsTrackingHooks::AttributionId = [&] { return id; };
    MakeOnly({AdsType::RewardedVideo})->Init();
    Steps(5);
    EXPECT_EQ(MediationSdk::CountCalls("SetUserId"), 0);
    id = "af-123";
    Steps(2);
    EXPECT_EQ(MediationSdk::UserId(), "af-123");
    // A later change is ignored: the count stays at one because the id is sent a single time.
    id = "af-other";
    Steps(2);
    EXPECT_EQ(MediationSdk::CountCalls("SetUserId"), 1);
}

}  // namespace
