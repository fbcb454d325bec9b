// The analytics hub: the offline buffer across runs, readiness, the first launch, the ids added to
// ordinary events, the attribution back-end's set-up and what never reaches a log.
#include "tests/services/TrackingTestKit.h"

#include "engine/core/Json.h"

#include <cmath>
#include "engine/sdk/AnalyticsSdk.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/LocalAnalytics.h"
#include "foundation/Utility.h"

using engine::PlayerPrefs;
using engine::sdk::AnalyticsSdk;
using engine::sdk::AttributionSdk;
using engine::sdk::InstallationIdScript;
using fctest::AnalyticsEvents;
using fctest::AttributionEvents;
using fctest::Delivered;
using fctest::Names;
using KivFramework::Analytics::Decimal;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::OfflineEventHandler;
using KivFramework::Analytics::TrackingManager;

namespace {

class TrackingManagerTest : public fctest::TrackingTest {};

// Both ends are included: Numbered(2, 4) gives E2, E3, E4. A start above the end gives an empty
// list.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("E" + std::to_string(i));
    return out;
}

}  // namespace

// Follows one install through three runs: the first fills the buffer and stores it, the second
// replays it, and the third shows that nothing is left to send.
TEST_F(TrackingManagerTest, FiftyOneEventsBeforeTheIdKeepTheLastFiftyAcrossARunAndReplayThemOldestFirst) {
    // First run: the id never arrives.
    AnalyticsSdk::ScriptInstallationId(InstallationIdScript::NeverCompletes());
    // Everything tracked from here on is buffered, because the id was scripted before the hub
    // started.
    Create();
    Steps(5);
    ASSERT_FALSE(hub->IsTrackingReady());
    for (int i = 1; i <= 51; ++i) {
        ParameterMap params{{"i", i}};
        hub->TrackEvent("E" + std::to_string(i), params);
    }
    // The first-launch pair and E1 were pushed out by the newest fifty.
    ASSERT_EQ(hub->OfflineEvents().events.size(), 50u);
    // FIRST_LAUNCH, HARDWAREINFO and E1 to E51 make 53 events. The cap of 50 drops the three
    // oldest, which leaves E2 to E51.
    EXPECT_EQ(hub->OfflineEvents().events.front().eName, "E2");
    EXPECT_TRUE(PlayerPrefs::GetString(TrackingManager::kOfflineEventKey).empty()) << "written only at pause";
    PauseAndResume();
    const std::string stored = PlayerPrefs::GetString(TrackingManager::kOfflineEventKey);
    auto json = engine::ParseJson(stored);
    ASSERT_TRUE(json && json->is_object()) << stored;
    ASSERT_EQ((*json)["events"].size(), 50u);
    // Pins the stored format, which the next run has to read: names, kinds and values are parallel
    // lists, and a value is kept as text, so the int 2 becomes "2".
    EXPECT_EQ(engine::DumpJson((*json)["events"][0]),
              R"({"normal":true,"eName":"E2","pName":["i"],"types":[4],"values":["2"]})");
    EXPECT_TRUE(AnalyticsEvents().empty());

    // Second run: rules arrive before the id; the replay gets the rules and ids of that moment.
    NextRun();
    Create();
    // The rule was unknown when E3 was tracked. It still applies because rules are looked up at
    // replay, not when an event enters the buffer.
    hub->UpdateCustomRuleData(R"([{"eventName":"E3","appsflyerEventName":"af_e3"}])");
    ASSERT_TRUE(Ready());
    const auto sent = AnalyticsEvents(/*withIds=*/true);
    // The first-launch pair is missing here too: it was pushed out in the first run, and the
    // second run does not track it again.
    EXPECT_EQ(Names(sent), Numbered(2, 51));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].params.at("i"), "2");
    EXPECT_EQ(sent[0].params.at("af_firebase_id"), AnalyticsSdk::InstallationId());
    EXPECT_EQ(sent[0].params.at("appsflyer_id"), AttributionSdk::GetAttributionId());
    // Only E3 has a rule, so it alone reaches the attribution SDK, under its mapped name; the
    // analytics SDK still gets it as E3.
    EXPECT_EQ(Names(AttributionEvents()), std::vector<std::string>{"af_e3"});
    EXPECT_TRUE(hub->OfflineEvents().events.empty());
    // The emptied buffer is stored at once, so a run ending before its next pause sends nothing twice.
    EXPECT_EQ(PlayerPrefs::GetString(TrackingManager::kOfflineEventKey, "x"), "");
    NextRun();
    Create();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(AnalyticsEvents().empty());
}

// Checks both halves of the trip: the kind and text of each value in the buffer, then the typed
// parameter the analytics SDK gets after a replay in the next run.
TEST_F(TrackingManagerTest, BufferedValuesComeBackWithTheirKinds) {
    AnalyticsSdk::ScriptInstallationId(InstallationIdScript::NeverCompletes());
    Create();
    ParameterMap params{{"f", 2.5f},           {"d", 0.1},   {"m", Decimal{19.99}}, {"i", -7},
                        {"l", 1LL << 40},      {"s", "2.5"}, {"b", true},          {"inf", 1.0 / 0.0}};
    hub->TrackEvent("KINDS", params);
    PauseAndResume();
    // This refers to an element inside the hub's buffer, so it must not be used after NextRun,
    // which throws the hub away.
    const auto& e = hub->OfflineEvents().events.back();
    using K = KivFramework::Analytics::OfflineEvent::eValueType;
    // The kinds follow the order in which the parameters were written above. A bool has no kind of
    // its own and is stored as a STRING.
    EXPECT_EQ(e.types, (std::vector<K>{K::FLOAT, K::DOUBLE, K::DECIMAL, K::INT, K::LONG, K::STRING, K::STRING, K::DOUBLE}));
    // Texts must read back to the same value: 1LL << 40 is written in full as 1099511627776, and
    // infinity as the word Infinity.
    EXPECT_EQ(e.values, (std::vector<std::string>{"2.5", "0.1", "19.99", "-7", "1099511627776", "2.5", "True", "Infinity"}));

    NextRun();
    Create();
    ASSERT_TRUE(Ready());
    const auto events = AnalyticsSdk::EventsNamed("KINDS");
    ASSERT_EQ(events.size(), 1u);
    const auto& logged = events[0];
    ASSERT_NE(logged.Find("f"), nullptr);
    // The float comes back as a double; 2.5 is exact in both types, so comparing for equality is
    // sound.
    EXPECT_TRUE(logged.Find("f")->IsDouble());
    EXPECT_EQ(logged.Find("f")->AsDouble(), 2.5);
    EXPECT_EQ(logged.Find("d")->AsDouble(), 0.1);
    EXPECT_EQ(logged.Find("m")->AsDouble(), 19.99);
    EXPECT_EQ(logged.Find("i")->AsInt(), -7);
    EXPECT_EQ(logged.Find("l")->AsInt(), 1LL << 40);
    // The stored kind decides, not the look of the text: "2.5" was tracked as a string and must
    // not turn into a number.
    EXPECT_EQ(logged.Find("s")->AsString(), "2.5");
    EXPECT_EQ(logged.Find("b")->AsString(), "True");
    EXPECT_TRUE(std::isinf(logged.Find("inf")->AsDouble()));

    // A stored text that no longer parses as its kind comes back as the text.
    KivFramework::Analytics::OfflineEvent stale;
    stale.pName = {"n", "k"};
    stale.types = {K::INT, K::LONG};
    // "12abc" starts with digits, but a partial parse does not count. The second text is above the
    // largest 64-bit integer, 9223372036854775807, so it does not fit a LONG.
    stale.values = {"12abc", "99999999999999999999"};
    EXPECT_EQ(stale.GetParameters(), (ParameterMap{{"n", "12abc"}, {"k", "99999999999999999999"}}));
}

// Each case starts a hub on a different stored text and checks three things: which stored events
// are replayed, that an event of this run still gets through, and whether a warning was logged.
TEST_F(TrackingManagerTest, AStoredBufferThatCannotBeReadIsIgnoredAndLosesNothingElse) {
    struct Case {
        const char* what;
        std::string stored;
        std::vector<std::string> replayed;  // before FIRST_LAUNCH of this run
        bool warned;
    };
    const std::string good = R"({"normal":true,"eName":"OK","pName":["a"],"types":[0],"values":["x"]})";
    // In the mixed case a name that is a number, two parameter names with only one value, and a
    // bare 7 stand between two good events. Only the good ones are replayed, so OK comes back
    // twice.
    const std::vector<Case> cases = {
        {"truncated", R"({"events":[)" + good.substr(0, 20), {}, true},
        {"not JSON", "garbage", {}, true},
        {"events not a list", R"({"events":5})", {}, true},
        {"a bad element among good ones",
         R"({"events":[)" + good + R"(,{"eName":3},{"normal":true,"eName":"BAD","pName":["a","b"],"types":[0],"values":["x"]},7,)" +
             good + "]}",
         {"OK", "OK"}, true},
        {"an unknown kind reads as text", R"({"events":[{"normal":true,"eName":"OK","pName":["a"],"types":[9],"values":["x"]}]})",
         {}, true},
        {"empty object", "{}", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NextRun();
        // NextRun saves the preferences, so those of the previous case have to be deleted after
        // it. The new ones must be in place before Create, since the hub reads them as it starts.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(TrackingManager::kOfflineEventKey, c.stored);
        // Marks the first launch as done; otherwise FIRST_LAUNCH and HARDWAREINFO would show up
        // among the expected names.
        PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
        // Without this, a warning from the previous case would be taken for one of this case.
        Log().Clear();
        Create();
        ParameterMap params{{"n", 1}};
        // Tracked before the id arrives, so it joins the buffer behind whatever was loaded and has
        // to be the last name sent.
        hub->TrackEvent("THIS_RUN", params);
        ASSERT_TRUE(Ready());
        std::vector<std::string> expected = c.replayed;
        expected.push_back("THIS_RUN");
        EXPECT_EQ(Names(AnalyticsEvents()), expected);
        EXPECT_EQ(Log().Contains("TrackingManager:", engine::LogLevel::Warning), c.warned);
    }
}

TEST_F(TrackingManagerTest, FirstLaunchAndUserPropertiesHappenOncePerInstall) {
    Create();
    EXPECT_TRUE(hub->IsInited());
    ASSERT_TRUE(Ready());
    const auto first = AnalyticsEvents();
    ASSERT_EQ(Names(first), (std::vector<std::string>{"FIRST_LAUNCH", "HARDWAREINFO"}));
    const auto& facts = engine::Platform::Facts();
    EXPECT_EQ(first[1].params, (std::map<std::string, std::string>{{"soc", KivFramework::Utility::GetSoCInfo()},
                                                                    {"gpu", facts.graphicsDeviceName},
                                                                    {"ram", std::to_string(facts.systemMemorySize)}}));
    EXPECT_EQ(AnalyticsSdk::UserProperties(), (std::map<std::string, std::string>{{"newUserVersion", facts.appVersion},
                                                                                  {"totalPaid", "0"},
                                                                                  {"totalPurchase", "0"},
                                                                                  {"userType", "Free"}}));
    // The key is spelled out, so a change of the stored name fails here.
    EXPECT_EQ(PlayerPrefs::GetInt("FirebaseFirstEvent"), 1);

    NextRun();
    // With a paid total on disk, user properties set again in this run would have something to
    // report; the test expects none at all.
    PlayerPrefs::SetFloat(TrackingManager::kTotalIapKey, 9.f);
    Create();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_TRUE(AnalyticsSdk::UserProperties().empty());
}

// An id that never comes and an id request that fails must end alike: no id, nothing sent,
// everything kept.
TEST_F(TrackingManagerTest, WithoutTheIdTheHubKeepsBuffering) {
    for (auto script : {InstallationIdScript::NeverCompletes(), InstallationIdScript::Fails()}) {
        NextRun();
        PlayerPrefs::DeleteAll();
        // Set after NextRun, which resets the engine, and before Create, which starts the hub.
        AnalyticsSdk::ScriptInstallationId(script);
        Create();
        StepSeconds(2);
        hub->TrackEvent("LATER");
        hub->TrackLimitedEvent("af_later");
        EXPECT_FALSE(hub->IsTrackingReady());
        EXPECT_FALSE(hub->FirebaseID().has_value());
        // The four are FIRST_LAUNCH, HARDWAREINFO, LATER and af_later; deleting the preferences
        // makes each pass a new install, so the first two are tracked again.
        EXPECT_EQ(hub->OfflineEvents().events.size(), 4u);
        // The last one came from TrackLimitedEvent. The cleared flag is what tells it apart from
        // an ordinary event in the buffer.
        EXPECT_FALSE(hub->OfflineEvents().events.back().normal);
        EXPECT_TRUE(AnalyticsEvents().empty());
        EXPECT_TRUE(AttributionEvents().empty());
    }
}

TEST_F(TrackingManagerTest, EventsTrackedBeforeTheHubStartsJoinTheStoredOnes) {
    PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
    PlayerPrefs::SetString(TrackingManager::kOfflineEventKey,
                           R"({"events":[{"normal":true,"eName":"STORED","pName":[],"types":[],"values":[]}]})");
    // Built by hand because Create would run the first frame, and the event below has to be
    // tracked before that.
    auto* t = engine::GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    hub = t;
    t->TrackEvent("EARLY");  // before its first frame
    Step();
    ASSERT_TRUE(Ready());
    // The stored event goes first although it was loaded after EARLY was tracked, so the replay
    // stays oldest first across runs.
    EXPECT_EQ(Names(AnalyticsEvents()), (std::vector<std::string>{"STORED", "EARLY"}));
}

TEST_F(TrackingManagerTest, OrdinaryEventsGetTheIdsInTheCallersMapAttributionEventsDoNot) {
    PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
    Create();
    ASSERT_TRUE(Ready());
    ParameterMap params{{"a", "1"}};
    hub->TrackEvent("ORD", params);
    // The hub writes both ids into the map it was handed, so the caller's one entry grows to
    // three.
    EXPECT_EQ(params.size(), 3u);
    EXPECT_EQ(params.Find("appsflyer_id")->Text(), AttributionSdk::GetAttributionId());
    EXPECT_EQ(params.Find("af_firebase_id")->Text(), AnalyticsSdk::InstallationId());
    ParameterMap limited{{"b", 2}};
    hub->TrackLimitedEvent("af_lim", limited);
    // The list is read as key and value in turn; the fifth entry has no value and is dropped.
    hub->TrackEvent("LIST", std::vector<std::string>{"k1", "v1", "k2", "v2", "dangling"});
    hub->TrackEvent("ONE", "key", "value");
    EXPECT_EQ(AnalyticsEvents(), (std::vector<Delivered>{{"ORD", {{"a", "1"}}},
                                                         {"LIST", {{"k1", "v1"}, {"k2", "v2"}}},
                                                         {"ONE", {{"key", "value"}}}}));
    // AttributionEvents filters nothing out, unlike AnalyticsEvents, so a lone "b" proves that no
    // id was added.
    EXPECT_EQ(AttributionEvents(), (std::vector<Delivered>{{"af_lim", {{"b", "2"}}}}));
    // ORD, LIST, ONE and af_lim: ordinary and limited events share one counter.
    EXPECT_EQ(hub->EventsSent(), 4);
}

TEST_F(TrackingManagerTest, TheAttributionBackEndNeedsItsKeyButAlwaysForwards) {
    // Replaces the key set by SetUp; this has to happen before Create, as the back-end is set up
    // when the hub starts.
    engine::Settings::Set("attribution_key", "");
    PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
    Create();
    ASSERT_TRUE(Ready());
    auto* appsflyer = TrackingManager::appsflyerObject();
    ASSERT_NE(appsflyer, nullptr);
    EXPECT_EQ(appsflyer->gameObject()->name, "AppsFlyerObject");
    EXPECT_EQ(appsflyer->gameObject()->parent(), hub->gameObject());
    EXPECT_FALSE(appsflyer->InitSuccess());
    EXPECT_FALSE(appsflyer->UDID().has_value());
    EXPECT_FALSE(hub->AppsflyerID().has_value());
    EXPECT_FALSE(AttributionSdk::IsInitialised());
    ParameterMap params{{"flag", true}, {"x", 0.5f}};
    hub->TrackEvent("ORD", params);
    // Without a key there is no attribution id, so the hub leaves the entry out and does not add
    // an empty one.
    EXPECT_FALSE(params.Contains("appsflyer_id"));
    hub->TrackLimitedEvent("af_still_sent", params);
    // Forwarding does not depend on a successful set-up. Both SDKs receive the bool as the text
    // "True".
    EXPECT_EQ(AttributionEvents().at(0).params.at("flag"), "True");
    EXPECT_EQ(AttributionEvents().at(0).params.at("x"), "0.5");
    EXPECT_EQ(AnalyticsSdk::EventsNamed("ORD").at(0).Find("flag")->AsString(), "True");
    // Outside the office network (no settings) the full back-ends are the analytics SDK alone.
    EXPECT_EQ(hub->FullBackends().size(), 1u);
    EXPECT_EQ(hub->LimitedBackends().size(), 1u);
}

TEST_F(TrackingManagerTest, TheKeyIsUsedButNeverLogged) {
    Create();
    ASSERT_TRUE(Ready());
    // These checks give the loops below their meaning: the key really was handed over, so its
    // absence from the log is not just because it was never used.
    EXPECT_TRUE(AttributionSdk::IsInitialised());
    EXPECT_TRUE(AttributionSdk::HasDevKey());
    EXPECT_EQ(AttributionSdk::AppId(), engine::Platform::Facts().packageId);
    for (const auto& line : Log().Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    // The SDK's own call records are searched as well, since a key in a call's detail would be
    // just as readable as one in the log.
    for (const auto& call : AttributionSdk::Calls()) EXPECT_EQ(call.detail.find(kKey), std::string::npos) << call.detail;
}

TEST_F(TrackingManagerTest, ConversionDataReachSubscribersAndStoreLinksOpen) {
    Create();
    std::vector<std::string> campaigns;
    KivFramework::Analytics::AppsFlyerAnalytics::EventOnAppResume.Add(
        hub, [&](const KivFramework::Analytics::KivAttributeData& d, const std::string*) { campaigns.push_back(d.Campaign()); });
    AttributionSdk::InjectConversionData(R"({"campaign":"spring","af_status":"Non-organic","is_first_launch":true})");
    AttributionSdk::InjectConversionData("");
    AttributionSdk::InjectConversionData("{broken");
    Steps(2);
    // Empty and broken data still reach the subscriber, each with an empty campaign, so three
    // injections give three entries.
    EXPECT_EQ(campaigns, (std::vector<std::string>{"spring", "", ""}));
    // Only the last of the three callbacks is set. It passes the generated link to the attribution
    // object, which opens it as a URL.
    AttributionSdk::AttributeAndOpenStore("com.other.game", "promo", {}, {
        nullptr, nullptr,
        [](const std::string& link) { TrackingManager::appsflyerObject()->onOpenStoreLinkGenerated(link); }});
    Steps(2);
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_NE(engine::Platform::OpenedUrls()[0].find("com.other.game"), std::string::npos);
}

TEST_F(TrackingManagerTest, HugeParametersNeverMakeTheStoredBufferUnreadable) {
    AnalyticsSdk::ScriptInstallationId(InstallationIdScript::NeverCompletes());
    Create();
    // Three such blobs with their names and JSON around them exceed the limit, so at most two of
    // the four BIG events can be stored.
    const std::string big(OfflineEventHandler::kMaxTextBytes / 3, 'x');
    for (int i = 0; i < 4; ++i) {
        ParameterMap params{{"blob", big}, {"i", i}};
        hub->TrackEvent("BIG", params);
    }
    hub->TrackEvent("SMALL");
    PauseAndResume();
    EXPECT_TRUE(Log().Contains("too large to store", engine::LogLevel::Warning));
    EXPECT_LE(PlayerPrefs::GetString(TrackingManager::kOfflineEventKey).size(), OfflineEventHandler::kMaxTextBytes);
    // An unrelated preference saved next to the big buffer; reading it back in the next run shows
    // that the whole store is still readable.
    PlayerPrefs::SetInt("other", 7);
    NextRun();
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 7);
    Create();
    ASSERT_TRUE(Ready());
    const auto names = Names(AnalyticsEvents());
    ASSERT_GE(names.size(), 2u);
    // The newest events are the ones kept: SMALL comes last with a BIG right before it, while
    // older ones gave way.
    EXPECT_EQ(names.back(), "SMALL");
    EXPECT_EQ(names[names.size() - 2], "BIG");
}

TEST_F(TrackingManagerTest, TheSettingsComeFromTheFileOrTheEnvironment) {
    // Removes the key that SetUp put in, so that the values below come from the file.
    engine::Settings::Clear();
    ASSERT_TRUE(engine::Settings::Load(engine::Settings::DefaultFile()));
    Create();
    // The packaged default key; the collector off.
    EXPECT_EQ(hub->AppflyerKey(), "Qw7RtnBp2ZxcLmHs9VdKa");
    EXPECT_EQ(KivFramework::Analytics::LocalAnalytics::ServerPostLink(), "");
    EXPECT_EQ(KivFramework::Analytics::LocalAnalytics::ServerPrefix(), "");
    ::setenv("FUSECLASH_ATTRIBUTION_KEY", "FromTheEnvironment123", 1);
    ::setenv("FUSECLASH_OFFICE_COLLECTOR_URL", "http://127.0.0.1:51002/tracking", 1);
    ::setenv("FUSECLASH_OFFICE_NETWORK_PREFIX", "10.1.", 1);
    // The hub already exists and no frame has run, so the settings are read at each call and the
    // environment wins over the file. The variables belong to the whole process and are unset at
    // the end, or later tests would see them.
    EXPECT_EQ(hub->AppflyerKey(), "FromTheEnvironment123");
    EXPECT_EQ(KivFramework::Analytics::LocalAnalytics::ServerPostLink(), "http://127.0.0.1:51002/tracking");
    EXPECT_EQ(KivFramework::Analytics::LocalAnalytics::ServerPrefix(), "10.1.");
    ::unsetenv("FUSECLASH_ATTRIBUTION_KEY");
    ::unsetenv("FUSECLASH_OFFICE_COLLECTOR_URL");
    ::unsetenv("FUSECLASH_OFFICE_NETWORK_PREFIX");
}
