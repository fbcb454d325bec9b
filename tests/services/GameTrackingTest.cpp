// The game's analytics events: each with its exact name and parameters read from the player's
// record, the match hand-over and the battle, and the game state added to the framework's rewarded
// and currency events.
#include "tests/state/GameDataFixture.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using KivFramework::Ads::AdsType;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::TrackingManager;
using Params = std::map<std::string, std::string>;

namespace {

// One recorded event. The defaulted equality compares the name and the whole parameter map, so an
// extra or a missing parameter fails an expectation just as a wrong value does.
struct Sent {
    std::string name;
    Params params;
    bool operator==(const Sent&) const = default;
};

// Lets a failed comparison print the event's name and its parameters instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& e) {
    os << e.name << " {";
    for (const auto& [k, v] : e.params) os << k << "=" << v << " ";
    return os << "}";
}

// What reaches the hub from the game's tracking, parameters as text; it has no back-ends.
struct RecordingGameTracking : GameTracking {
    // Events in the order they were sent; Take() empties it.
    std::vector<Sent> sent;
    // Replaces the inherited start-up with nothing, so the component does no more than record.
    void Start() override {}
    using TrackingManager::TrackEvent;
    // This override would hide the base's other TrackEvent overloads by name; the using line above
    // keeps them callable.
    void TrackEvent(const std::string& name, ParameterMap& params) override {
        Params texts;
        // Numbers become text here, so an integer 5 is compared as "5" in the expectations.
        for (const auto& [key, value] : params) texts[key] = value.Text();
        sent.push_back({name, texts});
    }
};

// A fighter whose hit points a test sets directly (a battle would derive them from the tables).
struct FighterWithHp : BaseCharacter {
    // Takes any pair unchecked: the tests pass 5 of 0 and 150 of 100 to reach the limits of the
    // share calculation.
    void Set(int hp, int max) {
        _maxHP = max;
        _hp = hp;
    }
};

// Shared set-up for the event tests. The game keeps much of its state in statics, which outlive a
// test, so SetUp gives them known values and TearDown clears those a test may have changed.
class GameTrackingTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // This is the "4" that the expected level events carry as "character".
        GameManager::P1FighterID = {4};
        GameManager::isPlayTournament = false;
        GlobalInfo::IsShowReplay = false;
        GameTracking::item_type.clear();
        // With no hook and no advert record in the scene, the rewarded count starts from zero and
        // the first impression reports 1.
        GameTracking::GetRewardAdsViewNumber = {};
        tracking = engine::GameObject::Create("GameTracking")->AddComponent<RecordingGameTracking>();
        Fresh();
        // Progress counts from zero, so 4 finished levels give the "5" seen in "level" and
        // "max_level".
        data->SetStoryModeProgress(4);  // story level 5
    }
    // The statics go back before the base takes the scene down, so a tournament flag or a count
    // hook does not reach the next test.
    void TearDown() override {
        GameManager::isPlayTournament = false;
        GameTracking::GetRewardAdsViewNumber = {};
        GameDataTest::TearDown();
    }
    // A battle of `enemyHp` of `enemyMax` against `playerHp` of `playerMax`, after `seconds`.
    void Battle(int playerHp, int playerMax, int enemyHp, int enemyMax, float seconds, bool boss = false) {
        // The object names matter: the level-end test finds these four by name to destroy them
        // between its cases.
        auto* battle = engine::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        auto* player = engine::GameObject::Create("P1")->AddComponent<FighterWithHp>();
        auto* enemy = engine::GameObject::Create("P2")->AddComponent<FighterWithHp>();
        player->Set(playerHp, playerMax);
        enemy->Set(enemyHp, enemyMax);
        battle->playerCharacter = player;
        battle->enemyCharacter = enemy;
        battle->SetLevelHasBoss(boss);
        // The match time is read from the menu and not from the battle, so a battle without this
        // object would have no time to report.
        engine::GameObject::Create("BattleMenu")->AddComponent<BattleMenu>()->MatchTime = seconds;
    }
    // Hands over what was recorded and leaves the list empty, so each expectation sees just the
    // events since the previous call.
    std::vector<Sent> Take() { return std::exchange(tracking->sent, {}); }

    // Owned by its game object; a test that destroys that object must also clear this pointer.
    RecordingGameTracking* tracking = nullptr;
};

// Builds the full parameter set of a "level_start". "max_level" stays 5 whatever the level is,
// because it follows the story progress: a tournament step sends level 3 with max_level 5.
Params Start(const std::string& level, const std::string& mode, const std::string& booster, const std::string& season = "0") {
    return {{"level", level},     {"level_mode", mode},          {"sub_level", "0"},
            {"character", "4"},   {"booster", booster},          {"tournament_season", season},
            {"max_level", "5"}};
}

}  // namespace

TEST_F(GameTrackingTest, LevelStartReportsTheLevelModeAndBoosters) {
    // No battle exists in the scene yet, and the mode is still reported, as STORY.
    GameTracking::TrackPlay();
    EXPECT_EQ(Take(), (std::vector<Sent>{{"level_start", Start("5", "STORY", "")}}));
    // Both boosters are gained before they are used, so the record has one of each to spend.
    data->GainBooster(BoosterType::COIN, 1);
    data->GainBooster(BoosterType::HP, 1);
    data->UseBooster(BoosterType::COIN, false);
    data->UseBooster(BoosterType::HP, false);
    GameTracking::TrackPlay();
    // COIN was used first, yet HP comes first in the text: the list does not follow the order of
    // use.
    EXPECT_EQ(Take(), (std::vector<Sent>{{"level_start", Start("5", "STORY", "HP;COIN")}}));
    // Sending the event has a side effect: the level is also stored under this preference key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TrackingManager::kMaxLevelKey), 5);

    // The hit points are fillers here; the boss flag alone turns the mode from STORY to BOSS.
    Battle(1, 1, 1, 1, 0, /*boss=*/true);
    // Drops the two boosters used above, which would otherwise show up again in the tournament
    // event below.
    data->ResetCurrentBooster();
    GameTracking::TrackPlay();
    // at() throws when nothing was sent, so a missing event fails the test instead of reading past
    // the end.
    EXPECT_EQ(Take().at(0).params.at("level_mode"), "BOSS");

    // The third tournament step is level 3 whatever the story progress.
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Steps count from zero: 2 is the third step and is reported as level 3.
    gm->numberStepTournament = 2;
    GameManager::isPlayTournament = true;
    data->SetNumberPlayTournament(2);
    GameTracking::TrackPlay();
    // The boss battle is still in the scene, so this also shows that the tournament mode takes
    // precedence over BOSS. The season "2" is the number of tournaments played.
    EXPECT_EQ(Take(), (std::vector<Sent>{{"level_start", Start("3", "TOURNAMENT", "", "2")}}));
}

TEST_F(GameTrackingTest, LevelEndReportsTheMatchFigures) {
    // One finished match and the entries it changes in the event; the loop lays these over a
    // common base.
    struct Case {
        const char* what;
        int playerHp, playerMax, enemyHp, enemyMax;
        float seconds;
        // A shown replay turns "revive" from "1" into "0", as the last case expects.
        bool replayShown;
        const char* result;
        Params expected;  // the entries that differ from a plain story win
    };
    // "remain_process" is the enemy's share and "remain_hp" the player's, both in percent. 333 of
    // 1000 gives 33.3 and 1 of 2 gives 50. Seconds round to the nearest whole number with halves
    // going to the even one: 42.5 becomes 42 and 43.5 becomes 44. A maximum of 0 gives 0 instead
    // of a division by zero, and 150 of 100 is held at 100.
    const std::vector<Case> cases = {
        {"a third of the enemy left", 1000, 1000, 333, 1000, 42.5f, false, "win",
         {{"remain_process", "33.3"}, {"remain_hp", "100"}, {"play_time", "42"}}},
        {"halves go to even", 1, 2, 0, 10, 43.5f, false, "lose",
         {{"remain_process", "0"}, {"remain_hp", "50"}, {"play_time", "44"}, {"result", "lose"}, {"success", "False"}}},
        {"no maximum, and more than the maximum", 5, 0, 150, 100, 0.f, true, "exit",
         {{"remain_process", "100"}, {"remain_hp", "0"}, {"play_time", "0"}, {"revive", "0"}, {"result", "exit"},
          {"success", "False"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Battle(c.playerHp, c.playerMax, c.enemyHp, c.enemyMax, c.seconds);
        GlobalInfo::IsShowReplay = c.replayShown;
        // The result text is handed back unchanged, besides being sent.
        EXPECT_EQ(GameTracking::TrackEnd(c.result), c.result);
        // A story win without the three measured figures; each case supplies those itself.
        Params expected{{"level", "5"},     {"level_mode", "STORY"}, {"success", "True"},  {"sub_level", "0"},
                        {"character", "4"}, {"booster", ""},         {"result", "win"},    {"revive", "1"},
                        {"tournament_season", "0"}, {"max_level", "5"}};
        // Assignment by key both replaces an entry, such as "result", and adds one the base lacks,
        // such as "play_time".
        for (const auto& [k, v] : c.expected) expected[k] = v;
        EXPECT_EQ(Take(), (std::vector<Sent>{{"level_end", expected}}));
        // Destroyed at once, so that the next case's battle is the one found and not this one.
        for (const char* name : {"BattleManager", "P1", "P2", "BattleMenu"})
            engine::DestroyImmediate(engine::GameObject::Find(name));
    }
    // The same calculation called directly: a negative amount is held at 0, and a huge one at 100.
    EXPECT_FLOAT_EQ(GameTracking::RemainingShare(333, 1000), 33.3f);
    EXPECT_FLOAT_EQ(GameTracking::RemainingShare(-5, 10), 0.f);
    EXPECT_FLOAT_EQ(GameTracking::RemainingShare(2000000000, 3), 100.f);  // no 32-bit overflow
}

TEST_F(GameTrackingTest, TheGamesOwnEvents) {
    // The event is sent from a callback, so building the table sends nothing and each event falls
    // inside its own trace.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<Sent> expected;
    };
    // "choose_hero" packs the two offered heroes as first times 1000 plus second: 1 and 2 give
    // 1002, 3 and 0 give 3000, while -1 and -1 give 0. "new" is "yes" when an offered hero is in
    // the last list, as 1 is in {1}, and "no" for 3 against {5}; a granted fighter repeats the
    // type there.
    const std::vector<Case> cases = {
        {"tutorial step", [] { GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::ulti); },
         {{"TUTORIAL", {{"step", "4"}}}}},
        {"hero unlocked with cash, one of them new",
         [] { GameTracking::TrackUnlockHeroes(1, 2, 7, "cash", 100, {1}); },
         {{"UNLOCK_HERO", {{"id", "7"}, {"max_level", "5"}, {"type", "cash"}, {"price", "100"}, {"new", "yes"}, {"choose_hero", "1002"}}}}},
        {"hero unlocked with an advert, none new", [] { GameTracking::TrackUnlockHeroes(3, 0, 8, "ads", 0, {5}); },
         {{"UNLOCK_HERO", {{"id", "8"}, {"max_level", "5"}, {"type", "ads"}, {"price", "0"}, {"new", "no"}, {"choose_hero", "3000"}}}}},
        {"fighter granted as a reward", [] { GameTracking::TrackUnlockHeroes(-1, -1, 5, "battlePass", 0, {}); },
         {{"UNLOCK_HERO", {{"id", "5"}, {"max_level", "5"}, {"type", "battlePass"}, {"price", "0"}, {"new", "battlePass"}, {"choose_hero", "0"}}}}},
        {"the one-time remove-ads offer", [] { GameTracking::TrackRemoveAds(true); }, {{"REMOVE_ADS_OFFER", {}}}},
        {"another remove-ads offer", [] { GameTracking::TrackRemoveAds(false); }, {{"REMOVE_ADS", {}}}},
        {"daily reward", [] { GameTracking::TrackDailyReward(3); }, {{"DAILY_REWARD", {{"day", "3"}, {"max_level", "5"}}}}},
        {"Christmas chain", [] { GameTracking::TrackEventChristmas(2, "cash", "100"); },
         {{"EVENT_CHRISTMAS", {{"milestone", "2"}, {"reward_type", "cash"}, {"reward_id", "100"}, {"max_level", "5"}}}}},
        {"try a new hero", [] { GameTracking::TrackNewHero(6, "claim"); },
         {{"TRY NEW HERO", {{"hero_id", "6"}, {"action", "claim"}, {"max_level", "5"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        EXPECT_EQ(Take(), c.expected);
    }
    // Outside the story mode the Christmas and new-hero events report no level.
    data->SetCurrentGameMode(GameMode::TOURNAMENT);
    // These two go out in this order and are read back by position below.
    GameTracking::TrackNewHero(6, "no");
    GameTracking::TrackEventChristmas(1, "skin", "s");
    const auto sent = Take();
    EXPECT_EQ(sent.at(0).params.at("max_level"), "-1");
    EXPECT_EQ(sent.at(1).params.at("max_level"), "-1");
    // Written by the granted-fighter case in the loop; Take() empties the recorded events but not
    // the log.
    EXPECT_TRUE(Log().Contains("UNLOCK_HERO\nid: 5\nmax_level: 5"));
}

TEST_F(GameTrackingTest, TheRecordsEventsGoThroughTheGamesTracking) {
    // 30 differs from the story level 5 on purpose: had the events read this key, they would
    // report 30.
    engine::PlayerPrefs::SetInt(TrackingManager::kMaxLevelKey, 30);
    // The gain comes first so that the 15 spent are covered by the 40 earned.
    data->AddSoftCurrency(40, "win");
    data->UseSoftCurrency(15, "Use Cash For Booster");
    auto sent = Take();
    // More events may follow these two, so the size is a lower bound; the assert stops the test
    // before it indexes a shorter list.
    ASSERT_GE(sent.size(), 2u);
    // The story level, never the stored level-start maximum.
    EXPECT_EQ(sent[0], (Sent{"earn_virtual_currency", {{"virtual_currency_name", "cash"}, {"value", "40"}, {"reason", "win"}, {"max_level", "5"}}}));
    EXPECT_EQ(sent[1], (Sent{"spend_virtual_currency", {{"virtual_currency_name", "cash"}, {"value", "15"}, {"item_name", "Use Cash For Booster"}, {"max_level", "5"}}}));
    // Gone with the tracking, the record's game events go nowhere.
    engine::DestroyImmediate(tracking->gameObject());
    // The component died with its object, so the pointer would dangle.
    tracking = nullptr;
    // There is nothing to compare: the test passes if the call returns with no tracking component
    // left.
    data->WinBattle(GameMode::VERSUS);
}

TEST_F(GameTrackingTest, RewardedAdvertsCarryTheGameState) {
    // These 70 are the "coin" expected further down; Take() then discards the currency event
    // itself.
    data->AddSoftCurrency(70, "setup");
    Take();
    GameTracking::SetAdsReadyItemType("booster_cash");
    // The request gains the item type set just before, next to the location passed in.
    tracking->TrackAdsReady(AdsType::RewardedVideo, std::make_shared<ParameterMap>(ParameterMap{{"location", "win"}}));
    EXPECT_EQ(Take(), (std::vector<Sent>{{"ADS_REWARD_REQUEST", {{"location", "win"}, {"type", "booster_cash"}}}}));
    // The cached parameters hold the added type too, and not just what the caller passed.
    EXPECT_EQ(tracking->RewardAdsTrackingCache()->Find("type")->Text(), "booster_cash");

    GameTracking::SetAdsReadyItemType("");
    // A null map is accepted: the event then consists of the game state alone, without the
    // location of the earlier request.
    tracking->TrackAdsView(AdsType::RewardedVideo, nullptr);
    // The number of unlocked heroes is asked of the record, so the test does not depend on how
    // many a fresh player owns.
    const Params enriched{{"count", "1"}, {"max_level", "5"}, {"hero_unlocked", std::to_string(data->GetNumberFighterFusionUnlock())},
                          {"coin", "70"}};
    auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Sent{"ADS_REWARD_IMPRESSION", enriched}));
    EXPECT_TRUE(Log().Contains("ADS_REWARD_IMPRESSION\ncount: 1"));

    // The hook gives the views before this one, and the event counts the present view in: 4
    // becomes 5.
    GameTracking::GetRewardAdsViewNumber = [] { return 4; };
    tracking->TrackAdsView(AdsType::RewardedVideo, nullptr);
    EXPECT_EQ(Take().at(0).params.at("count"), "5");
    // An interstitial passes with its own parameters untouched; the game state is added to
    // rewarded adverts.
    tracking->TrackAdsView(AdsType::Interstitial, std::make_shared<ParameterMap>(ParameterMap{{"location", "pause"}}));
    EXPECT_EQ(Take(), (std::vector<Sent>{{"ADS_INTERSTITIAL_IMPRESSION", {{"location", "pause"}}}}));
}

// The count of a rewarded impression is read from the scene's advert record while there is one.
TEST_F(GameTrackingTest, TheRewardedCountComesFromTheScenesAdvertRecord) {
    // The test sets no count hook itself: having this component in the scene is enough.
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<KivFramework::Ads::AdsManager>();
    // Six views on record make the next impression number 7.
    ads->SetData(R"({"RewardAdsViewed":6})");
    // Discards whatever the preparation may have recorded, so that at(0) below is the impression.
    Take();
    tracking->TrackAdsView(AdsType::RewardedVideo, nullptr);
    EXPECT_EQ(Take().at(0).params.at("count"), "7");
    // Destroyed immediately, so the very next event already finds no record and starts again from
    // zero, giving 1.
    engine::DestroyImmediate(ads->gameObject());
    tracking->TrackAdsView(AdsType::RewardedVideo, nullptr);
    EXPECT_EQ(Take().at(0).params.at("count"), "1");
}
