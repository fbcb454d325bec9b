#pragma once
// The game's analytics: its own events (level start and end, tutorial steps, hero unlocks,
// remove-ads offers, the daily reward, the Christmas chain, trying a new hero), the game state
// added to rewarded impressions and currency events, and the item a rewarded advert pays for.
// The one tracking manager of the game scene is a GameTracking; the static events find it and do
// nothing while there is none. A reported level is 1-based: story progress + 1, or the tournament
// step + 1 in a tournament.
#include "services/TrackingManager.h"

#include <functional>
#include <string>
#include <vector>

class BaseCharacter;
namespace engine {
class Scene;
}

class GameTracking : public KivFramework::Analytics::TrackingManager {
    ENGINE_COMPONENT(GameTracking)
public:
    using ParameterMap = KivFramework::Analytics::ParameterMap;
    using ParameterMapPtr = KivFramework::Analytics::ParameterMapPtr;

    enum class eTutorialStep { select_hero_1 = 0, select_hero_2 = 1, button_merge = 2, atk = 3, ulti = 4, play = 5, end = 6 };

    // The item the current rewarded advert pays for; cleared before an interstitial.
    static inline std::string item_type;
    // How many rewarded adverts the player has watched (the advert service answers; unset: 0).
    static inline std::function<int()> GetRewardAdsViewNumber;

    // The game scene's one tracking object (GameScene::AddGameHalves).
    static void AddToScene(engine::Scene& scene);

    void Awake() override;
    void OnDestroy() override;

    static void TrackPlay();
    // The level end; returns the result.
    static std::string TrackEnd(const std::string& result);
    static void TrackTutorialStep(eTutorialStep step);
    static void TrackUnlockHeroes(int hero1, int hero2, int heroMerge, const std::string& reason, int price,
                                  const std::vector<int>& listNew);
    // isOfferOneTime: the one-time offer ("RemoveAdsOffer2") became active.
    static void TrackRemoveAds(bool isOfferOneTime);
    static void TrackDailyReward(int day);
    static void TrackEventChristmas(int milestone, const std::string& rewardType, const std::string& rewardId);
    static void TrackNewHero(int indexHero, const std::string& action);
    static void SetAdsReadyItemType(const std::string& itemType) { item_type = itemType; }
    // Writes the event to the engine log: the name, then "key: value" per line.
    static void ShowConsoleTestTracking(const std::string& name, const ParameterMap& params);

    // ---- The framework's events, with the game's state ----
    void TrackAdsView(KivFramework::Ads::AdsType kind, ParameterMapPtr args) override;
    void TrackAdsReady(KivFramework::Ads::AdsType kind, ParameterMapPtr args) override;
    void FirebaseEarnVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                     ParameterMap* extra = nullptr) override;
    void FirebaseSpendVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                      ParameterMap* extra = nullptr) override;

    // ---- Common values ----
    static std::string Mode();
    static int Level();
    static int MaxLevel();
    // MaxLevel, or -1 when the saved game mode is not VERSUS.
    static int MaxLevelInVersus();
    static std::string Boosters();
    // HP as a share of maxHP in tenths of a percent, clamped to 0..100 (0 without a maximum).
    static float RemainingShare(long long hp, long long maxHp);
    static float RemainingShare(const BaseCharacter* fighter);
};
