/*
 * Drives the static AnalyticsSdk with scripted answers and frame steps, then reads back what it
 * recorded. A request returns a task that stays pending until enough frames have run, so the tests
 * make the call, step, and then check the result. Events end up in an in-memory list and, in
 * automatic mode, also as lines of JSON in a file, while a call log keeps a text form of the
 * calls. Engine::Reset empties the recorded state, but the automatic mode lasts until it is turned
 * off.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/sdk/AnalyticsEventNames.h"
#include "engine/sdk/AnalyticsParameterNames.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <type_traits>

using namespace engine;
using namespace engine::sdk;

namespace {

// A bool converts silently to a number in C++, so it could be recorded as 1 or 0. The build stops
// here if a constructor ever accepts one.
static_assert(!std::is_constructible_v<EventParameter, std::string, bool>, "booleans are sent as text");

// Keeps the names in call order so a test can compare a whole sequence, including the ":done"
// entries written when a task completes.
std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const auto& c : AnalyticsSdk::Calls()) out.push_back(c.name);
    return out;
}

// Parses line by line. A line that is not JSON fails the test and is left out of the result, so
// later indexes shift. The optional raw text keeps the exact spelling of numbers, which parsing
// loses.
std::vector<Json> ReadLines(const std::filesystem::path& file, std::string* raw = nullptr) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Json> out;
    std::string line;
    while (std::getline(in, line)) {
        if (raw) *raw += line + "\n";
        auto j = ParseJson(line);
        EXPECT_TRUE(j.has_value()) << line;
        if (j) out.push_back(*j);
    }
    return out;
}

class AnalyticsSdkTest : public engine::testing::EngineTest {};

TEST_F(AnalyticsSdkTest, DependencyCheckCanFailThenSucceed) {
    // The 2 is the number of frames before the answer: the task is still pending after one Step
    // and done after the second.
    AnalyticsSdk::ScriptDependencyCheck({DependencyStatus::Missing, 2});
    auto first = AnalyticsSdk::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_FALSE(first.IsDone());
    Step();
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Result(), DependencyStatus::Missing);
    // A failed check must not create the app object; the successful retry below does.
    EXPECT_EQ(AnalyticsSdk::DefaultApp(), nullptr);

    // Nothing scripted: Available one frame later, and the app object exists from then on.
    auto retry = AnalyticsSdk::CheckAndFixDependenciesAsync();
    EXPECT_FALSE(retry.IsDone());
    Step();
    ASSERT_TRUE(retry.IsDone());
    EXPECT_EQ(retry.Result(), DependencyStatus::Available);
    auto app = AnalyticsSdk::DefaultApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->name, "default");

    // Each attempt logs a start and a completion, so index 1 is the first completion and its
    // detail holds the status name.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"CheckAndFixDependenciesAsync", "CheckAndFixDependenciesAsync:done",
                                                     "CheckAndFixDependenciesAsync",
                                                     "CheckAndFixDependenciesAsync:done"}));
    EXPECT_EQ(AnalyticsSdk::Calls()[1].detail, "Missing");
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UpdateRequired), "UpdateRequired");
}

struct Waiter : Behaviour {
    ENGINE_COMPONENT(Waiter)
    std::string id;
    // Tells a routine that got past its await from one that is still waiting or was ended by a
    // failure, since id is empty in both of those cases.
    bool resumed = false;
};

// The task is taken by value so the coroutine keeps its own copy while suspended; a reference
// could dangle. When the task faults, neither assignment runs.
Routine AwaitId(Waiter* w, Task<std::string> t) {
    w->id = co_await t;
    w->resumed = true;
}

TEST_F(AnalyticsSdkTest, InstallationIdScripts) {
    // Read before the loop because the case that scripts no id must answer with this same value.
    const std::string own = AnalyticsSdk::InstallationId();
    const struct Case {
        const char* label;
        InstallationIdScript script;
        bool done;
        bool faulted;
        std::string id;
    } cases[] = {
        {"given id after 3 frames", InstallationIdScript::Completes(3, "abc"), true, false, "abc"},
        {"own id", InstallationIdScript::Completes(), true, false, own},
        {"fails", InstallationIdScript::Fails(2), true, true, ""},
        {"never", InstallationIdScript::NeverCompletes(), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        AnalyticsSdk::ScriptInstallationId(c.script);
        auto task = AnalyticsSdk::GetInstallationIdAsync();
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartCoroutine(AwaitId(w, task));
        // Steps through the frames in which the answer must not be there yet. For Completes(3,
        // "abc") that is two steps, and the single step after the loop brings the third frame and
        // the answer.
        for (int i = 1; i < c.script.frames; ++i) {
            Step();
            EXPECT_FALSE(task.IsDone()) << "frame " << i;
        }
        // A request that never answers has no last frame to wait for, so 600 frames without a
        // result stand for never.
        Steps(c.done ? 1 : 600);
        EXPECT_EQ(task.IsDone(), c.done);
        EXPECT_EQ(task.IsFaulted(), c.faulted);
        // Result is read on faulted and pending tasks too, and gives an empty string there.
        EXPECT_EQ(task.Result(), c.id);
        // A routine awaiting the id resumes on success; a failure ends it (logged), nothing more.
        EXPECT_EQ(w->resumed, c.done && !c.faulted);
        EXPECT_EQ(w->id, c.id);
        EXPECT_EQ(Log().Contains("installation id request failed", LogLevel::Error), c.faulted);
        // Without this the error logged by the failing case would still be found in the next case,
        // which expects none.
        Log().Clear();
    }
}

TEST_F(AnalyticsSdkTest, InstallationIdIsStablePerDeviceAndPackage) {
    const std::string id = AnalyticsSdk::InstallationId();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix has 8 characters, which leaves 16 of the 24 for the rest.
    EXPECT_EQ(id.rfind("install-", 0), 0u);
    EXPECT_EQ(id.size(), 24u);
    Engine::Reset();
    EXPECT_EQ(AnalyticsSdk::InstallationId(), id);
    // The id follows the device identifier at the next read, with no reset in between, until an id
    // set explicitly takes its place.
    Platform::Facts().deviceUniqueIdentifier = "another-device";
    EXPECT_NE(AnalyticsSdk::InstallationId(), id);
    AnalyticsSdk::SetInstallationId("set-by-test");
    EXPECT_EQ(AnalyticsSdk::InstallationId(), "set-by-test");
}

TEST_F(AnalyticsSdkTest, EventsUserDataAndCollectionSwitch) {
    using E = AnalyticsEventNames;
    using P = AnalyticsParameterNames;
    AnalyticsSdk::SetUserId("device-1");
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    AnalyticsSdk::LogEvent(E::Login);
    // The argument types differ on purpose of coverage: int, 64-bit signed, float and 64-bit
    // unsigned. The last one, 2^64 - 1, does not fit a signed 64-bit value and is held at
    // INT64_MAX rather than wrapping to -1.
    AnalyticsSdk::LogEvent(E::EarnVirtualCurrency, {{P::VirtualCurrencyName, "cash"},
                                                    {P::Value, 25},
                                                    {"max_level", int64_t{9'000'000'000}},
                                                    {"ratio", 0.5f},
                                                    {"big", uint64_t{~0ull}}});
    AnalyticsSdk::SetUserProperty("userType", "Free");
    AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    AnalyticsSdk::LogEvent(E::LevelStart, {{P::Level, 3}});
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);

    const auto& events = AnalyticsSdk::Events();
    ASSERT_EQ(events.size(), 2u);  // level_start was sent while collection was off
    EXPECT_EQ(events[0].name, "login");
    EXPECT_TRUE(events[0].params.empty());
    const auto& earn = events[1];
    EXPECT_EQ(earn.name, "earn_virtual_currency");
    ASSERT_EQ(earn.params.size(), 5u);
    EXPECT_EQ(earn.params[0], EventParameter("virtual_currency_name", "cash"));
    EXPECT_TRUE(earn.Find("value")->IsInt());
    EXPECT_EQ(earn.Find("value")->AsInt(), 25);
    EXPECT_EQ(earn.Find("max_level")->AsInt(), 9'000'000'000);
    EXPECT_TRUE(earn.Find("ratio")->IsDouble());
    // Exact comparison works because 0.5 has the same value as a float and as a double.
    EXPECT_EQ(earn.Find("ratio")->AsDouble(), 0.5);
    EXPECT_EQ(earn.Find("big")->AsInt(), INT64_MAX);
    EXPECT_EQ(earn.Find("nope"), nullptr);
    EXPECT_EQ(AnalyticsSdk::EventsNamed("login").size(), 1u);

    EXPECT_EQ(AnalyticsSdk::UserId(), "device-1");
    EXPECT_TRUE(AnalyticsSdk::CollectionEnabled());
    EXPECT_EQ(AnalyticsSdk::UserProperties().at("userType"), "Free");
    const auto& calls = AnalyticsSdk::Calls();
    // Calls are logged in order, also those that record no event: index 3 is the currency event, 4
    // the user property, 5 the switch to off and 6 the event dropped because of it.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[3].detail,
              "earn_virtual_currency virtual_currency_name=cash value=25 max_level=9000000000 ratio=0.5 "
              "big=9223372036854775807");
    EXPECT_EQ(calls[4].detail, "userType=Free");
    EXPECT_EQ(calls[6].detail, "level_start level=3 (collection off)");

    Engine::Reset();
    EXPECT_TRUE(AnalyticsSdk::Events().empty());
    EXPECT_TRUE(AnalyticsSdk::Calls().empty());
    EXPECT_TRUE(AnalyticsSdk::UserId().empty());
    EXPECT_TRUE(AnalyticsSdk::UserProperties().empty());
    EXPECT_EQ(AnalyticsSdk::DefaultApp(), nullptr);
}

// Under this locale a plain stream prints 1234567 as 1.234.567 and 0.1 as 0,1, neither of which is
// the intended JSON number.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(AnalyticsSdkTest, AutomaticModeAppendsJsonLines) {
    const auto file = DataDir() / "analytics.jsonl";
    { std::ofstream(file) << R"({"earlier":"run"})" << '\n'; }
    // The locale takes ownership of the facet, so nothing deletes it here. The global locale
    // belongs to the whole process, hence the saved copy that is put back below.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    AnalyticsSdk::EnableAutomaticMode();  // the persistent folder by default
    EXPECT_EQ(AnalyticsSdk::EventsFile(), file);
    // Moves to frame 1, the number expected in the records below.
    Step();
    AnalyticsSdk::SetUserId("u1");
    // The quotes and the newline must be escaped; a raw newline would split the record over two
    // lines of the file.
    AnalyticsSdk::LogEvent("MENU", {{"name", "Hub \"main\"\n"},
                                    {"time", 0.1},
                                    {"count", 1234567},
                                    {"tiny", -2.5e-7},
                                    {"huge", 1e21},
                                    {"nan", std::nan("")}});
    AnalyticsSdk::SetUserProperty("totalPaid", "2");
    AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    AnalyticsSdk::LogEvent("dropped");
    std::locale::global(old);

    std::string raw;
    const auto lines = ReadLines(file, &raw);
    // The earlier line, the user id, one event, the property and the switch to off. The event sent
    // while collection was off leaves no line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Json::parse(R"({"earlier":"run"})"));  // appended, not replaced
    EXPECT_EQ(lines[1], Json::parse(R"({"frame":1,"type":"user_id","value":"u1"})"));
    // JSON has no NaN, so that parameter is written as null and keeps its name.
    EXPECT_EQ(lines[2], Json::parse(R"({"frame":1,"type":"event","name":"MENU","params":{"name":"Hub \"main\"\n",
        "time":0.1,"count":1234567,"tiny":-2.5e-07,"huge":1e21,"nan":null}})"));
    EXPECT_EQ(lines[3], Json::parse(R"({"frame":1,"type":"user_property","name":"totalPaid","value":"2"})"));
    EXPECT_EQ(lines[4], Json::parse(R"({"frame":1,"type":"collection_enabled","value":false})"));
    // Invariant number text, whatever the global locale.
    EXPECT_NE(raw.find(R"("time":0.1,"count":1234567,)"), std::string::npos) << raw;

    // The setting is the host's: it survives a reset, and ends only when turned off.
    Engine::Reset();
    EXPECT_TRUE(AnalyticsSdk::IsAutomaticMode());
    // Collection was off before the reset, yet this event is written, so the reset also turns
    // collection back on.
    AnalyticsSdk::LogEvent("after_reset");
    AnalyticsSdk::DisableAutomaticMode();
    AnalyticsSdk::LogEvent("not_written");
    const auto after = ReadLines(file);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[5]["name"], "after_reset");
}

TEST_F(AnalyticsSdkTest, UnwritableEventsFileWarnsOnceAndKeepsRecording) {
    // Opening a folder for writing fails for both events, but the warning appears once and the
    // in-memory list still receives both.
    AnalyticsSdk::EnableAutomaticMode(DataDir());  // a folder, not a file
    AnalyticsSdk::LogEvent("a");
    AnalyticsSdk::LogEvent("b");
    EXPECT_EQ(Log().Count("AnalyticsSdk: cannot write"), 1u);
    EXPECT_EQ(AnalyticsSdk::Events().size(), 2u);
}

}  // namespace
