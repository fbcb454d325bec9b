/*
 * Builds the analytics events out of the battle, the saved data and a few static flags, and sends
 * them through the tracking hub, which is looked up again for each event. Awake plugs the events
 * into AnalyticsHooks, so code that knows only the hooks can raise them, and OnDestroy unplugs
 * them. The static event methods gather their values from the small helpers, which fall back to
 * fixed values when the save or battle is absent. The overrides go the other way: they add game
 * state to the framework's parameters, then pass them to the base class.
 */
#include "services/GameTracking.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "data/BoosterType.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/scene/Scene.h"
#include "services/AdsManager.h"
#include "state/AnalyticsHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameMode.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

using KivFramework::Ads::AdsType;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::TrackingManager;

namespace {

// Indexed by the BoosterType value in Boosters(), which runs up to CASH_DROP. A booster added to
// the enum needs its name at the same position here, or the loop reads the wrong name or past the
// end.
constexpr const char* kBoosterNames[] = {"HP", "POWER", "COIN", "STUN", "MISS_GET_HIT", "DEFENSE", "CASH_DROP"};

// The hub to send through, or none (the static events then do nothing).
TrackingManager* Hub() { return TrackingManager::Find(); }

// Calls I() only once an instance is registered or found in the scene. The result is null outside
// a battle, so callers must check it.
BattleManager* LiveBattle() {
    if (BattleManager::IsInstanceValid()) return BattleManager::I();
    return engine::FindObjectOfType<BattleManager>() ? BattleManager::I() : nullptr;
}

// Without saved data the progress counts as 0, which is reported as level 1.
int StoryProgress() {
    const GameData* data = GameData::I();
    return data ? data->GetStoryModeProgress() : 0;
}

int TournamentSeason() {
    const GameData* data = GameData::I();
    return data ? data->NumberPlayTournament() : 0;
}

// Takes the first fighter of the list; an empty list also reports 0.
int PlayerFighter() { return GameManager::P1FighterID.empty() ? 0 : GameManager::P1FighterID[0]; }

// A merge card's id for a hero, or none.
const CharacterForMergeRecord* MergeRecord(int indexHero) {
    // The table pointer can be null, in which case no hero has a merge record.
    const ConfigCharacterForMerge* table = ConfigDataManager::configCharacterForMerge;
    return table ? table->GetRecordByIndexHero(indexHero) : nullptr;
}

}  // namespace

void GameTracking::AddToScene(engine::Scene& scene) { scene.CreateRoot("GameTracking")->AddComponent<GameTracking>(); }

void GameTracking::Awake() {
    // The lambdas capture nothing. They call static methods that find the hub at the time of the
    // event, so they never hold a pointer to this component.
    AnalyticsHooks::TrackEnd = [](const std::string& result) { TrackEnd(result); };
    // The number is cast without a range check and sent on as the same number, so a step outside
    // the enum is reported unchanged.
    AnalyticsHooks::TrackTutorialStep = [](int step) { TrackTutorialStep(static_cast<eTutorialStep>(step)); };
    AnalyticsHooks::TrackUnlockHeroes = [](int hero1, int hero2, int heroMerge, const std::string& reason, int price,
                                           const std::vector<int>& listNew) {
        TrackUnlockHeroes(hero1, hero2, heroMerge, reason, price, listNew);
    };
    AnalyticsHooks::TrackRemoveAds = [](bool isOfferOneTime) { TrackRemoveAds(isOfferOneTime); };
    // The scene's advert component, found without creating one.
    GetRewardAdsViewNumber = [] {
        using KivFramework::Ads::AdsManager;
        const AdsManager* ads = AdsManager::IsInstanceValid() ? AdsManager::I() : engine::FindObjectOfType<AdsManager>();
        return ads ? ads->GetRewardAdsViewNumber() : 0;
    };
}

// Clears the hooks as a whole, not just those set in Awake. The emptied advert counter is read as
// 0 by TrackAdsView.
void GameTracking::OnDestroy() {
    TrackingManager::OnDestroy();
    AnalyticsHooks::Clear();
    GetRewardAdsViewNumber = {};
}

// ---- Common values ----

std::string GameTracking::Mode() {
    // The tournament flag is tested first, so a boss fight inside a tournament is still
    // "TOURNAMENT". With no battle the answer is "STORY".
    if (GameManager::isPlayTournament) return "TOURNAMENT";
    const BattleManager* battle = LiveBattle();
    return battle && battle->IsLevelHasBoss() ? "BOSS" : "STORY";
}

int GameTracking::Level() {
    // Tournament steps count from 0: step 2 is reported as level 3, and a missing manager as level
    // 1.
    if (GameManager::isPlayTournament) {
        const GameManager* gm = GameManager::Live();
        return (gm ? gm->numberStepTournament : 0) + 1;
    }
    return StoryProgress() + 1;
}

int GameTracking::MaxLevel() { return StoryProgress() + 1; }

int GameTracking::MaxLevelInVersus() {
    const GameData* data = GameData::I();
    // Missing saved data counts as VERSUS, so the result is then 1 and not -1.
    const bool versus = !data || data->CurrentGameMode() == GameMode::VERSUS;
    return versus ? MaxLevel() : -1;
}

std::string GameTracking::Boosters() {
    // Joins the names in enum order with semicolons: entries 0 and 2 enabled give "HP;COIN", and
    // none gives an empty string.
    std::string out;
    const GameData* data = GameData::I();
    if (!data) return out;
    for (int i = 0; i <= static_cast<int>(BoosterType::CASH_DROP); ++i) {
        if (!data->IsBoosterEnabled(static_cast<BoosterType>(i))) continue;
        if (!out.empty()) out += ";";
        out += kBoosterNames[i];
    }
    return out;
}

float GameTracking::RemainingShare(long long hp, long long maxHp) {
    if (maxHp == 0) return 0.f;
    // Multiplying before the whole-number division keeps one decimal: 1 of 3 HP gives 333, then
    // 33.3. Dividing first would give 0 for any HP below the maximum. The clamp turns negative HP
    // into 0 and HP above the maximum into 100.
    const long long p = hp * 1000 / maxHp;
    return std::clamp(static_cast<float>(p) / 10.f, 0.f, 100.f);
}

float GameTracking::RemainingShare(const BaseCharacter* fighter) {
    return fighter ? RemainingShare(fighter->HP(), fighter->maxHP()) : 0.f;
}

// ---- Game events ----

void GameTracking::TrackPlay() {
    TrackingManager* hub = Hub();
    if (!hub) return;
    ParameterMap params{{"sub_level", 0},
                        {"character", PlayerFighter()},
                        {"booster", Boosters()},
                        {"tournament_season", TournamentSeason()},
                        {"max_level", MaxLevel()}};
    hub->FirebaseLevelStart(Level(), Mode(), &params);
}

// The result comes back unchanged even when there is no hub, so a caller can use the return value
// either way.
std::string GameTracking::TrackEnd(const std::string& result) {
    TrackingManager* hub = Hub();
    if (!hub) return result;
    const BattleManager* battle = LiveBattle();
    const BattleMenu* menu = engine::FindObjectOfType<BattleMenu>();
    const float matchTime = menu ? menu->MatchTime : 0.f;
    // The play time is rounded to whole seconds, and is 0 when no battle menu exists.
    // "remain_process" is the enemy's remaining HP share and "remain_hp" the player's; a missing
    // fighter gives 0 for either.
    ParameterMap params{{"sub_level", 0},
                        {"character", PlayerFighter()},
                        {"booster", Boosters()},
                        {"result", result},
                        {"play_time", static_cast<int>(std::nearbyint(matchTime))},
                        {"revive", GlobalInfo::IsShowReplay ? 0 : 1},
                        {"remain_process", RemainingShare(battle ? battle->EnemyCharacter() : nullptr)},
                        {"remain_hp", RemainingShare(battle ? battle->PlayerCharacter() : nullptr)},
                        {"tournament_season", TournamentSeason()},
                        {"max_level", MaxLevel()}};
    // Only the exact text "win" counts as a success; other results are still sent as "result".
    hub->FirebaseLevelEnd(Level(), Mode(), result == "win", &params);
    return result;
}

void GameTracking::TrackTutorialStep(eTutorialStep step) {
    TrackingManager* hub = Hub();
    if (!hub) return;
    ParameterMap params{{"step", static_cast<int>(step)}};
    hub->TrackEvent("TUTORIAL", params);
}

void GameTracking::TrackUnlockHeroes(int hero1, int hero2, int heroMerge, const std::string& reason, int price,
                                     const std::vector<int>& listNew) {
    TrackingManager* hub = Hub();
    if (!hub) return;
    // "new" carries the reason text unless both heroes are given; then it becomes "yes" or "no".
    std::string isNew = reason;
    if (hero1 >= 0 && hero2 >= 0) {
        // listNew holds merge record ids, not hero indexes, so the hero is translated first. A
        // hero without a record counts as not new.
        auto listed = [&listNew](int hero) {
            const CharacterForMergeRecord* r = MergeRecord(hero);
            return r && std::find(listNew.begin(), listNew.end(), r->id) != listNew.end();
        };
        isNew = listed(hero1) || listed(hero2) ? "yes" : "no";
    }
    // Packs the pair into one number: heroes 12 and 7 give 12007. It can be split again only while
    // hero2 stays within 0 to 999. With neither hero given it is 0.
    const int chooseHero = hero1 < 0 && hero2 < 0 ? 0 : hero1 * 1000 + hero2;
    ParameterMap params{{"id", heroMerge},     {"max_level", MaxLevel()}, {"type", reason},
                        {"price", price},      {"new", isNew},           {"choose_hero", chooseHero}};
    hub->TrackEvent("UNLOCK_HERO", params);
    ShowConsoleTestTracking("UNLOCK_HERO", params);
}

void GameTracking::TrackRemoveAds(bool isOfferOneTime) {
    if (TrackingManager* hub = Hub()) hub->TrackEvent(isOfferOneTime ? "REMOVE_ADS_OFFER" : "REMOVE_ADS");
}

void GameTracking::TrackDailyReward(int day) {
    TrackingManager* hub = Hub();
    if (!hub) return;
    ParameterMap params{{"day", day}, {"max_level", MaxLevel()}};
    hub->TrackEvent("DAILY_REWARD", params);
}

void GameTracking::TrackEventChristmas(int milestone, const std::string& rewardType, const std::string& rewardId) {
    TrackingManager* hub = Hub();
    if (!hub) return;
    // max_level is -1 here when the saved mode is not VERSUS, unlike in the level events.
    ParameterMap params{{"milestone", milestone},
                        {"reward_type", rewardType},
                        {"reward_id", rewardId},
                        {"max_level", MaxLevelInVersus()}};
    hub->TrackEvent("EVENT_CHRISTMAS", params);
}

void GameTracking::TrackNewHero(int indexHero, const std::string& action) {
    TrackingManager* hub = Hub();
    if (!hub) return;
    ParameterMap params{{"hero_id", indexHero}, {"action", action}, {"max_level", MaxLevelInVersus()}};
    hub->TrackEvent("TRY NEW HERO", params);
}

void GameTracking::ShowConsoleTestTracking(const std::string& name, const ParameterMap& params) {
    std::string text = name;
    for (const auto& [key, value] : params) text += "\n" + key + ": " + value.Text();
    engine::Debug::Log(text);
}

// ---- Overrides ----

void GameTracking::TrackAdsReady(AdsType kind, ParameterMapPtr args) {
    // A map passed in is changed in place, so the caller sees the added "type"; a null one is
    // replaced before it is written to.
    if (!args) args = std::make_shared<ParameterMap>();
    args->Set("type", item_type);
    TrackingManager::TrackAdsReady(kind, std::move(args));
}

void GameTracking::TrackAdsView(AdsType kind, ParameterMapPtr args) {
    if (!args) args = std::make_shared<ParameterMap>();
    if (kind == AdsType::RewardedVideo) {
        GameData* data = GameData::I();
        // One is added to the stored count: 4 watched gives 5, and an unset counter gives 1.
        args->Set("count", (GetRewardAdsViewNumber ? GetRewardAdsViewNumber() : 0) + 1);
        args->Set("max_level", MaxLevel());
        args->Set("hero_unlocked", data ? data->GetNumberFighterFusionUnlock() : 0);
        args->Set("coin", data ? data->GetSoftCurrency() : 0);
    }
    // The pointer is copied, not moved, because the log line below still reads the map.
    TrackingManager::TrackAdsView(kind, args);
    ShowConsoleTestTracking(ImpressionEventName(kind), *args);
}

void GameTracking::FirebaseEarnVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                               ParameterMap* extra) {
    ParameterMap local;
    // Writes into the caller's map when there is one, so "max_level" stays in it afterwards.
    // Otherwise the local map serves, and it lives until the base call returns.
    ParameterMap& map = extra ? *extra : local;
    map.Set("max_level", MaxLevel());
    TrackingManager::FirebaseEarnVirtualCurrency(type, amount, reason, &map);
}

void GameTracking::FirebaseSpendVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                                ParameterMap* extra) {
    ParameterMap local;
    ParameterMap& map = extra ? *extra : local;
    map.Set("max_level", MaxLevel());
    TrackingManager::FirebaseSpendVirtualCurrency(type, amount, reason, &map);
}
