/*
 * Answers whichever live popup is on top by pressing its buttons by name, with at most one
 * successful press per Step. Step clears the per-popup state when a different popup arrives and
 * then hands over to Decide, which picks a branch by identifier. The random choices are stored on
 * first use, so calling again on later frames keeps the same answer while a button is still
 * missing. acted_ marks that the claim, trial or count for this popup has been dealt with, and
 * counts_ gathers the totals across popups.
 */
#include "features/LivePopupPolicy.h"

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"
#include "features/BattlePassNewItem.h"
#include "features/ChristmasEndlessItem.h"
#include "features/DailyRewardManager.h"
#include "features/EventChristmasEndlessPopup.h"
#include "features/EventSeasonNewPopup.h"
#include "features/LivePopups.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/CanvasManager.h"
#include "services/GameAds.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"
#include "state/MessagePopup.h"

#include <algorithm>

using KivFramework::UI::BaseUIMenu;

namespace {

bool CanPress(const BaseUIMenu* screen, std::string_view name) {
    engine::Button* b = engine::ui::FindButton(screen->gameObject(), name);
    return b && engine::ui::CanPress(b);
}

// A missing or unpressable button gives false without side effects, which lets callers chain names
// with || or simply try again on the next Step.
bool Press(const BaseUIMenu* screen, std::string_view name) {
    return CanPress(screen, name) && engine::ui::Press(screen->gameObject(), name);
}

}  // namespace

engine::Json LivePopupPolicy::Counts::ToJson() const {
    engine::Json j = engine::Json::object();
    j["daily_claimed"] = daily_claimed;
    j["battle_pass_claimed"] = battle_pass_claimed;
    j["boss_events_joined"] = boss_events_joined;
    j["christmas_taken"] = christmas_taken;
    j["offers_shown"] = offers_shown;
    j["trials"] = trials;
    return j;
}

bool LivePopupPolicy::Handles(const std::string& id) {
    const auto ids = LivePopups::Identifiers();
    // The reward list and the message popup are not in LivePopups::Identifiers, so they are
    // accepted by name here.
    return std::find(ids.begin(), ids.end(), id) != ids.end() || id == GlobalInfo::UIRewardPopup ||
           id == MessagePopup::kIdentifier;
}

float LivePopupPolicy::Draw() { return draw_ ? draw_() : engine::Random::value(); }

// The probability matters only on the first call for a popup; later calls return the stored
// answer. With 0.7, a draw of 0.69 says yes and 0.70 says no. Drawing afresh on each frame would
// sooner or later turn nearly every no into a yes.
bool LivePopupPolicy::Chance(float probability) {
    if (!decided_) {
        decided_ = true;
        decision_ = Draw() < probability;
    }
    return decision_;
}

// Kept apart from Chance so that one popup can hold two independent answers, such as whether to
// claim and whether to double.
bool LivePopupPolicy::SecondChance(float probability) {
    if (!decidedSecond_) {
        decidedSecond_ = true;
        decisionSecond_ = Draw() < probability;
    }
    return decisionSecond_;
}

bool LivePopupPolicy::Step(BaseUIMenu* top) {
    if (!top || !Handles(top->UIIdentifier)) return false;
    // The pointer is only compared, never followed, so it does no harm if the earlier popup is
    // gone by now.
    if (top != lastTop_) {
        lastTop_ = top;
        decided_ = decidedSecond_ = acted_ = false;
    }
    // Decide's result is dropped on purpose: true from Step means the popup is one handled here,
    // even if nothing could be pressed yet.
    Decide(top, top->UIIdentifier);
    return true;
}

bool LivePopupPolicy::Decide(BaseUIMenu* top, const std::string& id) {
    if (id == MessagePopup::kIdentifier) return Press(top, "CloseButton");
    if (id == GlobalInfo::UIRewardPopup) return Press(top, "ButtonContinue") || Press(top, "buttonContinue");
    if (id == GlobalInfo::UIEventRewardPopup) return Press(top, "ButtonClaim");
    if (id == GlobalInfo::UITutorialBattlePassPopup) return Press(top, "buttonPopup");
    if (id == GlobalInfo::UIBattlePassUnlockVipPopup) return Press(top, "buttonNoThank");

    if (id == GlobalInfo::UIDailyRewardPopup || id == GlobalInfo::UIDailyRewardNewPopup) {
        const bool isNew = id == GlobalInfo::UIDailyRewardNewPopup;
        // Both draws are made before anything else is checked, so this popup takes two numbers
        // from the generator whether or not a reward is waiting, and a seeded run does not shift
        // with that state.
        const bool claim = Chance(0.7f);
        const bool doubled = SecondChance(0.5f);
        const bool waiting = DailyRewardManager::I()->CanClaimDailyReward();
        if (claim && waiting && !acted_) {
            // If doubling was chosen but its button cannot be pressed, the plain claim is tried in
            // the same step. acted_ is set only after a successful press, so a claim that finds
            // neither button is repeated on the next Step instead of closing the popup.
            if ((doubled && Press(top, isNew ? "buttonClaimX2" : "ButtonClaimX2")) || Press(top, "buttonNoThank")) {
                acted_ = true;
                ++counts_.daily_claimed;
                return true;
            }
            return false;  // waiting for the plain button
        }
        // A doubled claim waits for its advert; one that did not complete leaves the day waiting.
        if (acted_ && waiting && GameAds::IsShowAds()) return false;
        return Press(top, isNew ? "buttonClose" : "ButtonClose");
    }
    if (id == GlobalInfo::UIEventSeasonPopup_New) {
        auto* pass = dynamic_cast<EventSeasonNewPopup*>(top);
        if (pass && Chance(0.6f) && !acted_) {
            // Set before any press, so the pass gets a single claiming attempt; if nothing can be
            // pressed, this step and the later ones go to buttonBack.
            acted_ = true;
            // Read before the press, so the count does not depend on what claiming does to the
            // field. With 3 waiting, claim-all adds 3; with 1 waiting, the loop below looks for
            // the single node and tries its free reward before the VIP one.
            const int before = pass->numberRewardCanClaim;
            if (before > 1 && Press(top, "buttonClaimAll")) {
                counts_.battle_pass_claimed += before;
                return true;
            }
            for (auto& node : pass->battlePassNewItems) {
                if (!node) continue;
                if (node->canClaimFree && engine::ui::Press(node->buttonFree.get())) {
                    ++counts_.battle_pass_claimed;
                    return true;
                }
                if (node->canClaimVip && engine::ui::Press(node->buttonVip.get())) {
                    ++counts_.battle_pass_claimed;
                    return true;
                }
            }
        }
        return Press(top, "buttonBack");
    }
    if (id == GlobalInfo::UIBossEventPopup) {
        const bool join = Chance(0.5f);
        // Once joining is chosen there is no fallback to ButtonSkip: while ButtonJoin cannot be
        // pressed, the stored choice brings the next Step back here.
        if (join) {
            if (Press(top, "ButtonJoin")) ++counts_.boss_events_joined;
            return true;
        }
        return Press(top, "ButtonSkip");  // it comes in about a second after the fade
    }
    if (id == GlobalInfo::UIUltimateFusionPackPopup || id == GlobalInfo::UINotEnoughCashPopup ||
        id == GlobalInfo::UIRemoveAdsPopup || id == GlobalInfo::UICashOfferPopup || id == GlobalInfo::UIPackPopup ||
        id == GlobalInfo::UIPromoteHeroPackPopup) {
        // Here acted_ guards only the count, so an offer that needs several steps to dismiss is
        // counted once while the presses below go on being tried.
        if (!acted_) {
            acted_ = true;
            ++counts_.offers_shown;
        }
        // These popups do not share one name for the dismiss button, so the known spellings are
        // tried in turn and the first pressable one wins.
        return Press(top, "buttonClose") || Press(top, "buttonNoThank") || Press(top, "ButtonNoThanks") ||
               Press(top, "buttonPopup") || Press(top, "buttonNothank");
    }
    if (id == GlobalInfo::UITryNewHeroPopup) {
        const bool accept = Chance(0.4f);
        if (accept && !acted_) {
            // Only buttonTryNow counts as a trial; buttonUnlockNow ends the attempt uncounted. If
            // neither can be pressed, control falls through to the refusal.
            if (Press(top, "buttonTryNow")) {
                acted_ = true;
                ++counts_.trials;
                return true;
            }
            if (Press(top, "buttonUnlockNow")) {
                acted_ = true;
                return true;
            }
        }
        return Press(top, "buttonNoThank");
    }
    if (id == GlobalInfo::UIEventChristmasEndlessPopup) {
        auto* chain = dynamic_cast<EventChristmasEndlessPopup*>(top);
        if (chain && Chance(0.5f) && !acted_) {
            // One attempt per popup: when the current item is missing, inactive or not pressable,
            // the chain is closed instead.
            acted_ = true;
            if (ChristmasEndlessItem* item = chain->ItemOf(chain->indexCurrentReward);
                item && item->gameObject()->activeSelf() && engine::ui::Press(item->buttonUse.get())) {
                // Counted once the item is taken (a record of several adverts takes several presses).
                const GameData* data = GameData::I();
                if (data && ChristmasEndlessItem::IsTaken(data->GetSpendChritmasEndless(item->indexItem),
                                                          item->dataItem.amountPrice))
                    ++counts_.christmas_taken;
                return true;
            }
        }
        return Press(top, "buttonClose");
    }
    if (id == GlobalInfo::UIEventSeasonPopup) return Press(top, "BackButton");
    return false;
}
