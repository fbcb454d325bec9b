// The office collector against a loopback collector of ours: when it is on, the body of each post,
// one event at a time in order, retries, switching off after ten failures, and collectors that
// refuse, stall or answer garbage.
#include "tests/services/TrackingTestKit.h"

#include "engine/net/Http.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/NetPump.h"
#include "services/LocalAnalytics.h"

#include <atomic>

using engine::testing::HttpExchange;
using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;
using engine::testing::NetPump;
using KivFramework::Analytics::LocalAnalytics;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::TrackingManager;

namespace {

// A bare component, there only to be the owner that a LocalAnalytics is constructed with.
struct Owner : engine::Behaviour {
    ENGINE_COMPONENT(Owner)
};

class LocalAnalyticsTest : public fctest::TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Only the second address starts with the default prefix "10.20.", so the collector has to
        // look at the whole list and not just at its first entry.
        engine::Platform::Facts().localIPv4 = {"127.0.0.1", "10.20.30.40"};
        engine::Platform::Facts().advertisingId = "ad-42";
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // This is a static value that one of the tests lowers to 0.3, so it is set again before
        // each test.
        LocalAnalytics::PostTimeoutSeconds = 30.0;
    }
    void Configure(const std::string& url, const std::string& prefix = "10.20.") {
        engine::Settings::Set(LocalAnalytics::kUrlSetting, url);
        engine::Settings::Set(LocalAnalytics::kPrefixSetting, prefix);
    }
    // Builds a collector on its own, without the tracking hub. Call Configure first: the outcome
    // of Init depends on the URL and prefix settings.
    std::shared_ptr<LocalAnalytics> Collector() {
        auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
        auto c = std::make_shared<LocalAnalytics>(owner, "com.test.app");
        c->Init({});
        return c;
    }
    // Frames of 1/60 s until pred holds, giving the loopback server wall time.
    static bool Until(const std::function<bool()>& pred, double wallSeconds = 10.0) {
        // Each step moves game time by 1/60 s, while wallSeconds limits the real time spent
        // waiting. The two are separate, so a retry wait in game time can pass quickly.
        return NetPump::Until(pred, wallSeconds, 1.f / 60.f);
    }
};

}  // namespace

TEST_F(LocalAnalyticsTest, TheCollectorRunsOnlyWithBothSettingsAndAnAddressStartingWithThePrefix) {
    struct Case {
        const char* what;
        std::string url, prefix;
        bool on;
    };
    const std::vector<Case> cases = {
        {"nothing set", "", "", false},
        {"no prefix: the empty text would match every address", "http://127.0.0.1:51002/tracking", "", false},
        {"no URL", "", "10.20.", false},
        {"an address starting with the prefix", "http://127.0.0.1:51002/tracking", "10.20.", true},
        {"the prefix inside an address does not count", "http://127.0.0.1:51002/tracking", "0.20.", false},
        {"not a web URL", "ftp://127.0.0.1/tracking", "10.20.", false},
        {"not a URL", "collector", "10.20.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.url, c.prefix);
        auto collector = Collector();
        EXPECT_EQ(collector->InitSuccess(), c.on);
        ParameterMap params;
        collector->TrackEvent("E", params);
        // A running collector writes eventCount into the caller's map during TrackEvent, before
        // any post is made; one that is off leaves the map untouched. This shows the state without
        // needing a server.
        EXPECT_EQ(params.Contains("eventCount"), c.on);
    }
}

TEST_F(LocalAnalyticsTest, EventsArePostedOneAtATimeInOrderWithTheirParameters) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply::Text("ok"); });
    Configure(server.BaseUrl() + "/tracking");
    engine::PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
    Create();
    ASSERT_TRUE(Ready());
    // The order matters: both get the same map, so the count added by the collector is there when
    // the analytics SDK reads it.
    ASSERT_EQ(hub->FullBackends().size(), 2u);  // the collector first, then the analytics SDK
    ParameterMap params{{"a", "x\"y"}, {"n", 3}, {"f", 0.5f}, {"b", false}};
    hub->TrackEvent("FIRST", params);
    hub->TrackEvent("SECOND");
    EXPECT_EQ(params.Find("eventCount")->Text(), "0");
    // The analytics SDK after the collector sends the count too.
    EXPECT_EQ(engine::sdk::AnalyticsSdk::EventsNamed("FIRST").at(0).Find("eventCount")->AsInt(), 0);
    ASSERT_TRUE(Until([&] { return server.RequestCount() == 2; }));
    const auto requests = server.Requests();
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/tracking");
    ASSERT_NE(requests[0].Header("Content-Type"), nullptr);
    EXPECT_EQ(*requests[0].Header("Content-Type"), "application/json");
    // The hub adds these two ids after the caller's parameters, and the collector adds eventCount
    // last. The bodies are compared as text, so a change in the order of members fails the test as
    // well.
    const std::string ids = R"("appsflyer_id":")" + engine::sdk::AttributionSdk::GetAttributionId() +
                            R"(","af_firebase_id":")" + engine::sdk::AnalyticsSdk::InstallationId() + R"(")";
    EXPECT_EQ(requests[0].body, R"({"bundleId":"com.fuseclash.game","appVersion":"1.0.0","idfa":"ad-42","eventName":"FIRST",)"
                                R"("params":{"a":"x\"y","n":3,"f":0.5,"b":false,)" + ids + R"(,"eventCount":0}})");
    EXPECT_EQ(requests[1].body, R"({"bundleId":"com.fuseclash.game","appVersion":"1.0.0","idfa":"ad-42","eventName":"SECOND",)"
                                R"("params":{)" + ids + R"(,"eventCount":1}})");
}

TEST_F(LocalAnalyticsTest, AnEventWithoutParametersStillCarriesItsCountAndAMissingIdIsTheDevicesIdentifier) {
    // Status 204 has to count as a success just as 200 does.
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply::Text("ok", 204); });
    Configure(server.BaseUrl() + "/tracking");
    engine::Platform::Facts().advertisingId = "";
    auto collector = Collector();
    // This event goes straight to the collector and not through the hub, so the body has no
    // attribution ids and eventCount is its only parameter.
    collector->TrackEvent("BARE");
    ASSERT_TRUE(Until([&] { return collector->PostedCount() == 1; }));
    EXPECT_EQ(server.Requests().at(0).body,
              R"({"bundleId":"com.test.app","appVersion":"1.0.0","idfa":")" +
                  engine::Platform::Facts().deviceUniqueIdentifier + R"(","eventName":"BARE","params":{"eventCount":0}})");
    // BuildBody leaves out "params" altogether for an empty map. A tracked event never gets there
    // with an empty one, since TrackEvent adds the count first.
    EXPECT_EQ(LocalAnalytics::BuildBody("b", "v", "i", {"NONE", {}}),
              R"({"bundleId":"b","appVersion":"v","idfa":"i","eventName":"NONE"})");
}

TEST_F(LocalAnalyticsTest, NineFailuresThenASuccessKeepTheCollectorAndTheTenthInARowStopsIt) {
    // Declared before the server so that it outlives it: the handler holds a reference to it. The
    // same order is kept in the next test.
    std::atomic<int> failuresLeft{9};
    LoopbackHttpServer server([&](const HttpExchange&) {
        if (failuresLeft.load() > 0) {
            --failuresLeft;
            return HttpReply::Text("busy", 503);
        }
        return HttpReply::Text("ok");
    });
    Configure(server.BaseUrl() + "/tracking");
    auto collector = Collector();
    collector->TrackEvent("RETRIED");
    collector->TrackEvent("NEXT");
    ASSERT_TRUE(Until([&] { return collector->PostedCount() == 2; }, 20.0));
    // Nine failures and one success for RETRIED, then one post for NEXT: 9 + 1 + 1 = 11.
    EXPECT_EQ(server.RequestCount(), 11u);
    // A success sets the error count back to 0. Without that, the first failure of LOST1 would be
    // the tenth and would stop the collector at once.
    EXPECT_EQ(collector->ErrorCount(), 0);
    EXPECT_TRUE(collector->InitSuccess());
    // The same event was retried every time; the next one only went after it.
    const auto requests = server.Requests();
    for (size_t i = 0; i < 10; ++i) EXPECT_NE(requests[i].body.find("\"RETRIED\""), std::string::npos) << i;
    EXPECT_NE(requests[10].body.find("\"NEXT\""), std::string::npos);

    failuresLeft = 1000;
    collector->TrackEvent("LOST1");
    collector->TrackEvent("LOST2");
    ASSERT_TRUE(Until([&] { return !collector->InitSuccess(); }, 30.0));
    // The 11 earlier posts and ten failures of LOST1 make 21. LOST2 was never sent: switching off
    // empties the queue.
    EXPECT_EQ(server.RequestCount(), 21u);
    EXPECT_EQ(collector->QueuedCount(), 0u);
    EXPECT_TRUE(Log().Contains("collector off for this run", engine::LogLevel::Warning));
    collector->TrackEvent("IGNORED");
    EXPECT_EQ(collector->QueuedCount(), 0u);
}

TEST_F(LocalAnalyticsTest, RefusedStalledAndGarbledCollectorsNeitherBlockFramesNorLoseTheEvent) {
    struct Case {
        const char* what;
        std::function<HttpReply()> first;
    };
    // Stays closed until the end of the test, so the stalled reply can end only through the
    // client's time-out of 0.3 s.
    auto gate = std::make_shared<engine::testing::Gate>();
    const std::vector<Case> cases = {
        {"a refused post", [] { return HttpReply::Text("no", 403); }},
        {"a dropped connection", [] { return HttpReply::Dropped(); }},
        {"a stalled collector (time-out)", [gate] {
             HttpReply r = HttpReply::Text("late");
             r.gate = gate;
             return r;
         }},
    };
    LocalAnalytics::PostTimeoutSeconds = 0.3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> calls{0};
        LoopbackHttpServer server([&](const HttpExchange&) {
            // Garbage on success: only the status counts.
            return calls++ == 0 ? c.first() : HttpReply::Text("\x01\xff not json", 200);
        });
        Configure(server.BaseUrl() + "/tracking");
        auto collector = Collector();
        collector->TrackEvent("KEPT");
        const int frameBefore = engine::Time::frameCount();
        ASSERT_TRUE(Until([&] { return collector->PostedCount() == 1; }));
        // More than 30 frames of 1/60 s means that over half a second of game time passed between
        // the failure and the successful retry.
        EXPECT_GT(engine::Time::frameCount() - frameBefore, 30);  // frames ran through the retry wait
        EXPECT_EQ(server.RequestCount(), 2u);
        EXPECT_TRUE(collector->InitSuccess());
        EXPECT_TRUE(Log().Contains("post to the office collector failed", engine::LogLevel::Warning));
        // Cleared so that the next case has to log its own warning.
        Log().Clear();
    }
    gate->Open();
}
