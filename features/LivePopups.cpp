/*
 * Keeps two hand-written lists of the same sixteen popups in the same order: one registers their
 * templates, the other returns their identifiers. LivePopupPolicy::Handles searches the second to
 * tell whether a screen is one it should answer. Registration has to run before one of these
 * popups is opened by its identifier.
 */
#include "features/LivePopups.h"

#include "features/BattlePassUnlockVipPopup.h"
#include "features/BossEventPopup.h"
#include "features/CashOfferPopup.h"
#include "features/DailyRewardPopup.h"
#include "features/DailyRewardPopupNew.h"
#include "features/EventChristmasEndlessPopup.h"
#include "features/EventRewardPopup.h"
#include "features/EventSeasonNewPopup.h"
#include "features/EventSeasonPopup.h"
#include "features/NotEnoughCashPopup.h"
#include "features/PackPopup.h"
#include "features/PromoteHeroPackPopup.h"
#include "features/RemoveAdsPopup.h"
#include "features/TryNewHeroPopup.h"
#include "features/TutorialBattlePassPopup.h"
#include "features/UltimateFusionPackPopup.h"

// A popup added here needs its entry in Identifiers as well; otherwise it can open but the
// automatic player leaves it alone. NotEnoughCashPopup, for one, registers its CreatePrefab
// function and not a finished object, so nothing of it is built at this point.
void LivePopups::RegisterPrefabs() {
    DailyRewardPopup::RegisterPrefab();
    DailyRewardPopupNew::RegisterPrefab();
    EventSeasonNewPopup::RegisterPrefab();
    BattlePassUnlockVipPopup::RegisterPrefab();
    TutorialBattlePassPopup::RegisterPrefab();
    EventRewardPopup::RegisterPrefab();
    EventSeasonPopup::RegisterPrefab();
    EventChristmasEndlessPopup::RegisterPrefab();
    BossEventPopup::RegisterPrefab();
    NotEnoughCashPopup::RegisterPrefab();
    UltimateFusionPackPopup::RegisterPrefab();
    RemoveAdsPopup::RegisterPrefab();
    CashOfferPopup::RegisterPrefab();
    PackPopup::RegisterPrefab();
    PromoteHeroPackPopup::RegisterPrefab();
    TryNewHeroPopup::RegisterPrefab();
}

std::vector<std::string> LivePopups::Identifiers() {
    // The conversions are spelled out because std::string does not convert implicitly from a
    // string_view. Each call builds a new vector, so a caller that needs begin and end must hold
    // one result, as Handles does.
    return {std::string(DailyRewardPopup::kIdentifier),       std::string(DailyRewardPopupNew::kIdentifier),
            std::string(EventSeasonNewPopup::kIdentifier),    std::string(BattlePassUnlockVipPopup::kIdentifier),
            std::string(TutorialBattlePassPopup::kIdentifier), std::string(EventRewardPopup::kIdentifier),
            std::string(EventSeasonPopup::kIdentifier),       std::string(EventChristmasEndlessPopup::kIdentifier),
            std::string(BossEventPopup::kIdentifier),         std::string(NotEnoughCashPopup::kIdentifier),
            std::string(UltimateFusionPackPopup::kIdentifier), std::string(RemoveAdsPopup::kIdentifier),
            std::string(CashOfferPopup::kIdentifier),         std::string(PackPopup::kIdentifier),
            std::string(PromoteHeroPackPopup::kIdentifier),   std::string(TryNewHeroPopup::kIdentifier)};
}
