/*
 * Decides whether a request may show an advert and passes the caller's action on to run after it,
 * or at once. Remote texts arrive through the hooks set in Awake and become the level tiers, the
 * segment thresholds and the pack timing. ShowInter picks the segment rule or a level tier and
 * counts requests in sInterstitialCount, which both rules share; setting it to -1 makes the next
 * counted request 0, which matches any step. Earned rewarded views feed back into the segment rule
 * and into the day that starts the fusion pack.
 */
#include "services/GameAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "foundation/InforTerm.h"
#include "foundation/RemoteValueText.h"
#include "foundation/Utility.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/GameTracking.h"
#include "state/AdvertHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/MessagePopup.h"
#include "state/RemoteConfigHooks.h"

#include <chrono>
#include <cstdlib>

using KivFramework::Ads::AdsManager;
using KivFramework::UI::CanvasManager;

namespace {

constexpr const char* kDefaultAdsInterOrder = R"({"start":[1],"step":[2]})";

void Run(const GameAds::Action& action) {
    if (action) action();
}

// One overlay at most: the completions close one, so a second would stay up for good.
void PushChangeSceneOverlay() {
    if (!CanvasManager::IsSpecificUIShown(ChangeScenePopup::kIdentifier)) CanvasManager::Push(ChangeScenePopup::kIdentifier);
}

void ListenForReset() {
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { GameAds::ResetStatics(); });
        return true;
    }();
    (void)hooked;
}

// Null when no configuration instance is valid, so callers need an answer for that case: the tiers
// fall back to the built-in table and the segment values stay as they are.
const GameRemoteConfig* LiveRemoteConfig() {
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I() : nullptr;
}

struct Today {
    int dayOfYear;
    int year;
};

Today CurrentDay() {
    using namespace std::chrono;
    const auto day = floor<days>(KivFramework::Utility::GetCurrentDate());
    const year_month_day ymd{day};
    const int doy = static_cast<int>((sys_days(day) - sys_days(ymd.year() / January / 1)).count()) + 1;
    return {doy, static_cast<int>(ymd.year())};
}

}  // namespace

// These statics outlive the scene's component, so a reset restores them by hand. The values repeat
// the initialisers in the class and have to change together with them.
void GameAds::ResetStatics() {
    isShowAds = false;
    isSkipAds = false;
    EventOnAdsViewedIncrease.Clear();
    listAdsInterOder.clear();
    numberLevelShowAdsInter = 2;
    stepShowAdsInter = 2;
    numberAdsRewardChangeAdsInter = -1;
    numberLevelChangeAdsInter = -1;
    stepAdsInterAfterChange = -1;
    sInterstitialCount = 0;
}

GameAds* GameAds::I() { return dynamic_cast<GameAds*>(AdsManager::I()); }

void GameAds::Awake() {
    ListenForReset();
    // The remote configuration re-reads the advert settings through these, after its saved copy
    // loads and after every fetch.
    engine::Ref<GameAds> self(this);
    // A hook may be called after the component is gone; the reference then yields null and nothing
    // happens.
    RemoteConfigHooks::GetDataShowAdsInter = [self] {
        if (GameAds* ads = self.get()) ads->GetDataShowAdsInter();
    };
    RemoteConfigHooks::GetDataSegmentAdsIs = [self] {
        if (GameAds* ads = self.get()) ads->GetDataSegmentAdsIs();
    };
    RemoteConfigHooks::GetDataSegmentAdsRV = [self] {
        if (GameAds* ads = self.get()) ads->GetDataSegmentAdsRV();
    };
}

// ---- Helpers ----

bool GameAds::IsMultiple(int count, int step) {
    if (step == 0) return count == 0;
    // Widened before the absolute value is taken, because the smallest int has no positive
    // counterpart in int. With step 3 the counts 0, 3 and 6 match; with step -1 every count does.
    const long long s = std::llabs(static_cast<long long>(step));
    return static_cast<long long>(count) % s == 0;
}

// A negative difference means that New Year lies between the two days. From day 364 to day 3 of
// 2025 it is -361; 2024 is a leap year, so 366 is added and the result is 5.
int GameAds::DaysSince(int fromDayOfYear, int todayDayOfYear, int todayYear) {
    int diff = todayDayOfYear - fromDayOfYear;
    if (diff < 0) {
        const int y = todayYear - 1;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        diff += leap ? 366 : 365;
    }
    return diff;
}

// Has already run the action whenever it answers false, so the caller must return or the action
// would run twice. True also means that the manager is not null, which the callers rely on.
bool GameAds::InterstitialAllowed(const Action& action) {
    AdsManager* manager = AdsManager::I();
    if (isSkipAds || !manager || manager->IsAdsRemoved()) {
        Run(action);
        return false;
    }
    if (GameData::HasUseRemoveAdsOffer) {
        GameData::HasUseRemoveAdsOffer = false;
        Run(action);
        return false;
    }
    return true;
}

// With clearFirst the action finds isShowAds already false; without it the flag is lowered only
// after the action returns. ShowInterstitial is called even when no advert is ready, then without
// overlay or flag.
bool GameAds::ShowInterstitialAdvert(Action action, const std::string& location, bool clearFirst) {
    AdsManager* manager = AdsManager::I();
    if (manager->IsInterstitialAvailabie()) {
        PushChangeSceneOverlay();
        isShowAds = true;
    }
    return manager->ShowInterstitial(
        [action = std::move(action), clearFirst](bool) {
            if (clearFirst) {
                isShowAds = false;
                Run(action);
            } else {
                Run(action);
                isShowAds = false;
            }
        },
        location);
}

// ---- Interstitials ----

bool GameAds::ShowInter(Action action, const std::string& location, bool paceByStoryLevel) {
    isShowAds = false;
    if (!InterstitialAllowed(action)) return false;
    GameTracking::item_type.clear();

    GameAds* self = I();
    // Once the segment rule applies, the level tiers are no longer consulted. Its default step of
    // -1 acts as 1, so each request then asks for an advert.
    if (self && self->HasShowInterFollowSegmentAdsIs()) {
        ++sInterstitialCount;
        if (IsMultiple(sInterstitialCount, stepAdsInterAfterChange))
            return ShowInterstitialAdvert(std::move(action), location, true);
        Run(action);
        return false;
    }
    const GameData* data = GameData::I();
    const int value = !data ? 0 : paceByStoryLevel ? data->GetStoryLevel() : data->GetStoryModeProgress();
    GetLevelStartAndStepShowAdsInter(value);
    // Requests below the starting level are not counted. With step 2, a count just set to -1
    // becomes 0 and asks for an advert, 1 does not, and 2 does again.
    if (value >= numberLevelShowAdsInter) {
        ++sInterstitialCount;
        if (IsMultiple(sInterstitialCount, stepShowAdsInter))
            return ShowInterstitialAdvert(std::move(action), location, false);
    }
    Run(action);
    return false;
}

void GameAds::ShowInterFollowRemoteShowAdsPreBattle(Action action, const std::string& location, bool paceByStoryLevel) {
    const GameRemoteConfig* rc = LiveRemoteConfig();
    if (!rc || !rc->IsShowAdsInterPreBattle()) {
        ShowInter(std::move(action), location, paceByStoryLevel);
        return;
    }
    Run(action);
}

void GameAds::ShowAdsInterNotFollowRule(Action action, const std::string& location) {
    isShowAds = false;
    if (!InterstitialAllowed(action)) return;
    GameTracking::item_type.clear();
    ShowInterstitialAdvert(std::move(action), location, true);
}

bool GameAds::ShowAdsInterrup(const std::function<void()>& action, const std::string& location) {
    isShowAds = false;
    if (!InterstitialAllowed(action)) return false;
    const GameData* data = GameData::I();
    const int progress = data ? data->GetStoryModeProgress() : 0;
    const GameManager* gm = GameManager::Live();
    // Without a live game manager there is no upper limit, as a negative stop means none. With
    // start 5 and stop 10, progress 5 to 9 may show an advert and 10 may not.
    const int start = gm ? gm->LevelShowAdsInterrup() : 0;
    const int stop = gm ? gm->LevelStopShowAdsInterrup() : -1;
    AdsManager* manager = AdsManager::I();
    if (progress >= start && (progress < stop || stop < 0) && manager->IsInterstitialAvailabie()) {
        isShowAds = true;
        PushChangeSceneOverlay();
        return manager->ShowInterstitial(
            [action](bool) {
                Run(action);
                isShowAds = false;
            },
            location);
    }
    Run(action);
    return false;
}

void GameAds::ShowAdsOpen(Action action, const std::string& reason, const std::string& placement, bool force) {
    (void)force;
    isShowAds = false;
    AdsManager* manager = AdsManager::I();
    if (isSkipAds || !manager || manager->IsAdsRemoved()) {
        Run(action);
        return;
    }
    if (manager->IsAppOpenAvailabie(placement)) {
        // Game time stands still during the advert. The scale is lowered before the call, so a
        // completion that comes back at once still leaves it at 1, and it is raised before the
        // action runs.
        engine::Time::SetTimeScale(0.f);
        manager->ShowAppOpen(
            [action = std::move(action)](bool) {
                engine::Time::SetTimeScale(1.f);
                Run(action);
            },
            reason, placement);
        return;
    }
    Run(action);
}

// ---- Rewarded adverts ----

void GameAds::ShowRewardAds(KivFramework::UI::BaseUIMenu* menu, const std::string& itemType, Action success,
                            Action failure) {
    isShowAds = false;
    // Skipping goes through OnRewardAdsViewed as an earned view, so the listeners and the pack
    // date react as they do after a real advert.
    if (isSkipAds) {
        if (GameAds* self = I()) self->OnRewardAdsViewed(true);
        Run(success);
        return;
    }
    GameTracking::item_type = itemType;
    const std::string location = menu ? menu->UIIdentifier : std::string();
    AdsManager* manager = AdsManager::I();
    if (manager && manager->IsRewardAvailable(location, "", false)) {
        isShowAds = true;
        manager->ShowRewardVideo(
            [success = std::move(success), failure = std::move(failure)](bool earned) {
                isShowAds = false;
                Run(earned ? success : failure);
            },
            location, itemType, "", false);
        return;
    }
    if (CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier)) return;
    CanvasManager::Push(MessagePopup::kIdentifier, {std::string(InforTerm::termTitleNoAds),
                                                    std::string(InforTerm::termContentNoAds), std::move(failure)});
}

void GameAds::OnRewardAdsViewed(bool earned) {
    // The base call comes first because it raises the saved count, which the threshold test below
    // reads.
    AdsManager::OnRewardAdsViewed(earned);
    if (!earned) return;
    EventOnAdsViewedIncrease.Invoke();
    GameData* data = GameData::I();
    // The start day is written only while it is negative, so later views do not move it. The
    // default threshold of -1 keeps the pack from ever starting.
    if (numberAdsStartSetUltimateFusionPack >= 1 && GetRewardAdsViewNumber() >= numberAdsStartSetUltimateFusionPack &&
        data && data->DateStartSetShowUltimateFusionPack() < 0)
        data->SetDateStartSetShowUltimateFusionPack(CurrentDay().dayOfYear);
}

// ---- Ultimate-fusion pack ----

bool GameAds::HasShowUltimateFusionPack() {
    const GameData* data = GameData::I();
    if (numberAdsStartSetUltimateFusionPack < 0 || !data || data->HasUnlockAllFighterFusion() ||
        data->DateStartSetShowUltimateFusionPack() < 0)
        return false;
    const Today today = CurrentDay();
    if (DaysSince(data->DateStartSetShowUltimateFusionPack(), today.dayOfYear, today.year) <
        numberDayShowUltimateFusionPack)
        return false;
    // An eligible call changes the counter, so asking twice for one occasion shifts the rhythm.
    // Counter and step start at 3: the first eligible call answers true and sets 1, the next two
    // answer false while raising it to 2 and 3, and the one after is true again.
    if (numberLevelSetShowUltimateFusionPack >= stepShowUltimateFusionPack) {
        numberLevelSetShowUltimateFusionPack = 1;
        return true;
    }
    ++numberLevelSetShowUltimateFusionPack;
    return false;
}

bool GameAds::HasAddBoosterOnUltimateFusionPack() const {
    const GameData* data = GameData::I();
    if (!data) return false;
    const Today today = CurrentDay();
    return DaysSince(data->DateFirstShowUltimateFusionPack(), today.dayOfYear, today.year) >=
           numberDayAddBoosterUltimateFusionPack;
}

void GameAds::ResetAdsRewardViewed() {
    if (GameData* data = GameData::I()) data->SetNumberAdsGetToken(GetRewardAdsViewNumber());
    SetDataChanged(true);
}

// ---- Pacing ----

void GameAds::GetLevelStartAndStepShowAdsInter(int value) {
    if (listAdsInterOder.empty()) return;
    bool taken = false;
    // The walk stops at the first start above the value, so starts have to be configured in rising
    // order. With starts 1, 10 and 20, a value of 12 takes 1, then 10, and stops at 20.
    for (const auto& [start, step] : listAdsInterOder) {
        if (start <= value) {
            numberLevelShowAdsInter = start;
            stepShowAdsInter = step;
            taken = true;
            continue;
        }
        // Below the first tier, that tier is loaded but not saved, so reaching it later can still
        // count as a change.
        if (!taken) {
            numberLevelShowAdsInter = start;
            stepShowAdsInter = step;
            return;
        }
        break;
    }
    GameData* data = GameData::I();
    if (data && data->NumberStartShowAdsInter() != numberLevelShowAdsInter) {
        data->SetNumberStartShowAdsInter(numberLevelShowAdsInter);
        // Arriving exactly on the start of a new tier makes ShowInter count from 0 and ask for an
        // advert on that request. Entering further in, such as 12 with a start of 10, keeps the
        // running count.
        if (value == numberLevelShowAdsInter) sInterstitialCount = -1;
    }
}

bool GameAds::HasShowInterFollowSegmentAdsIs() {
    const GameRemoteConfig* rc = LiveRemoteConfig();
    if (!rc || !rc->Feature116() || numberAdsRewardChangeAdsInter < 0) return false;
    GameData* data = GameData::I();
    if (!data || GetRewardAdsViewNumber() < numberAdsRewardChangeAdsInter ||
        data->GetStoryLevel() < numberLevelChangeAdsInter)
        return false;
    // The saved flag makes this restart happen once, on the first request under the rule.
    // ShowInter has to raise the count after this call, or the -1 would not become 0.
    if (!data->HasShowSegmentAdsIs()) {
        data->SetHasShowSegmentAdsIs(true);
        sInterstitialCount = -1;
    }
    return true;
}

std::optional<std::vector<std::pair<int, int>>> GameAds::ParseAdsInterOrder(std::string_view text) {
    if (text.size() > RemoteValueText::kMaxTextBytes) return std::nullopt;
    const std::optional<engine::Json> j = engine::ParseJson(text, RemoteValueText::kMaxTextBytes, 8);
    if (!j || !j->is_object()) return std::nullopt;
    auto starts = j->find("start");
    auto steps = j->find("step");
    if (starts == j->end() || steps == j->end() || !starts->is_array() || !steps->is_array()) return std::nullopt;
    std::vector<std::pair<int, int>> out;
    // Starts and steps pair by index, and the surplus of the longer array is dropped. Starts 1, 5,
    // 5 with steps 2, 3, 4 give (1,2) and (5,3). One entry that does not fit an int rejects the
    // whole table, while empty arrays give an empty table.
    const size_t n = std::min(starts->size(), steps->size());
    for (size_t i = 0; i < n; ++i) {
        int start = 0;
        int step = 0;
        if (!engine::JsonCodec<int>::Fits((*starts)[i], start) || !engine::JsonCodec<int>::Fits((*steps)[i], step))
            return std::nullopt;
        bool repeated = false;
        for (const auto& [s, _] : out) repeated = repeated || s == start;
        // A repeated start keeps its first step.
        if (!repeated) out.emplace_back(start, step);
    }
    return out;
}

std::vector<std::optional<int>> GameAds::ParseSegment(std::string_view text, size_t fields) {
    // The result has the requested length whatever the text holds, so callers can index every
    // field they asked for.
    std::vector<std::optional<int>> out(fields);
    if (text.size() > RemoteValueText::kMaxTextBytes) return out;
    const std::vector<std::string_view> parts = RemoteValueText::Split(text);
    for (size_t i = 0; i < fields && i < parts.size(); ++i) out[i] = RemoteValueText::ParseInt(parts[i]);
    return out;
}

void GameAds::GetDataShowAdsInter() {
    const GameRemoteConfig* rc = LiveRemoteConfig();
    std::optional<std::vector<std::pair<int, int>>> table;
    if (rc) table = ParseAdsInterOrder(rc->AdsInterOrder());
    if (!table) {
        if (rc) engine::Debug::LogWarning("GameAds: ads_inter_order cannot be read; the default pacing applies");
        table = ParseAdsInterOrder(kDefaultAdsInterOrder);
    }
    // A table is present by now, as the built-in text parses to the single tier (1,2).
    listAdsInterOder = std::move(*table);
}

void GameAds::GetDataSegmentAdsIs() {
    const GameRemoteConfig* rc = LiveRemoteConfig();
    if (!rc || !rc->Feature116()) return;
    const auto v = ParseSegment(rc->SegmentAdsIs(), 3);
    // Each field is applied by itself: one that cannot be read keeps its earlier value, and the
    // others still change.
    if (v[0]) numberAdsRewardChangeAdsInter = *v[0];
    if (v[1]) numberLevelChangeAdsInter = *v[1];
    if (v[2]) stepAdsInterAfterChange = *v[2];
}

void GameAds::GetDataSegmentAdsRV() {
    const GameRemoteConfig* rc = LiveRemoteConfig();
    if (!rc || !rc->Feature116()) return;
    const auto v = ParseSegment(rc->SegmentAdsRV(), 4);
    if (v[0]) numberAdsStartSetUltimateFusionPack = *v[0];
    if (v[1]) numberDayShowUltimateFusionPack = *v[1];
    if (v[2]) amountAdsUnlockUltimateFusionPack = *v[2];
    if (v[3]) numberDayAddBoosterUltimateFusionPack = *v[3];
}

void GameAds::AddToScene(engine::Scene& scene) {
    scene.CreateRoot("GameAds")->AddComponent<GameAds>()->Config = KivFramework::FrameworkGlobalConfig::Load();
}

namespace {

// The game manager's pause handling and the cash bar reach the adverts through their hooks.
[[maybe_unused]] const bool kAdvertHooksWired = [] {
    // Set during static initialisation, so no other code has to install these hooks; they capture
    // nothing and need no component to exist yet.
    AdvertHooks::IsShowAds = [] { return GameAds::isShowAds; };
    AdvertHooks::ShowAdsInterrup = [](std::function<void()> completion, const std::string& location) {
        GameAds::ShowAdsInterrup(std::move(completion), location);
    };
    AdvertHooks::ShowRewardAds = [](KivFramework::UI::BaseUIMenu* menu, const std::string& itemType,
                                    std::function<void()> success, std::function<void()> failure) {
        GameAds::ShowRewardAds(menu, itemType, std::move(success), std::move(failure));
    };
    return true;
}();

}  // namespace
