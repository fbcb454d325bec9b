#pragma once
// MINIMAL SEAM: the fighter and skin look-ups of the game's shared-values component that the tables
// use, the constants and flags the player record reads, and the popup fade the generic popups use.
// The full component replaces this header.
#include "foundation/SingletonComponent.h"
#include "foundation/ValueTween.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CanvasGroup;
}

class GlobalInfo : public KivFramework::SingletonComponent<GlobalInfo> {
    ENGINE_COMPONENT(GlobalInfo)

    // The fighter record's name; "" when the id is not in the fighter table.
    static std::string GetNameFighter(int id);
    // The first fighter, in table order, whose name begins the skin name: its id goes to
    // `fighterId` and the index of its skin with that Name is returned (0 when none). 0 with id 0
    // when no fighter matches or the name is empty or "None".
    static int GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId);

    // The remove-ads offers and the adverts each needs, in order.
    static inline const std::vector<std::pair<std::string, int>> RemoveAdsOfferDict{{"RemoveAdsOffer1", 3},
                                                                                    {"RemoveAdsOffer2", 5}};
    // Sizes of the saved hero-pack, daily-pack and cash-offer progress lists.
    static constexpr int numberPack = 5;
    static constexpr int numberDailyPack = 4;
    static constexpr int numberCashOffer = 3;
    // The tutorial battle's analytics are pending.
    static inline bool IsTrackingTutorialBattle = false;

    // ---- used by the generic popups ----

    // The preset of popup fades (scene data); without one AnimFadePopup does nothing.
    std::optional<ValueTween> valueAnimPopup;
    // Fades a popup's group in (to V2End.x) or out (to V2End.y) on unscaled time, after killing the
    // group's running tweens without completing them; interactable only while showing; `action`
    // runs on completion. Without a group and with `isSlowTimeScale`, the time scale drops to 0 at
    // the end of the preset's duration instead (and `action` is not called).
    void AnimFadePopup(engine::CanvasGroup* canvasGroup, bool isDisablePopup, std::function<void()> action = nullptr,
                       bool isSlowTimeScale = false);
};
