/*
 * Builds the battle pass track and keeps its screen in step with the player's tokens and VIP
 * state. Awake creates the nodes from the config table and wires the buttons; Init then refreshes
 * those nodes for an opening, and the progress bar, claim-all button, VIP controls and scroll
 * position are set after them. GlobalInfo events are listened to from OnEnable until OnDisable.
 * ClaimAll only gathers rewards and hands them to the reward popup; the nodes commit their claims
 * when that popup grants. Tokens, the advert count and the VIP flag live in GameData, not here.
 */
#include "features/EventSeasonNewPopup.h"

#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/BattlePassNewItem.h"
#include "features/BattlePassScrollView.h"
#include "features/EventRewardPopup.h"
#include "features/LiveHubHooks.h"
#include "features/LiveUi.h"
#include "features/UpdatePostionFollowPositionInUI.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cstdlib>

using KivFramework::UI::CanvasManager;

namespace {
void Click(MenuSoundIndex i = MenuSoundIndex::CLICK) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(i);
}
// The number of rewarded adverts that opens the VIP track. Both the counter text and the unlock
// check read it from here, so they agree on 15 when the remote config singleton does not exist.
int VipPrice() {
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I()->BattlePassVipPrice() : 15;
}
}  // namespace

void EventSeasonNewPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, nodeTemplate, containItem, buttonBack, buttonClaimAll, rectNotificationVip, rectNotificationFree,
                  localizeNotificationVip, localizeNotificationFree, updatePositionVip, updatePositionFree,
                  paraLocalizeAdsAmount, scrollRect, rectProgress, numberToken, buttonTutorialInProgressToken,
                  buttonUnlockVip, buttonUnlockVipInVipPass, buttonIconVipPass, buttonShowUnlockVipInExclusiveReward,
                  inUseObject, lockVipPassObject);
}

int EventSeasonNewPopup::Tokens() const {
    const GameData* data = GameData::I();
    return data ? data->GetEventCurrency() : 0;
}

// Each node's own cost in track order, not a running total; GetCurrentNode and ProgressOf do the
// adding up. The list is empty without a config table, and both of them accept that.
std::vector<int> EventSeasonNewPopup::Costs() const {
    std::vector<int> costs;
    if (const ConfigBattlePassNew* table = ConfigDataManager::configBattlePassNew)
        for (const auto& n : table->records) costs.push_back(n.numberToken);
    return costs;
}

// With costs 5, 10, 10 the running sums are 5, 15, 25, so 15 tokens give node 1 and 14 give node
// 0. Since 3 tokens also give 0, the result alone does not tell whether the first node is reached.
int EventSeasonNewPopup::GetCurrentNode(const std::vector<int>& costs, int tokens) {
    int current = 0;
    // Wider than int, so that adding up large costs cannot overflow before the comparison.
    long long sum = 0;
    for (size_t k = 0; k < costs.size(); ++k) {
        sum += costs[k];
        if (sum > tokens) break;
        current = static_cast<int>(k);
    }
    return current;
}

// Spends the tokens cost by cost; what is left in r is the progress inside the first node it
// cannot pass. With costs 5, 10, 10 and 12 tokens, 7 are left at the second cost, so the label is
// 10 and the fill 0.7.
void EventSeasonNewPopup::ProgressOf(const std::vector<int>& costs, int tokens, int& label, float& fill) {
    label = costs.empty() ? 0 : costs.back();
    // These values stand when the loop runs out: with more tokens than all costs together the bar
    // is full at the last cost, and with no costs it is full at 0.
    fill = 1.f;
    int r = tokens;
    for (size_t k = 0; k < costs.size(); ++k) {
        const int cost = costs[k];
        if (cost < r) {
            r -= cost;
            continue;
        }
        // A cost met exactly counts as done, so the bar starts empty on the next one: with costs
        // 5, 10, 10 and 5 tokens, the label is 10 and the fill 0. The last node has no next, so it
        // keeps its own cost and a full bar.
        if (r == cost) {
            const bool last = k + 1 == costs.size();
            label = last ? cost : costs[k + 1];
            fill = last ? 1.f : 0.f;
        } else {
            label = cost;
            // A cost of 0 gets this far only when r is negative, and the check then avoids
            // dividing by zero.
            fill = cost > 0 ? static_cast<float>(r) / static_cast<float>(cost) : 0.f;
        }
        return;
    }
}

void EventSeasonNewPopup::Awake() {
    // The full width must be read before UpdateProgress resizes this same rect; read later, it
    // would be an already shortened bar.
    sizeDeltaXMaxOfProgress = rectProgress ? rectProgress->sizeDelta().x : 0.f;
    const ConfigBattlePassNew* table = ConfigDataManager::configBattlePassNew;
    totalNode = table ? static_cast<int>(table->records.size()) : 0;
    int sum = 0;
    // The template is on while it is copied and off again after the loop, so it does not stay on
    // screen as an extra node.
    if (nodeTemplate) LiveUi::Show(nodeTemplate.get(), true);
    for (int k = 0; k < totalNode && nodeTemplate; ++k) {
        const auto& record = table->records[static_cast<size_t>(k)];
        // InitItem gets the running total beside the record: costs 5, 10, 10 reach the nodes as 5,
        // 15, 25.
        sum += record.numberToken;
        BattlePassNewItem* node = engine::Instantiate(nodeTemplate.get(), containItem.get());
        if (!node) continue;
        // Ten nodes to a row, 100 apart, with rows 250 below each other: k = 12 is column 2 of row
        // 1, at x -250 and y 200.
        engine::RectTransform::Of(node->gameObject())
            ->set_anchoredPosition({-450.f + 100.f * static_cast<float>(k % 10), 450.f - 250.f * static_cast<float>(k / 10)});
        // Set before InitItem, so the flag is already right while the node sets itself up.
        node->isItemLast = k == totalNode - 1;
        node->InitItem(record, sum);
        battlePassNewItems.emplace_back(node);
    }
    LiveUi::Show(nodeTemplate.get(), false);
    engine::Ref<EventSeasonNewPopup> self(this);
    // The listener holds a Ref instead of the bare pointer, so a click that comes after the popup
    // is gone does nothing. Missing buttons are skipped.
    auto bind = [this, self](engine::Button* b, void (EventSeasonNewPopup::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(buttonBack.get(), &EventSeasonNewPopup::Back);
    bind(buttonClaimAll.get(), &EventSeasonNewPopup::ClaimAll);
    bind(buttonUnlockVip.get(), &EventSeasonNewPopup::ShowAdsUnlockVip);
    bind(buttonUnlockVipInVipPass.get(), &EventSeasonNewPopup::ShowPopupUnlockVip);
    bind(buttonIconVipPass.get(), &EventSeasonNewPopup::ShowPopupUnlockVip);
    bind(buttonShowUnlockVipInExclusiveReward.get(), &EventSeasonNewPopup::ShowPopupUnlockVip);
    bind(buttonTutorialInProgressToken.get(), &EventSeasonNewPopup::ShowTutorial);
    if (scrollRect) scrollRect->SetActionWhenOnDrag([self] { if (self) self->HideNotificationWhenDrag(); });
}

void EventSeasonNewPopup::OnEnable() {
    engine::Ref<EventSeasonNewPopup> self(this);
    // The order of this list is a contract with OnDisable, which removes each subscription by its
    // index. A new event has to take the same place in both.
    subscriptions = {
        GlobalInfo::actionUpdateUIWhenUnlockVip.Add(this, [self] { if (self) self->UpdateUIWhenUnlockVip(); }),
        GlobalInfo::actionShowNotificationVip.Add(this, [self](engine::Transform* t, std::string term, engine::Vector3 o) {
            if (self) self->ShowNotificationVip(t, term, o);
        }),
        GlobalInfo::actionShowNotificationFree.Add(this, [self](engine::Transform* t, std::string term, engine::Vector3 o) {
            if (self) self->ShowNotificationFree(t, term, o);
        }),
        GlobalInfo::UpdateNumberAdsUnlockVipBattlePass.Add(this, [self] { if (self) self->UpdateNumberAds(); }),
        GlobalInfo::updateShowButtonClaimAllInBattlePass.Add(this, [self] { if (self) self->UpdateShowButtonClaimAll(); }),
    };
}

void EventSeasonNewPopup::OnDisable() {
    // The size checks let OnDisable run with an empty list; each Remove then gets 0 instead of an
    // index past the end.
    GlobalInfo::actionUpdateUIWhenUnlockVip.Remove(subscriptions.size() > 0 ? subscriptions[0] : 0);
    GlobalInfo::actionShowNotificationVip.Remove(subscriptions.size() > 1 ? subscriptions[1] : 0);
    GlobalInfo::actionShowNotificationFree.Remove(subscriptions.size() > 2 ? subscriptions[2] : 0);
    GlobalInfo::UpdateNumberAdsUnlockVipBattlePass.Remove(subscriptions.size() > 3 ? subscriptions[3] : 0);
    GlobalInfo::updateShowButtonClaimAllInBattlePass.Remove(subscriptions.size() > 4 ? subscriptions[4] : 0);
    subscriptions.clear();
}

void EventSeasonNewPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const int tokens = Tokens();
    const int current = GetCurrentNode(Costs(), tokens);
    for (auto& node : battlePassNewItems) {
        if (!node) continue;
        // A hand-over whose popup closed without granting (a scene change) is claimable again.
        node->pendingFree = node->pendingVip = false;
        node->gameObject()->transform()->localScale = engine::Vector3(1.f, 1.f, 1.f);
        node->UpdateProgress(tokens, true);
        node->UpdateCharacterReward();
        node->UpdateBackgroundFree();
        node->UpdateBackgroundVip();
        node->SetUnlockNode(tokens);
    }
    UpdateProgress();
    if (!parentMenu) parentMenu = CanvasManager::GetMenu(GlobalInfo::UIChooseFighterMenu);
    // The first parameter is an optional action that Back runs after closing. Opening without one
    // clears what an earlier opening left.
    const auto* next = KivFramework::UI::GetParam<std::function<void()>>(initParams, 0);
    mNextAction = next ? *next : nullptr;
    // Has to follow the node loop, because it adds up the claim flags of the nodes.
    CountClaimable();
    UpdateVipControls();
    // Hiding both bubbles also raises their tokens, so a timer still running from an earlier
    // opening cannot hide a new bubble.
    HideBubble(true);
    HideBubble(false);
    int target = current;
    pulsedNode = -1;
    // The optional second parameter names a node to scroll to in place of the current one, and its
    // sign carries the side: -3 means node 3 with pulsedFree set, 3 means node 3 with it cleared.
    if (const int* node = KivFramework::UI::GetParam<int>(initParams, 1)) {
        target = std::abs(*node);
        pulsedNode = target;
        pulsedFree = *node < 0;
    }
    // Turns the node index into a scroll position from 0 to 1: node 5 of 21 is 5 / 20 = 0.25. A
    // track of one node would divide by zero, so it stays at 0.
    targetScroll = totalNode > 1 ? static_cast<float>(target) / static_cast<float>(totalNode - 1) : 0.f;
    if (scrollRect) scrollRect->set_horizontalNormalizedPosition(targetScroll);
}

void EventSeasonNewPopup::UpdateProgress() {
    const int tokens = Tokens();
    // An unchanged token count leaves label and bar as they are. The field starts at -1, so a
    // first count of 0 is still drawn.
    if (tokens == numberTokenCurrent) return;
    numberTokenCurrent = tokens;
    int label = 0;
    float fill = 0.f;
    ProgressOf(Costs(), tokens, label, fill);
    LiveUi::SetText(numberToken.get(), std::to_string(label));
    progressWidth = fill * sizeDeltaXMaxOfProgress;
    if (rectProgress) rectProgress->set_sizeDelta({progressWidth, rectProgress->sizeDelta().y});
}

void EventSeasonNewPopup::CountClaimable() {
    numberRewardCanClaim = 0;
    // A node can add two, one for its free side and one for its VIP side. The button shows from
    // two rewards up, which may both sit on one node.
    for (auto& node : battlePassNewItems)
        if (node) numberRewardCanClaim += static_cast<int>(node->canClaimFree) + static_cast<int>(node->canClaimVip);
    LiveUi::Show(buttonClaimAll.get(), numberRewardCanClaim > 1);
}

void EventSeasonNewPopup::UpdateShowButtonClaimAll() {
    // Takes one reward off per event instead of recounting the nodes, and stops at 0. Going from 2
    // to 1 hides the button.
    numberRewardCanClaim = std::max(0, numberRewardCanClaim - 1);
    LiveUi::Show(buttonClaimAll.get(), numberRewardCanClaim > 1);
}

void EventSeasonNewPopup::UpdateVipControls() {
    const GameData* data = GameData::I();
    const bool owned = data && data->HasUseVipBattlePassNew();
    LiveUi::Show(buttonUnlockVip.get(), !owned);
    LiveUi::Show(buttonUnlockVipInVipPass.get(), !owned);
    LiveUi::Show(inUseObject.get(), owned);
    LiveUi::Show(lockVipPassObject.get(), !owned);
    if (!owned) UpdateNumberAds();
}

void EventSeasonNewPopup::ClaimAll() {
    Click();
    std::vector<DataForSetRewardInEventRewardPopup> records;
    std::vector<std::pair<engine::Ref<BattlePassNewItem>, bool>> sides;
    for (auto& node : battlePassNewItems) {
        if (!node || !(node->canClaimFree || node->canClaimVip)) continue;
        // Both flags are copied before GetDataReward, so sides records what was claimable
        // beforehand even if that call changes the node.
        const bool free = node->canClaimFree, vip = node->canClaimVip;
        auto taken = node->GetDataReward();
        if (free) sides.emplace_back(node, false);
        if (vip) sides.emplace_back(node, true);
        numberRewardCanClaim -= static_cast<int>(taken.size());
        records.insert(records.end(), taken.begin(), taken.end());
    }
    if (records.empty()) return;
    auto* popup = dynamic_cast<EventRewardPopup*>(CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {records}));
    LiveUi::Show(buttonClaimAll.get(), false);
    if (!popup) return;
    // Reason and action are set after Push because an opening clears the action; set earlier, it
    // would be lost and no node would commit its claim.
    popup->SetReason("battle pass");
    // The list of sides is captured by value, since it must outlive this method until the player
    // presses claim. A node destroyed in the meantime is skipped.
    popup->SetActionWhenGrant([sides] {
        for (const auto& [node, vip] : sides)
            if (node) node->CommitClaim(vip);
    });
}

void EventSeasonNewPopup::ShowAdsUnlockVip() {
    Click();
    engine::Ref<EventSeasonNewPopup> self(this);
    GameAds::ShowRewardAds(this, kAdvertItem, [self] {
        GameData* data = GameData::I();
        // Checked again when the advert pays out, as the VIP track may have been opened while it
        // ran. The count then stays untouched.
        if (!data || data->HasUseVipBattlePassNew()) return;
        data->SetNumberAdsUnlockVip(data->NumberAdsUnlockVip() + 1);
        // With a price of 15, the advert that raises the count from 14 to 15 opens the track. The
        // progress goes to GameData even if this popup is gone; only the redraw needs self.
        if (data->NumberAdsUnlockVip() >= VipPrice()) {
            data->SetHasUseVipBattlePassNew(true);
            if (self) self->UpdateUIWhenUnlockVip();
        } else if (self) {
            self->UpdateNumberAds();
        }
    }, nullptr);
}

void EventSeasonNewPopup::ShowPopupUnlockVip() {
    const GameData* data = GameData::I();
    if (data && data->HasUseVipBattlePassNew()) return;
    Click();
    CanvasManager::Push(GlobalInfo::UIBattlePassUnlockVipPopup);
}

void EventSeasonNewPopup::UpdateNumberAds() {
    const GameData* data = GameData::I();
    LiveUi::SetParameter(paraLocalizeAdsAmount.get(), "number", LiveUi::Counter(data ? data->NumberAdsUnlockVip() : 0, VipPrice()));
}

// Reached from the advert callback and from the GlobalInfo event. The nodes are refreshed first,
// so that the recount at the end includes VIP rewards that have become claimable.
void EventSeasonNewPopup::UpdateUIWhenUnlockVip() {
    const int tokens = Tokens();
    for (auto& node : battlePassNewItems) {
        if (!node) continue;
        node->UpdateLockVip();
        node->UpdateBackgroundVip();
        node->SetUnlockNode(tokens);
    }
    UpdateVipControls();
    CountClaimable();
}

void EventSeasonNewPopup::ShowBubble(bool vip, engine::Transform* at, const std::string& term, engine::Vector3 offset) {
    engine::RectTransform* bubble = (vip ? rectNotificationVip : rectNotificationFree).get();
    if (engine::Localize* label = (vip ? localizeNotificationVip : localizeNotificationFree).get()) label->SetTerm(term);
    if (bubble && at) bubble->set_position(at->position());
    if (UpdatePostionFollowPositionInUI* follow = (vip ? updatePositionVip : updatePositionFree).get()) {
        follow->SetTransformFollow(at);
        follow->SetOffset(offset);
    }
    // Only one of the two bubbles is visible at a time, so showing one closes the other.
    HideBubble(!vip);
    if (bubble) LiveUi::Show(bubble->gameObject(), true);
    // Each showing takes a new token, and its timer hides the bubble only if that token is still
    // current. Shown at 0 s and again at 2 s, the bubble ignores the first timer at 3.1 s and
    // closes at 5.1 s.
    const int token = ++bubbleToken[vip ? 0 : 1];
    engine::Ref<EventSeasonNewPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(3.1f, [self, vip, token] {
        if (self && self->bubbleToken[vip ? 0 : 1] == token) self->HideBubble(vip);
    }));
}

void EventSeasonNewPopup::HideBubble(bool vip) {
    // Raised on hiding too, which cancels the timer of the showing that ends here.
    ++bubbleToken[vip ? 0 : 1];
    if (engine::RectTransform* bubble = (vip ? rectNotificationVip : rectNotificationFree).get())
        LiveUi::Show(bubble->gameObject(), false);
    if (UpdatePostionFollowPositionInUI* follow = (vip ? updatePositionVip : updatePositionFree).get())
        follow->DeleteTransFollow();
}

void EventSeasonNewPopup::ShowNotificationVip(engine::Transform* at, const std::string& term, engine::Vector3 offset) {
    ShowBubble(true, at, term, offset);
}

void EventSeasonNewPopup::ShowNotificationFree(engine::Transform* at, const std::string& term, engine::Vector3 offset) {
    ShowBubble(false, at, term, offset);
}

void EventSeasonNewPopup::HideNotificationWhenDrag() {
    HideBubble(true);
    HideBubble(false);
}

void EventSeasonNewPopup::ShowTutorial() {
    Click();
    CanvasManager::Push(GlobalInfo::UITutorialBattlePassPopup);
}

void EventSeasonNewPopup::Back() {
    Click(MenuSoundIndex::BACK);
    GameAds::EventOnAdsViewedIncrease.Invoke();
    LiveHubHooks::SetCanvasAlpha(1.f);
    // The action is taken out and the field cleared before Pop, so it runs once and after this
    // menu has closed, and it can open another menu without touching this popup's fields.
    auto next = std::move(mNextAction);
    mNextAction = nullptr;
    Pop();
    if (next) next();
}

// Builds the template that CanvasManager copies. The references set here point into the template
// until OnCloned remaps them to the copy, so a new reference field must be added there as well.
std::unique_ptr<engine::GameObject> EventSeasonNewPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<EventSeasonNewPopup>(root, "EventSeasonPopup_New");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    engine::GameObject* bar = LiveUi::MakeObject(h, "rectProgress", {0.f, 800.f}, {600.f, 20.f});
    popup->rectProgress = engine::RectTransform::Of(bar);
    popup->numberToken = LiveUi::MakeText(h, "numberToken", {0.f, 760.f});
    engine::GameObject* scroll = LiveUi::MakeObject(h, "scrollRect", {0.f, 100.f}, {1000.f, 1000.f});
    popup->scrollRect = scroll->AddComponent<BattlePassScrollView>();
    popup->containItem = LiveUi::MakeObject(scroll, "containItem");
    popup->nodeTemplate = BattlePassNewItem::MakeTemplate(scroll);
    auto bubble = [h](const char* name, engine::Ref<engine::RectTransform>& rect, engine::Ref<engine::Localize>& label,
                      engine::Ref<UpdatePostionFollowPositionInUI>& follow) {
        engine::GameObject* go = LiveUi::MakeObject(h, name);
        rect = engine::RectTransform::Of(go);
        label = LiveUi::MakeLabel(go, std::string(name) + "Text");
        follow = go->AddComponent<UpdatePostionFollowPositionInUI>();
        go->SetActive(false);
    };
    bubble("rectNotificationVip", popup->rectNotificationVip, popup->localizeNotificationVip, popup->updatePositionVip);
    bubble("rectNotificationFree", popup->rectNotificationFree, popup->localizeNotificationFree, popup->updatePositionFree);
    popup->buttonClaimAll = LiveUi::MakeButton(h, "buttonClaimAll", {300.f, -700.f});
    popup->buttonUnlockVip = LiveUi::MakeButton(h, "buttonUnlockVip", {-300.f, -700.f});
    // A child of the unlock button, so the advert counter disappears with it once VIP is owned.
    popup->paraLocalizeAdsAmount = LiveUi::MakeLabel(popup->buttonUnlockVip->gameObject(), "paraLocalizeAdsAmount");
    popup->buttonUnlockVipInVipPass = LiveUi::MakeButton(h, "buttonUnlockVipInVipPass", {-300.f, -820.f});
    popup->buttonIconVipPass = LiveUi::MakeButton(h, "buttonIconVipPass", {-100.f, -820.f});
    popup->buttonShowUnlockVipInExclusiveReward = LiveUi::MakeButton(h, "buttonShowUnlockVipInExclusiveReward", {100.f, -820.f});
    // Shares its place with buttonUnlockVip; UpdateVipControls shows one or the other.
    popup->inUseObject = LiveUi::MakeObject(h, "inUseObject", {-300.f, -700.f});
    popup->lockVipPassObject = LiveUi::MakeObject(h, "lockVipPassObject", {-300.f, -760.f});
    popup->buttonTutorialInProgressToken = LiveUi::MakeButton(h, "buttonTutorialInProgressToken", {-400.f, 860.f}, {80.f, 60.f});
    popup->buttonBack = LiveUi::MakeButton(h, "buttonBack", {400.f, 860.f});
    return root;
}

void EventSeasonNewPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &EventSeasonNewPopup::CreatePrefab); }
