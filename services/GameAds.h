#pragma once
// The game's advert rules over the framework's advert service: interstitial pacing by story level
// ("ads_inter_order") or by the segment rule ("segment_ads_is"), the skip flag and the one-time
// pass, the rewarded flow with the no-advert message, the interrupt advert after a long pause, the
// app-open advert and the timing of the ultimate-fusion pack ("segment_ads_rv").
//
// Every static entry point runs its completion exactly once, with or without an advert: at once
// when none is shown, else after the advert closed, failed or timed out. ShowRewardAds runs exactly
// one of its two actions, except when the message popup is already open and no advert is ready
// (then neither). Main thread only.
#include "services/AdsManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KivFramework::UI {
class BaseUIMenu;
}

namespace engine {
class Scene;
}

class GameAds : public KivFramework::Ads::AdsManager {
    ENGINE_COMPONENT(GameAds)
public:
    using Action = std::function<void()>;

    // ---- Process-wide state ----
    // An advert asked for through these entry points is on its way or on screen.
    static inline bool isShowAds = false;
    static bool IsShowAds() { return isShowAds; }
    static inline bool isSkipAds = false;
    static void SetSkipAds(bool skip) { isSkipAds = skip; }

    // The game scene's advert component, configured from the framework configuration
    // (GameScene::AddAdverts).
    static void AddToScene(engine::Scene& scene);
    static bool IsSkipAds() { return isSkipAds; }
    // After every earned rewarded advert, once the saved count has risen.
    static inline engine::Event<> EventOnAdsViewedIncrease;

    // Pacing: tiers (start -> step) in configured order, the chosen tier, the segment rule.
    static inline std::vector<std::pair<int, int>> listAdsInterOder;
    static inline int numberLevelShowAdsInter = 2;
    static inline int stepShowAdsInter = 2;
    static inline int numberAdsRewardChangeAdsInter = -1;
    static inline int numberLevelChangeAdsInter = -1;
    static inline int stepAdsInterAfterChange = -1;
    static inline int sInterstitialCount = 0;

    // ---- Ultimate-fusion pack timing ----
    int numberAdsStartSetUltimateFusionPack = -1;
    int numberDayShowUltimateFusionPack = -1;
    int amountAdsUnlockUltimateFusionPack = -1;
    int numberDayAddBoosterUltimateFusionPack = -1;
    int stepShowUltimateFusionPack = 3;
    int numberLevelSetShowUltimateFusionPack = 3;

    // The scene's advert component, or null when the scene has none.
    static GameAds* I();

    // ---- Entry points ----
    static void ShowRewardAds(KivFramework::UI::BaseUIMenu* menu, const std::string& itemType, Action success,
                              Action failure);
    static bool ShowInter(Action action, const std::string& location, bool paceByStoryLevel);
    static void ShowInterFollowRemoteShowAdsPreBattle(Action action, const std::string& location, bool paceByStoryLevel);
    static void ShowAdsInterNotFollowRule(Action action, const std::string& location);
    static bool ShowAdsInterrup(const std::function<void()>& action, const std::string& location);
    static void ShowAdsOpen(Action action, const std::string& reason, const std::string& placement, bool force);

    // ---- Rules ----
    void OnRewardAdsViewed(bool earned) override;
    bool HasShowUltimateFusionPack();
    bool HasAddBoosterOnUltimateFusionPack() const;
    void ResetAdsRewardViewed();
    void GetDataShowAdsInter();
    void GetDataSegmentAdsIs();
    void GetDataSegmentAdsRV();
    bool HasShowInterFollowSegmentAdsIs();
    static void GetLevelStartAndStepShowAdsInter(int value);

    // Parsers of the remote values (total; none when the text does not fit).
    static std::optional<std::vector<std::pair<int, int>>> ParseAdsInterOrder(std::string_view text);
    // Fields that are not integers (or missing) stay none.
    static std::vector<std::optional<int>> ParseSegment(std::string_view text, size_t fields);
    // count mod step = 0; a step of 0 matches only 0, a negative step acts as its absolute value.
    static bool IsMultiple(int count, int step);
    // Days from `from` to `to` (days of the year); across New Year the previous year's length is added.
    static int DaysSince(int fromDayOfYear, int todayDayOfYear, int todayYear);

    static void ResetStatics();

protected:
    void Awake() override;

private:
    // Steps 1 and 2 of the interstitial entry points; false when the action already ran.
    static bool InterstitialAllowed(const Action& action);
    static bool ShowInterstitialAdvert(Action action, const std::string& location, bool clearFirst);
};
