// The analytics events the record's operations send: cash earned and spent, fighters granted, the
// level end and the tutorial's end, and the remove-ads offers becoming active. They reach the game's
// tracking with the game's figures added.
#include "tests/state/GameDataFixture.h"

#include "services/GameTracking.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs operations on a fresh game record and compares the complete list of analytics events they
// send with an expected list. A recording tracker stands in for the real one: it turns each
// event's parameters into text and hands them to a callback, which appends them to the fixture's
// list. The helpers build the expected events with the same parameter keys, so name, keys and
// values must all match exactly. In each case the setup step runs first and its events are thrown
// away, so only the events of the operation under test are compared.
struct Sent {
    std::string name;
    std::map<std::string, std::string> params;
    bool operator==(const Sent&) const = default;
};

// Lets a failed comparison print the events in readable form. It sits in the same namespace as the
// struct so that argument-dependent lookup finds it from inside the test library.
std::ostream& operator<<(std::ostream& os, const Sent& e) {
    os << e.name << " {";
    for (const auto& [k, v] : e.params) os << k << "=" << v << " ";
    return os << "}";
}

// A fresh record is at story level 1; the fixture's player fighter is 1.
Sent Earn(int amount, const std::string& reason) {
    return {"earn_virtual_currency",
            {{"virtual_currency_name", "cash"}, {"value", std::to_string(amount)}, {"reason", reason}, {"max_level", "1"}}};
}
// Differs from the earning event in one key: the reason travels as item_name here and as reason
// there.
Sent Spend(int amount, const std::string& reason) {
    return {"spend_virtual_currency",
            {{"virtual_currency_name", "cash"}, {"value", std::to_string(amount)}, {"item_name", reason}, {"max_level", "1"}}};
}
// The reason is expected under two keys, type and new, so a grant for "battlePass" carries that
// text twice.
Sent Unlock(int id, const std::string& reason) {
    return {"UNLOCK_HERO",
            {{"id", std::to_string(id)}, {"max_level", "1"}, {"type", reason}, {"price", "0"}, {"new", reason}, {"choose_hero", "0"}}};
}
const Sent kWin{"level_end",
                {{"level", "1"}, {"level_mode", "STORY"}, {"success", "True"}, {"sub_level", "0"}, {"character", "1"},
                 {"booster", ""}, {"result", "win"}, {"play_time", "0"}, {"revive", "1"}, {"remain_process", "0"},
                 {"remain_hp", "0"}, {"tournament_season", "0"}, {"max_level", "1"}}};
const Sent kTutorialEnd{"TUTORIAL", {{"step", "6"}}};

// What reaches the game's tracking, parameters as text; it has no back-ends.
struct RecordingGameTracking : GameTracking {
    // May be empty; the override checks it before calling, so events sent before the callback is
    // set are dropped without harm.
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> onEvent;
    // Does nothing on purpose, so no back-end is started for the tests.
    void Start() override {}
    using TrackingManager::TrackEvent;
    // The base version is not called, so an event ends here. Without the using-declaration above,
    // this override would hide the other overloads of the same name.
    void TrackEvent(const std::string& name, KivFramework::Analytics::ParameterMap& params) override {
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] : params) texts[key] = value.Text();
        if (onEvent) onEvent(name, texts);
    }
};

class GameDataAnalyticsTest : public GameDataTest {
protected:
    // The base set-up has to run before the tracker's game object is created. The callback
    // captures this fixture and writes to its list, so it must not be called after the fixture is
    // gone.
    void SetUp() override {
        GameDataTest::SetUp();
        tracking = engine::GameObject::Create("GameTracking")->AddComponent<RecordingGameTracking>();
        tracking->onEvent = [this](const std::string& name, const std::map<std::string, std::string>& params) {
            sent.push_back({name, params});
        };
    }
    RecordingGameTracking* tracking = nullptr;
    std::vector<Sent> sent;
};

}  // namespace

TEST_F(GameDataAnalyticsTest, EachOperationSendsItsEventsAndNoOthers) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> before;  // not recorded
        std::function<void(GameData&)> run;
        // The complete list in sending order; an empty list means that the operation must send
        // nothing at all.
        std::vector<Sent> expected;
    };
    const auto none = [](GameData&) {};
    // Holding 50 lets the cases below spend 20 with success and 51 with failure, just one above
    // what is held.
    const auto cash50 = [](GameData& d) { d.AddSoftCurrency(50, "setup"); };
    const std::vector<Case> cases = {
        {"a cash gain", none, [](GameData& d) { d.AddSoftCurrency(30, "win"); }, {Earn(30, "win")}},
        {"a negative gain is still reported", none, [](GameData& d) { d.AddSoftCurrency(-5, "test"); }, {Earn(-5, "test")}},
        {"a spend", cash50, [](GameData& d) { d.UseSoftCurrency(20, "unlock Hero For Merge"); },
         {Spend(20, "unlock Hero For Merge")}},
        {"a spend of nothing", cash50, [](GameData& d) { d.UseSoftCurrency(0, "t"); }, {}},
        {"a spend that fails", cash50, [](GameData& d) { d.UseSoftCurrency(51, "t"); }, {}},
        {"event tokens", none,
         [](GameData& d) {
             // Both a gain and a successful spend of event tokens are made here, and neither may
             // produce a currency event.
             d.AddEventCurrency(9, "t");
             d.UseEventCurrency(4, "t");
         },
         {}},
        {"a cash reward", none, [](GameData& d) { d.ClaimReward(RewardData(RewardType::ZENIE, 40), 0, "battlePass", "x"); },
         {Earn(40, "battlePass")}},
        {"an empty cash reward", none, [](GameData& d) { d.ClaimReward(RewardData(RewardType::ZENIE, 0), 0, "battlePass", "x"); },
         {}},
        {"a fighter granted", none, [](GameData& d) { d.ClaimReward(RewardData(RewardType::CHARACTER, 5), 0, "battlePass", "x"); },
         {Unlock(5, "battlePass")}},
        {"a fighter already owned", none, [](GameData& d) { d.ClaimReward(RewardData(RewardType::CHARACTER, 1), 0, "noel", "x"); },
         {}},
        {"a fighter unlocked directly", none, [](GameData& d) { d.UnlockFighter(2, 0, "Use Cash", false); }, {}},
        {"a win", none, [](GameData& d) { d.WinBattle(GameMode::VERSUS); }, {kWin}},
        {"the tutorial battle won, then another win", [](GameData&) { GlobalInfo::IsTrackingTutorialBattle = true; },
         [](GameData& d) {
             // The flag set beforehand adds the tutorial's event after the first win only. The
             // second win sends just its level end, so the first one must have used up the flag.
             d.WinBattle(GameMode::VERSUS);
             d.WinBattle(GameMode::VERSUS);
         },
         {kWin, kTutorialEnd, kWin}},
        {"a loss", [](GameData&) { GlobalInfo::IsTrackingTutorialBattle = true; },
         [](GameData& d) { d.LoseBattle(GameMode::VERSUS); }, {}},
        {"the first offer activated, then watched again", none,
         [](GameData& d) {
             // Four calls must give a single event: the activation is reported once and watching
             // again afterwards is silent.
             for (int i = 0; i < 4; ++i) d.SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
         },
         {{"REMOVE_ADS", {}}}},
        {"the one-time offer activated", none,
         [](GameData& d) {
             // The second offer has its own event name, and five calls again give one event.
             for (int i = 0; i < 5; ++i) d.SetRemoveAdsOfferProrgess("RemoveAdsOffer2");
         },
         {{"REMOVE_ADS_OFFER", {}}}},
        {"an offer's battles used", [](GameData& d) { for (int i = 0; i < 3; ++i) d.SetRemoveAdsOfferProrgess("RemoveAdsOffer1"); },
         [](GameData& d) { for (int i = 0; i < 5; ++i) d.UseRemoveAdsOffer(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // This flag is static and not part of the record, so a case that set it, such as the loss,
        // would otherwise affect the next one.
        GlobalInfo::IsTrackingTutorialBattle = false;
        c.before(*data);
        // Must come after the setup step: the 50 cash given there sends an earning event of its
        // own, which would otherwise be counted.
        sent.clear();
        c.run(*data);
        // Comparing whole vectors catches a missing, extra or reordered event as well as a wrong
        // parameter.
        EXPECT_EQ(sent, c.expected);
    }
}
