/*
 * Shows the rewards claimed on a season track and grants them when the player presses the claim
 * button. Init takes one record or a list and splits it into rewards and config rows; UpdateUI, at
 * once or after a delay, opens boxes, merges equal types and builds the cells. Continue then
 * grants the merged list, marks the rows as claimed and closes through Finish. What is shown and
 * what is granted both come from mCombineList, so it must not be rebuilt between the two, or a box
 * could pay a different sum from the one displayed.
 */
#include "features/EventRewardPopup.h"

#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "features/EventRewardItem.h"
#include "features/EventSeasonPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::InitParams;

void EventRewardPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, CanvasBox, CanvasReward, ImgBox, ScrollReward, ButtonClaim, H_Group, candyTemplate,
                  adsTemplate, animatorPopup);
}

void EventRewardPopup::Awake() {
    if (BaseUIMenu* season = CanvasManager::GetMenu(GlobalInfo::UIEventSeasonPopup))
        if (dynamic_cast<EventSeasonPopup*>(season)) parentMenu = season;
    engine::Ref<EventRewardPopup> self(this);
    if (ButtonClaim) ButtonClaim->onClick.AddListener(this, [self] { if (self) self->Continue(); });
}

void EventRewardPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Clears what an earlier showing left behind. If granted stayed true, HandleReward would
    // refuse and the claim button could not close the popup. An action to run on the grant has to
    // be set after Init, which drops it.
    mRewardList.clear();
    mCombineList.clear();
    mIndexList.clear();
    actionWhenGrant = nullptr;
    granted = false;
    contentShown = false;
    playedAnimation.clear();
    if (animatorPopup) animatorPopup->set_enabled(false);
    reason = kDefaultReason;
    // A second try, for a season menu that was not there at Awake.
    if (!parentMenu)
        if (BaseUIMenu* season = CanvasManager::GetMenu(GlobalInfo::UIEventSeasonPopup))
            if (dynamic_cast<EventSeasonPopup*>(season)) parentMenu = season;
    isBoxReward = false;
    auto take = [this](const DataForSetRewardInEventRewardPopup& r) {
        mRewardList.emplace_back(r.rewardData.type, r.rewardData.amount, r.nameSkin);
        mIndexList.push_back(r.index);
    };
    // A list comes from claiming all, a lone record from a cell's own button. The track is taken
    // from the first record, so a list must not mix tracks: HandleReward marks all its rows on
    // that one track.
    if (const auto* list = KivFramework::UI::GetParam<std::vector<DataForSetRewardInEventRewardPopup>>(initParams, 0)) {
        if (!list->empty()) groupType = list->front().eventGroupType;
        for (const auto& r : *list) take(r);
    } else if (const auto* one = KivFramework::UI::GetParam<DataForSetRewardInEventRewardPopup>(initParams, 0)) {
        // Boxes inside a list do not set this flag; Combine opens them too, but without the box
        // picture and animation.
        isBoxReward = one->rewardData.type == RewardType::SILVERBOX || one->rewardData.type == RewardType::GOLDBOX;
        groupType = one->eventGroupType;
        take(*one);
    } else {
        engine::Debug::LogError("EventRewardPopup: no reward record given");
    }
    // Nothing can be claimed before the content is there.
    if (ButtonClaim) ButtonClaim->interactable = false;
    const float* delay = KivFramework::UI::GetParam<float>(initParams, 1);
    if (delay) {
        // Alpha 0 is also how UpdateUI knows that it was delayed.
        if (Holder) Holder->set_alpha(0.f);
        engine::Ref<EventRewardPopup> self(this);
        StartCoroutine(KivFramework::Utility::CRDelayFunction(*delay, [self] { if (self) self->UpdateUI(); }));
    } else {
        UpdateUI();
    }
}

// Opens boxes into cash and stacks equal types, but keeps characters apart, since their skins may
// differ. Cash 100, a silver box that draws 50 and two characters become cash 150 and the two
// characters, in order of first appearance.
std::vector<RewardDataSkin> EventRewardPopup::Combine(const std::vector<RewardDataSkin>& rewards) {
    std::vector<RewardDataSkin> combined;
    auto draw = [](const std::vector<int>& set) {
        return set.empty() ? 0 : set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
    };
    for (const RewardDataSkin& received : rewards) {
        RewardDataSkin r = received.DuplicateData();
        if (r.GetRewardType() == RewardType::SILVERBOX) r.ChangeData(RewardType::ZENIE, draw(GlobalInfo::CashEventSilverBox));
        else if (r.GetRewardType() == RewardType::GOLDBOX) r.ChangeData(RewardType::ZENIE, draw(GlobalInfo::CashEventGoldBox));
        auto same = std::find_if(combined.begin(), combined.end(),
                                 [&r](const RewardDataSkin& c) { return c.GetRewardType() == r.GetRewardType(); });
        if (r.GetRewardType() != RewardType::CHARACTER && same != combined.end()) same->StackAmount(r.GetAmount());
        else combined.push_back(r);
    }
    return combined;
}

// The gap shrinks by 10 per cell and stops at 20: 3 cells get 70, 8 or more get 20.
float EventRewardPopup::Spacing(size_t cells) {
    const float s = std::min(100.f, 100.f - 10.f * static_cast<float>(cells));
    return std::max(20.f, s);
}

void EventRewardPopup::UpdateUI() {
    // After a delay the content shows at once; otherwise it fades in with the popup.
    if (Holder && Holder->alpha() <= 0.f) Holder->set_alpha(1.f);
    else if (GlobalInfo::IsInstanceValid()) GlobalInfo::I()->AnimFadePopup(Holder.get(), false);
    if (engine::Animator* a = animatorPopup.get()) {
        a->set_enabled(true);
        a->Play(isBoxReward ? kAnimBox : kAnimNoBox);
    }
    playedAnimation = isBoxReward ? kAnimBox : kAnimNoBox;
    LiveUi::Show(ImgBox.get(), isBoxReward);
    for (auto& cell : mCellList)
        if (cell) engine::Destroy(cell->gameObject());
    mCellList.clear();
    mCombineList = Combine(mRewardList);
    EventRewardItem* tmpl = groupType == EventGroupType::Ads ? adsTemplate.get() : candyTemplate.get();
    LiveUi::Show(candyTemplate.get(), true);
    LiveUi::Show(adsTemplate.get(), true);
    spacing = Spacing(mCombineList.size());
    // Centres the row on 0. Three cells have a gap of 70 and a step of 160, which puts them at
    // -160, 0 and 160.
    float x = -static_cast<float>(mCombineList.size() - 1) * (90.f + spacing) / 2.f;
    for (const RewardDataSkin& r : mCombineList) {
        // Without a template no cells appear, but the rewards are still granted, since
        // HandleReward reads mCombineList and not the cells.
        if (!tmpl) break;
        EventRewardItem* cell = engine::Instantiate(tmpl, H_Group.get());
        if (!cell) continue;
        engine::RectTransform::Of(cell->gameObject())->set_anchoredPosition({x, 0.f});
        x += 90.f + spacing;
        cell->SetImage(groupType);
        cell->SetDataReward(*r.rewardData, r.nameSkin);
        mCellList.emplace_back(cell);
    }
    LiveUi::Show(candyTemplate.get(), false);
    LiveUi::Show(adsTemplate.get(), false);
    if (ScrollReward) ScrollReward->set_horizontalNormalizedPosition(0.5f);
    // Cleared after the animation and the picture have used it, so the next press in Continue goes
    // straight to the grant.
    isBoxReward = false;
    contentShown = true;
    if (CanvasBox) CanvasBox->set_alpha(0.f);
    if (CanvasReward) CanvasReward->set_alpha(1.f);
    if (ButtonClaim) ButtonClaim->interactable = true;
}

void EventRewardPopup::Continue() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (!contentShown) return;
    if (isBoxReward) {
        isBoxReward = false;
        if (CanvasBox) CanvasBox->set_alpha(0.f);
        if (CanvasReward) CanvasReward->set_alpha(1.f);
        return;
    }
    // A second press during the closing fade gets false here, so nothing is granted twice and the
    // closing is not started again.
    if (!HandleReward()) return;
    if (ButtonClaim) ButtonClaim->interactable = false;
    engine::Ref<EventRewardPopup> self(this);
    auto finish = [self] { if (self) self->Finish(); };
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), true, finish);
    else finish();
}

void EventRewardPopup::Finish() {
    // Runs after HandleReward has marked the rows, so the season menu refreshes from the new
    // claims.
    if (auto* season = dynamic_cast<EventSeasonPopup*>(parentMenu.get())) season->UpdateEventUI(false);
    Pop();
}

bool EventRewardPopup::HandleReward() {
    if (granted) return false;
    granted = true;
    GameData* data = GameData::I();
    if (!data) {
        engine::Debug::LogError("EventRewardPopup: no player record; nothing granted");
        // True although nothing was granted, so that Continue still closes the popup.
        return true;
    }
    const std::string location = parentMenu ? parentMenu->UIIdentifier : std::string("EventSeasonNewPopup");
    for (const RewardDataSkin& r : mCombineList) {
        if (r.GetRewardType() == RewardType::CHARACTER) {
            int fighter = 0;
            // The skin name gives the skin index and, through the second argument, the fighter. If
            // that stays 0, the reward's amount is taken as the fighter id.
            const int skin = GlobalInfo::GetCharIdAndIndexSkin(r.nameSkin, fighter);
            if (fighter == 0) fighter = r.GetAmount();
            // A fighter the player already has gets just the skin; otherwise the fighter is
            // claimed together with it. In both cases the skin is then set on the fighter.
            if (data->IsUnlockedFighter(fighter)) data->UnlockSkin(fighter, skin, reason, true);
            else data->ClaimReward(RewardType::CHARACTER, fighter, skin, reason, location, {}, true);
            data->SetCharacterSkin(fighter, skin);
        } else {
            data->ClaimReward(*r.rewardData, -1, reason, location);
        }
    }
    // Uses the rows gathered in Init, not the merged list: rows 0, 1 and 2 may have become a
    // single cash reward, yet all three have to be marked or they would still show as claimable.
    data->SetEventSeasonReward(groupType, mIndexList);
    if (actionWhenGrant) {
        // Moved out and cleared before the call, so the action may set a new one without having it
        // wiped afterwards.
        auto action = std::move(actionWhenGrant);
        actionWhenGrant = nullptr;
        action();
    }
    return true;
}

std::unique_ptr<engine::GameObject> EventRewardPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<EventRewardPopup>(root, "EventRewardPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    popup->animatorPopup = h->AddComponent<engine::Animator>();
    engine::GameObject* box = LiveUi::MakeObject(h, "CanvasBox");
    popup->CanvasBox = box->AddComponent<engine::CanvasGroup>();
    popup->ImgBox = LiveUi::MakeIcon(box, "ImgBox")->gameObject();
    engine::GameObject* reward = LiveUi::MakeObject(h, "CanvasReward");
    popup->CanvasReward = reward->AddComponent<engine::CanvasGroup>();
    engine::GameObject* scroll = LiveUi::MakeObject(reward, "ScrollReward", {0.f, 100.f}, {900.f, 200.f});
    popup->ScrollReward = scroll->AddComponent<engine::ScrollRect>();
    popup->H_Group = LiveUi::MakeObject(scroll, "H_Group");
    popup->candyTemplate = EventRewardItem::MakeTemplate(scroll, "CandyTemplate");
    popup->adsTemplate = EventRewardItem::MakeTemplate(scroll, "AdsTemplate");
    // The button hangs on the holder, outside CanvasBox and CanvasReward, so their alpha changes
    // leave it visible, while a fade of the holder takes it along.
    popup->ButtonClaim = LiveUi::MakeButton(h, "ButtonClaim", {0.f, -400.f});
    return root;
}

// Hands over the building function, not a finished prefab; this has to happen before the popup is
// pushed by its identifier.
void EventRewardPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &EventRewardPopup::CreatePrefab); }
