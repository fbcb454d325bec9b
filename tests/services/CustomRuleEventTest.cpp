// The remote attribution rules: building each rule, matching it against an event's parameters,
// and the hub's table of rules (replaced whole, malformed rules dropped alone, order kept).
#include "tests/services/TrackingTestKit.h"

#include "services/CustomRuleEvent.h"

#include <optional>

using fctest::AttributionEvents;
using fctest::Names;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::ParamValue;
using KivFramework::Analytics::TrackingManager;

namespace {

// Returns the rule unbuilt; Build has to succeed before ProcessEvent can fire. The fixed event
// name plays no part in matching here, since ProcessEvent receives only parameters and the hub
// picks the rules by event name.
CustomRuleEvent Rule(std::string param, std::string value, std::string op) {
    CustomRuleEvent r;
    r.eventName = "EV";
    r.paramName = std::move(param);
    r.paramValue = std::move(value);
    r.comparisonMethod = std::move(op);
    r.appsflyerEventName = "af_ev";
    return r;
}

}  // namespace

// Builds each row's rule and then feeds it values of "p". Invalid rows must fail to build and stay
// silent; valid ones must return the attribution name exactly for the values marked true.
TEST(CustomRuleEventTest, BuildingAndMatching) {
    struct Case {
        const char* what;
        CustomRuleEvent rule;
        bool valid;
        std::vector<std::pair<ParamValue, bool>> matches;  // value of "p" -> fires
    };
    const std::vector<Case> cases = {
        {"'>' fires above any listed number", Rule("p", "3;10", ">"), true, {{4, true}, {3, false}, {11, true}, {"4", true}}},
        {"'<' fires below any listed number", Rule("p", "3;10", "<"), true, {{9, true}, {10, false}, {2, true}}},
        {"'>=' and a sign", Rule("p", " +5 ", ">="), true, {{5, true}, {4, false}}},
        {"'<='", Rule("p", "-2", "<="), true, {{-2, true}, {-1, false}}},
        {"'><' swaps a reversed pair and is strict", Rule("p", "10;5", "><"), true,
         {{5, false}, {6, true}, {9, true}, {10, false}}},
        {"'<>' is strict outside", Rule("p", "5;10", "<>"), true, {{4, true}, {5, false}, {10, false}, {11, true}}},
        {"'=' is exact text, case-sensitive", Rule("p", "win;lose", "="), true,
         {{"win", true}, {"Win", false}, {"lose", true}, {"", false}}},
        {"'=' keeps empty pieces", Rule("p", "a;;b", "="), true, {{"", true}, {"b", true}}},
        {"'=' compares a number's text", Rule("p", "2.5", "="), true, {{2.5f, true}, {2.5, true}}},
        {"a numeric rule never fires on text that is no integer", Rule("p", "3", ">"), true,
         {{"abc", false}, {4.5, false}, {"99999999999", false}, {true, false}}},
        {"empty value: the parameter's presence", Rule("p", "", "??"), true, {{"anything", true}}},
        {"empty parameter: every occurrence", Rule("", "x", "??"), true, {}},
        {"three numbers for '><'", Rule("p", "1;2;3", "><"), false, {}},
        {"one number for '<>'", Rule("p", "1", "<>"), false, {}},
        {"an unknown operator", Rule("p", "1", "=>"), false, {}},
        {"no operator", Rule("p", "1", ""), false, {}},
        {"a piece that is no integer", Rule("p", "3;x", ">"), false, {}},
        {"an empty piece for a number", Rule("p", "3;", ">"), false, {}},
        {"an integer beyond 32 bits", Rule("p", "4294967296", ">"), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, so the rule is copied before it is built.
        CustomRuleEvent rule = c.rule;
        EXPECT_EQ(rule.Build(), c.valid);
        if (!c.valid) {
            // The parameter is present on purpose: silence must come from the failed build, not
            // from missing data.
            EXPECT_FALSE(rule.ProcessEvent(ParameterMap{{"p", 1}}).has_value());
            continue;
        }
        for (const auto& [value, fires] : c.matches) {
            SCOPED_TRACE(value.Text());
            // The result is the attribution event's name, or an empty optional when the rule does
            // not fire.
            EXPECT_EQ(rule.ProcessEvent(ParameterMap{{"p", value}}), fires ? std::optional<std::string>("af_ev") : std::nullopt);
        }
        // A rule on a parameter never fires without it.
        if (!rule.paramName.empty()) EXPECT_FALSE(rule.ProcessEvent(ParameterMap{{"q", 1}}).has_value());
        else EXPECT_EQ(rule.ProcessEvent(ParameterMap{}), std::optional<std::string>("af_ev"));
    }
    // A rule with neither parameter nor operator is otherwise valid and fires on every occurrence,
    // so the failure comes from the cleared event name alone. The same holds for the cleared
    // attribution name below.
    CustomRuleEvent noName = Rule("", "", "");
    noName.eventName.clear();
    EXPECT_FALSE(noName.Build());
    CustomRuleEvent noTarget = Rule("", "", "");
    noTarget.appsflyerEventName.clear();
    EXPECT_FALSE(noTarget.Build());
    // A rule that was never built stays silent.
    EXPECT_FALSE(CustomRuleEvent().ProcessEvent(ParameterMap{}).has_value());
}

// Writes every event it gets into one sequence, marking attribution events.
struct SequenceBackend : KivFramework::Analytics::IAnalytic {
    // Borrowed, not owned. It must be set before the first event, since both TrackEvent overloads
    // use it without a check.
    std::vector<std::string>* out = nullptr;
    std::string prefix;
    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { out->push_back(prefix + name); }
    // Parameters are left out, so the sequence can prove order and route but not content.
    void TrackEvent(const std::string& name, ParameterMap&) override { out->push_back(prefix + name); }
    void ApplicationOnPause(bool) override {}
};

// Both backends write into one vector, which makes the order between the full and the limited list
// visible. They hold pointers to a member of this object, so it must not be copied or moved once
// tracking is initialised.
struct SequenceHub : TrackingManager {
    std::vector<std::string> sequence;
    SequenceBackend full, limited;
    void InitTracking() override {
        TrackingManager::InitTracking();
        // Set before the backends join the lists, so no event can reach one without a target.
        full.out = limited.out = &sequence;
        limited.prefix = "limited:";
        Analytics.push_back(&full);
        LimitedAnalytics.push_back(&limited);
    }
};

// Gives each test a fresh hub with recording backends. Calls go through the inherited hub pointer,
// while seq gives access to the recorded sequence.
class RuleTableTest : public fctest::TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Stored before the hub is created, so the key is already there when its initialisation
        // runs.
        engine::PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
        seq = Create<SequenceHub>();
        ASSERT_TRUE(Ready());
    }
    SequenceHub* seq = nullptr;
    // Attribution events pile up during a test, so this notes their number first and returns only
    // the names added by this call: with 3 before and 5 after, the last two.
    std::vector<std::string> Fired(const std::string& event, ParameterMap params) {
        const size_t before = AttributionEvents().size();
        hub->TrackEvent(event, params);
        auto all = Names(AttributionEvents());
        return {all.begin() + static_cast<long>(before), all.end()};
    }
};

TEST_F(RuleTableTest, MatchingRulesSendTheirAttributionEventsInOrderBeforeTheEvent) {
    hub->UpdateCustomRuleData(R"([
        {"eventName":"UNLOCK_HERO","appsflyerEventName":"af_unlock"},
        {"eventName":"DAILY_REWARD","paramName":"day","appsflyerEventName":"af_daily"},
        {"eventName":"LEVEL","paramName":"level","paramValue":"3;10","comparisonMethod":">","appsflyerEventName":"af_gt"},
        {"eventName":"LEVEL","paramName":"level","paramValue":"10;5","comparisonMethod":"><","appsflyerEventName":"af_in"},
        {"eventName":"LEVEL","paramName":"level","paramValue":"1;2;3","comparisonMethod":"><","appsflyerEventName":"af_bad"},
        {"eventName":"LEVEL","paramName":"level","paramValue":"1","comparisonMethod":"~","appsflyerEventName":"af_bad2"},
        "not a rule",
        {"eventName":"END","paramName":"result","paramValue":"win;lose","comparisonMethod":"=","appsflyerEventName":"af_end"}
    ])");
    // The three dropped entries are af_bad with three numbers for a range, af_bad2 with an unknown
    // operator, and the plain string. Two of the four LEVEL rules therefore remain.
    EXPECT_TRUE(Log().Contains("3 of 8 attribution rules are invalid", engine::LogLevel::Warning));
    EXPECT_EQ(hub->Rules().at("LEVEL").size(), 2u);
    EXPECT_EQ(Fired("UNLOCK_HERO", {{"id", 4}}), std::vector<std::string>{"af_unlock"});
    EXPECT_EQ(Fired("DAILY_REWARD", {{"day", 1}}), std::vector<std::string>{"af_daily"});
    // The two rules are "above 3 or above 10" and "strictly between 5 and 10". So 4 and 10 fire
    // only the first, 6 fires both in table order, and 3 fires neither.
    EXPECT_EQ(Fired("LEVEL", {{"level", 4}}), std::vector<std::string>{"af_gt"});
    EXPECT_EQ(Fired("LEVEL", {{"level", 6}}), (std::vector<std::string>{"af_gt", "af_in"}));
    EXPECT_EQ(Fired("LEVEL", {{"level", 10}}), std::vector<std::string>{"af_gt"});
    EXPECT_EQ(Fired("LEVEL", {{"level", 3}}), std::vector<std::string>{});
    EXPECT_EQ(Fired("END", {{"result", "Win"}}), std::vector<std::string>{});
    // The attribution events go out before the event itself, without parameters.
    seq->sequence.clear();
    // The value is passed as text, and "7" still satisfies both numeric rules. The attribution
    // events reach the limited backend, the event itself the full one.
    hub->TrackEvent("LEVEL", "level", "7");
    EXPECT_EQ(seq->sequence, (std::vector<std::string>{"limited:af_gt", "limited:af_in", "LEVEL"}));
    EXPECT_TRUE(AttributionEvents().back().params.empty());
}

TEST_F(RuleTableTest, TheTableIsReplacedWholeAndKeptWhenTheTextIsNoArray) {
    hub->UpdateCustomRuleData(R"([{"eventName":"A","appsflyerEventName":"af_a"}])");
    // The first text is valid JSON but an object, others are cut off or no JSON at all. Each must
    // leave the rule for A in force.
    for (const char* bad : {R"({"eventName":"A"})", "[1,2", "nonsense", "\"text\"", "42"}) {
        SCOPED_TRACE(bad);
        // Cleared in each pass, so the warning found below belongs to this text and not to the one
        // before.
        Log().Clear();
        hub->UpdateCustomRuleData(bad);
        EXPECT_TRUE(Log().Contains("not a JSON array", engine::LogLevel::Warning));
        EXPECT_EQ(Fired("A", {}), std::vector<std::string>{"af_a"});
    }
    hub->UpdateCustomRuleData(R"([{"eventName":"B","appsflyerEventName":"af_b"}])");
    // The new table is not merged with the old one: A no longer fires, although the text for B
    // does not mention it.
    EXPECT_EQ(Fired("A", {}), std::vector<std::string>{});
    EXPECT_EQ(Fired("B", {}), std::vector<std::string>{"af_b"});
    hub->UpdateCustomRuleData("");
    EXPECT_TRUE(hub->Rules().empty());
    hub->UpdateCustomRuleData("[]");
    EXPECT_TRUE(hub->Rules().empty());
}
