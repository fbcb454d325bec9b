/*
 * Drives a remote config component through engine frames against a scripted SDK and a clock the
 * tests set. On the normal path the component waits for a usable SDK, registers defaults, fetches,
 * activates and, on a later frame, hands over the values, which the probe subclass counts. Later
 * resumes from the background fetch again or not, depending on how the last fetch ended and how
 * long ago. The SDK's call record is the main evidence: a start is logged under the call's name
 * and its completion with ":done" added. Fake services record what is routed to them.
 */
#include "services/FirebaseRemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "engine/testing/Harness.h"
#include "foundation/MainThreadDispatcher.h"
#include "services/AdsManager.h"
#include "services/FirebaseInstance.h"
#include "services/KivPromoManager.h"
#include "services/TrackingManager.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

using namespace KivFramework::FirebaseService;
using engine::Clock;
using engine::sdk::FetchScript;
using engine::sdk::LastFetchFailureReason;
using engine::sdk::RemoteConfigSdk;
using namespace std::chrono_literals;

namespace {

// A game's subclass: one key of its own, and a count of the values handed over.
class ProbeRemoteConfig : public FirebaseRemoteConfig {
    ENGINE_COMPONENT(ProbeRemoteConfig)
    void SetupDefaultConfig(Defaults& defaults) override {
        defaults["game_key"] = std::string("game default");
        FirebaseRemoteConfig::SetupDefaultConfig(defaults);
    }
    void UpdateGameParams() override {
        // The count goes up after the base class has returned, so a test that waits on updates
        // sees the base class's work in this call already done.
        FirebaseRemoteConfig::UpdateGameParams();
        ++updates;
        updateFrame = engine::Time::frameCount();
    }
    int updates = 0;
    int updateFrame = -1;
};

struct FakeTracking : KivFramework::Analytics::TrackingManager {
    std::vector<std::string> events;  // "NAME" or "NAME key=value ..."
    std::vector<std::string> rules;
    void Start() override {}  // no back-ends: only what reaches the hub is recorded
    using TrackingManager::TrackEvent;
    void TrackEvent(const std::string& name, KivFramework::Analytics::ParameterMap& params) override {
        // Each pair brings its own leading space, so an event without parameters is stored as its
        // bare name. Count compares whole lines, so it finds such events by name but not ones that
        // carry parameters.
        std::string line = name;
        for (const auto& [key, value] : params) line += " " + key + "=" + value.Text();
        events.push_back(line);
    }
    void UpdateCustomRuleData(const std::string& json) override { rules.push_back(json); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
};

class FakePromo : public KivFramework::Promo::KivPromoManager {
    ENGINE_COMPONENT(FakePromo)
public:
    std::vector<std::string> data;
    bool OnReceivePromoData(const std::string& json) override {
        data.push_back(json);
        return true;
    }
};

class FirebaseRemoteConfigTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed start time keeps the cooldown arithmetic independent of the machine's clock.
        Clock::SetUtcNow(Clock::TimePoint(std::chrono::sys_days(std::chrono::year{2026} / 3 / 4)) + 10h);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }

    // The pointer kept in config is borrowed: the component dies with its game object, so it must
    // not be used after that object is destroyed.
    ProbeRemoteConfig* Create() {
        config = engine::GameObject::Create("RemoteConfig")->AddComponent<ProbeRemoteConfig>();
        return config;
    }
    // Creates the component and runs until its first fetch has been handled.
    void Boot() {
        Create();
        // All three conditions are needed. Before the first fetch starts, FetchHandled already
        // holds because it compares 0 with 0, so the count of 1 proves that a fetch began. A
        // failed assertion here leaves Boot but not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return Fetches() == 1 && !config->IsLoading() && FetchHandled(); }, 2.f));
        Steps(2);  // the dispatcher's turn
    }
    static int Count(const char* name) {
        int n = 0;
        for (const auto& c : RemoteConfigSdk::Calls()) n += c.name == name;
        return n;
    }
    static int Fetches() { return Count("FetchAsync"); }
    static bool FetchHandled() { return Count("FetchAsync:done") == Fetches(); }
    // The app goes to the background and comes back after `away`.
    void ResumeAfter(std::chrono::seconds away) {
        engine::Engine::SendApplicationPause(true);
        // The clock moves between the two pause messages, so the component sees the whole interval
        // as time away. The frames that follow let a fetch started by the resume finish.
        Clock::Advance(away);
        engine::Engine::SendApplicationPause(false);
        Steps(8);
    }
    // Gives the position of the first match, so order checks built on it describe the first fetch
    // cycle; -1 means the call was not recorded.
    int IndexOf(const char* name) const {
        const auto& calls = RemoteConfigSdk::Calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name) return static_cast<int>(i);
        return -1;
    }

    ProbeRemoteConfig* config = nullptr;
};

TEST_F(FirebaseRemoteConfigTest, DefaultsThenFetchThenActivationThenTheValuesOnALaterFrame) {
    RemoteConfigSdk::SetRemoteValues({{"game_key", "remote"}});
    Create();
    Step();
    EXPECT_FALSE(config->IsInited());  // nothing before the SDK is usable
    EXPECT_EQ(Count("SetDefaultsAsync"), 0);
    ASSERT_TRUE(RunUntil([&] { return config->updates == 1; }, 2.f));

    EXPECT_TRUE(config->IsInited());
    EXPECT_TRUE(config->LoadSuccess());
    EXPECT_FALSE(config->IsLoading());
    EXPECT_LT(IndexOf("SetDefaultsAsync:done"), IndexOf("FetchAsync"));
    EXPECT_LT(IndexOf("FetchAsync:done"), IndexOf("ActivateAsync"));
    const auto& calls = RemoteConfigSdk::Calls();
    // The comparison is strict: handing the values over in the very frame where activation
    // completes would fail.
    EXPECT_GT(config->updateFrame, calls[static_cast<size_t>(IndexOf("ActivateAsync:done"))].frame);
    ASSERT_TRUE(config->GetValue("game_key"));
    EXPECT_EQ(config->GetValue("game_key")->GetStringValue(), "remote");
    // Ten more frames show that neither the handover nor the fetch repeats without a resume.
    Steps(10);
    EXPECT_EQ(config->updates, 1);
    EXPECT_EQ(Fetches(), 1);
}

TEST_F(FirebaseRemoteConfigTest, GetValueGivesOnlyFetchedValues) {
    RemoteConfigSdk::SetRemoteValues({{"remote_only", "7"}});
    Boot();
    auto fetched = config->GetValue("remote_only");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->Source(), engine::sdk::ValueSource::Remote);
    EXPECT_EQ(fetched->GetLongValue(), 7);
    // Registered as an in-app default only, and unknown to the SDK.
    EXPECT_EQ(RemoteConfigSdk::GetValue("game_key").Source(), engine::sdk::ValueSource::Default);
    // The SDK itself would answer this key with "game default", but the component gives an empty
    // result because the value did not come from the fetch. Callers must therefore test the result
    // before reading it.
    EXPECT_FALSE(config->GetValue("game_key"));
    EXPECT_FALSE(config->GetValue("no_such_key"));
}

TEST_F(FirebaseRemoteConfigTest, AResumeFetchesAgainOnlyOnceTwelveHoursHavePassedSinceTheSuccess) {
    Boot();
    ASSERT_EQ(config->updates, 1);
    ResumeAfter(11h);
    EXPECT_EQ(Fetches(), 1);
    // The clock now stands 11 h + 1 h = 12 h past the success, so the refused resume must not have
    // restarted the wait.
    ResumeAfter(1h);
    EXPECT_EQ(Fetches(), 2);
    // The second success has to be handled before the next resume, since that success is what
    // restarts the cooldown.
    ASSERT_TRUE(RunUntil([&] { return config->updates == 2; }, 1.f));
    // The cooldown starts again from the second success.
    ResumeAfter(1h);
    EXPECT_EQ(Fetches(), 2);
}

TEST_F(FirebaseRemoteConfigTest, NoSecondFetchStartsWhileOneIsUnderWay) {
    RemoteConfigSdk::ScriptFetch(FetchScript::NeverCompletes());
    Create();
    ASSERT_TRUE(RunUntil([&] { return Fetches() == 1; }, 2.f));
    EXPECT_TRUE(config->IsLoading());
    EXPECT_FALSE(config->FetchDataAsync());
    // Thirteen hours is past the twelve-hour cooldown, so the fetch still under way is what holds
    // this resume back.
    ResumeAfter(13h);
    EXPECT_EQ(Fetches(), 1);
}

// One way for the first fetch to end without values, with the two resume times on either side of
// the moment when fetching is allowed again.
struct FailureCase {
    const char* name;
    FetchScript script;
    std::chrono::seconds notYet;   // a resume this long after the failure fetches nothing (negative: none)
    std::chrono::seconds allowed;  // a resume this long after the failure fetches
    const char* event;             // the failure event, or nullptr
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FetchFailureTest : public FirebaseRemoteConfigTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, TheFailurePlansTheNextFetch) {
    const FailureCase& c = GetParam();
    // Tracking has to exist before Boot, or the failure event would have no receiver.
    FakeTracking& tracking = *engine::GameObject::Create("Tracking")->AddComponent<FakeTracking>();
    FetchScript script = c.script;
    // The parameter table is built before SetUp sets the clock, so it cannot hold an absolute end
    // time. The end is filled in here, on a copy, because the parameter is const and shared.
    if (script.reason == LastFetchFailureReason::Throttled && script.outcome == engine::sdk::FetchOutcome::Failure)
        script.throttledEnd = Clock::UtcNow() + 20min;
    RemoteConfigSdk::ScriptFetch(script);
    Boot();
    EXPECT_EQ(config->updates, 0);
    EXPECT_FALSE(config->LoadSuccess());
    // Comparing the whole list also rules out extra events, such as a first-launch event sent
    // after a failure.
    if (c.event) EXPECT_EQ(tracking.events, (std::vector<std::string>{c.event}));
    else EXPECT_TRUE(tracking.events.empty());

    std::chrono::seconds waited{0};
    if (c.notYet.count() >= 0) {
        ResumeAfter(c.notYet);
        EXPECT_EQ(Fetches(), 1);
        waited = c.notYet;
    }
    // Both times count from the failure, so the part already waited is taken off. Throttled
    // resumes after 19 min and then after 20 - 19 = 1 min; Invalid skipped the first resume, so it
    // waits its full 1 s.
    ResumeAfter(c.allowed - waited);
    EXPECT_EQ(Fetches(), 2);
    // The script covered the first fetch only, so the second succeeds and hands over its values.
    ASSERT_TRUE(RunUntil([&] { return config->updates == 1; }, 1.f));
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores. The Pending row waits 43500 s, which is 12 h 5 min, and expects
// no event.
INSTANTIATE_TEST_SUITE_P(
    Reasons, FetchFailureTest,
    ::testing::Values(
        FailureCase{"Throttled", FetchScript::Throttled({}), 19min, 20min, "REMOTE_CONFIG_FAIL reason=Throttled"},
        FailureCase{"Error", FetchScript::Fails(LastFetchFailureReason::Error), 299s, 300s,
                    "REMOTE_CONFIG_FAIL reason=Error"},
        // An invalid failure leaves the cooldown as it was: at start-up, nothing holds the next fetch.
        FailureCase{"Invalid", FetchScript::Fails(LastFetchFailureReason::Invalid), -1s, 1s,
                    "REMOTE_CONFIG_FAIL reason=Invalid"},
        FailureCase{"Pending", FetchScript::Pends(), 43499s, 43500s, nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseRemoteConfigTest, FrameworkKeysReachTheirServicesWhenThoseExist) {
    FakeTracking& tracking = *engine::GameObject::Create("Tracking")->AddComponent<FakeTracking>();
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<KivFramework::Ads::AdsManager>();
    ads->SetData("");  // the record is loaded: the remote values land in it
    auto& promo = *engine::GameObject::Create("Promo")->AddComponent<FakePromo>();
    // The values are routed through these static accessors, so the test first makes sure that they
    // lead to the objects it inspects.
    ASSERT_EQ(KivFramework::Ads::AdsManager::I(), ads);
    ASSERT_EQ(KivFramework::Promo::KivPromoManager::I(), &promo);
    RemoteConfigSdk::SetRemoteValues({{"ads_interstitial_for_reward", "true"},
                                      {"ads_download_timeout", "45"},
                                      {"af_custom_event_v2", "[{\"eventName\":\"x\"}]"},
                                      {"across_promo", "[]"}});
    Boot();
    EXPECT_TRUE(ads->UseInterstitialForRewardAd);
    EXPECT_TRUE(ads->Record()->UseInterstitialForReward);
    EXPECT_EQ(ads->GetAdsDownloadTimeout(), 45);
    EXPECT_EQ(tracking.rules, (std::vector<std::string>{"[{\"eventName\":\"x\"}]"}));
    EXPECT_EQ(promo.data, (std::vector<std::string>{"[]"}));
    EXPECT_EQ(tracking.Count("FIRST_LAUNCH_FIREBASE"), 1);
}

TEST_F(FirebaseRemoteConfigTest, KeysAbsentFromTheFetchAreNotRouted) {
    FakeTracking& tracking = *engine::GameObject::Create("Tracking")->AddComponent<FakeTracking>();
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<KivFramework::Ads::AdsManager>();
    ads->SetData("");  // the record is loaded: the remote values land in it
    auto& promo = *engine::GameObject::Create("Promo")->AddComponent<FakePromo>();
    ASSERT_EQ(KivFramework::Ads::AdsManager::I(), ads);
    ASSERT_EQ(KivFramework::Promo::KivPromoManager::I(), &promo);
    Boot();
    // A fetch without values still counts as a success and is handed over, so the checks below
    // test the routing and not a missing handover.
    EXPECT_EQ(config->updates, 1);
    EXPECT_FALSE(ads->UseInterstitialForRewardAd);
    // An absent key must leave the timeout at -1 and not turn it into a converted zero.
    EXPECT_EQ(ads->GetAdsDownloadTimeout(), -1);
    EXPECT_TRUE(tracking.rules.empty());
    EXPECT_TRUE(promo.data.empty());
}

TEST_F(FirebaseRemoteConfigTest, FirstLaunchEventIsSentOnceAtTheFirstSuccessAfterTrackingExists) {
    // Bit 1 belongs to the tracking manager and must survive.
    engine::PlayerPrefs::SetInt(FirebaseInstance::FirebaseFirstEvent_Name, 1);
    RemoteConfigSdk::SetRemoteValues({{"ads_interstitial_for_reward", "true"}});
    Boot();  // no services exist yet: nothing is routed, nothing is marked
    EXPECT_EQ(config->updates, 1);
    // The event could not be sent without tracking, so the stored value stays 1 and a later
    // success can still send it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseInstance::FirebaseFirstEvent_Name, 0), 1);

    FakeTracking& tracking = *engine::GameObject::Create("Tracking")->AddComponent<FakeTracking>();
    ResumeAfter(12h);
    ASSERT_TRUE(RunUntil([&] { return config->updates == 2; }, 1.f));
    EXPECT_EQ(tracking.Count("FIRST_LAUNCH_FIREBASE"), 1);
    // The sent mark is bit 2, added to the bit already there: 1 | 2 = 3.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseInstance::FirebaseFirstEvent_Name, 0), 3);

    ResumeAfter(12h);
    ASSERT_TRUE(RunUntil([&] { return config->updates == 3; }, 1.f));
    // The third success finds bit 2 set and sends nothing more.
    EXPECT_EQ(tracking.Count("FIRST_LAUNCH_FIREBASE"), 1);
}

TEST_F(FirebaseRemoteConfigTest, AnUnusableSdkNeverRegistersDefaultsOrFetches) {
    engine::sdk::AnalyticsSdk::ScriptDependencyCheck({engine::sdk::DependencyStatus::UpdateRequired, 1});
    Create();
    Steps(20);
    EXPECT_FALSE(config->IsInited());
    EXPECT_EQ(Count("SetDefaultsAsync"), 0);
    EXPECT_EQ(Fetches(), 0);
    EXPECT_TRUE(Log().Contains("UpdateRequired", engine::LogLevel::Error));
    // A return from the background must not start a fetch while the component is still not
    // initialised.
    ResumeAfter(1h);
    EXPECT_EQ(Fetches(), 0);
}

TEST_F(FirebaseRemoteConfigTest, AComponentDestroyedMidFetchIsLeftAlone) {
    RemoteConfigSdk::ScriptFetch(FetchScript::Succeeds(5));
    Create();
    ASSERT_TRUE(RunUntil([&] { return Fetches() == 1; }, 2.f));
    // The handle is taken before the destruction because config dangles afterwards, while the
    // handle can still be tested.
    engine::Ref<ProbeRemoteConfig> ref(config);
    engine::Destroy(config->gameObject());
    Steps(20);
    EXPECT_FALSE(ref);
    // The fetch had time to finish in those frames, so a missing activation shows that its
    // completion did not carry on for the destroyed component.
    EXPECT_EQ(Count("ActivateAsync"), 0);
}

}  // namespace
