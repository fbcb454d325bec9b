/*
 * Shows a chain of rewards that unlock one after another. Awake makes an item for each record not
 * yet taken, and Init resets the state of one opening, starts the event countdown and may scroll
 * to a requested record. ShowRewardPopup hands over an item's reward and moves indexCurrentReward
 * on; the last record also brings the final bonus and closes the popup. Item callbacks reach the
 * popup through the static I, and the work that follows a hero unlock waits until Pop.
 */
#include "features/EventChristmasEndlessPopup.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigFighter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/ChristmasEndlessItem.h"
#include "features/DailyRewardManager.h"
#include "features/LiveHubHooks.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/GameHelper.h"
#include "foundation/Utility.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::InitParams;

void EventChristmasEndlessPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, templateItem, content, textCountDown, buttonClose, scrollRect, horizontalLayout, buttonInfor,
                  inforObject, lockObject);
}

void EventChristmasEndlessPopup::Awake() {
    I = this;
    const ConfigEventChristmasEndless* table = ConfigDataManager::configEventChristmasEndless;
    GameData* data = GameData::I();
    lenghtData = table ? static_cast<int>(table->records.size()) : 0;
    float x = -350.f;
    if (templateItem) LiveUi::Show(templateItem.get(), true);
    for (int i = 0; i < lenghtData && data && templateItem; ++i) {
        const auto& record = table->records[static_cast<size_t>(i)];
        int v = data->GetSpendChritmasEndless(i);
        // Taken records get no item, so listItem begins at the first record still open and not at
        // record 0.
        if (ChristmasEndlessItem::IsTaken(v, record.amountPrice)) continue;
        // Only the first record is changed from -1 to -2, and it is stored before Inititem builds
        // the item.
        if (i == 0 && v == -1) data->SetSpendChristmasEndless(0, v = -2);
        // Both indexes start at the first open record: with records 0 to 2 taken they are 3. Only
        // indexCurrentReward moves afterwards; indexRewardBegin stays as the offset for ItemOf.
        if (indexCurrentReward < 0) indexCurrentReward = indexRewardBegin = i;
        ChristmasEndlessItem* item = engine::Instantiate(templateItem.get(), content.get());
        if (!item) continue;
        engine::RectTransform::Of(item->gameObject())->set_anchoredPosition({x, 0.f});
        x += 100.f;
        item->SetIsLastReward(i == lenghtData - 1);
        item->SetActionWhenGetReward([] { if (I) I->ActionWhenGetReward(); });
        item->Inititem(record, i);
        listItem.emplace_back(item);
    }
    // With no open record both indexes stand past the end, so there is nothing left to unlock.
    if (indexCurrentReward < 0) indexRewardBegin = indexCurrentReward = lenghtData;
    engine::Ref<EventChristmasEndlessPopup> self(this);
    if (buttonClose) buttonClose->onClick.AddListener(this, [self] {
        if (!self) return;
        if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
        self->Pop();
    });
    if (buttonInfor) buttonInfor->onClick.AddListener(this, [self] { if (self) self->ShowInfo(); });
    LiveUi::Show(templateItem.get(), false);
}

// Clears the pointer only if it is still this popup's, so a newer instance keeps its own.
void EventChristmasEndlessPopup::OnDestroy() {
    if (I == this) I = nullptr;
}

// Turns a record index into a slot of listItem: with indexRewardBegin 3, record 5 is slot 2.
// Records before the first open one, or past the last item, give null.
ChristmasEndlessItem* EventChristmasEndlessPopup::ItemOf(int recordIndex) const {
    const int k = recordIndex - indexRewardBegin;
    if (k < 0 || static_cast<size_t>(k) >= listItem.size()) return nullptr;
    return listItem[static_cast<size_t>(k)].get();
}

// Parameters by position: 0 is the record to scroll to, 1 an action to run on closing, 2 whether
// Pop resets the unlocked hero's group. The last is read only when exactly three are passed. State
// left by the previous opening is cleared first.
void EventChristmasEndlessPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    I = this;
    hasUnlockCharacter = false;
    indexGroupSet = -1;
    setGroup = false;
    LiveUi::Show(lockObject.get(), false);
    DailyRewardManager::I()->SaveTimeEventNoel();
    if (taskHideInforObject) StopCoroutine(taskHideInforObject);
    taskHideInforObject = 0;
    LiveUi::Show(inforObject.get(), false);
    indexRewardJump = -1;
    if (const int* jump = KivFramework::UI::GetParam<int>(initParams, 0)) indexRewardJump = *jump;
    const auto* close = KivFramework::UI::GetParam<std::function<void()>>(initParams, 1);
    actionUnlockCharacter = close ? *close : nullptr;
    if (initParams.size() == 3) setGroup = KivFramework::UI::GetParamOr<bool>(initParams, 2, false);
    StartCoroutine(CRCountDown());
    for (auto& item : listItem)
        if (item && LiveUi::Shown(item.get())) {
            item->HideEffectHighLight();
            item->RunAnimationIdle();
        }
    if (indexRewardJump < 0) {
        if (scrollRect) scrollRect->set_horizontalNormalizedPosition(0.f);
    } else {
        // Blocks input until CRScrollTo has moved the row and hides the blocker again.
        LiveUi::Show(lockObject.get(), true);
        StartCoroutine(CRScrollTo(indexRewardJump));
    }
}

engine::Routine EventChristmasEndlessPopup::CRScrollTo(int target) {
    co_await engine::WaitForSeconds(0.35f + 0.5f);
    // Maps the first record to 0 and the last to 1: target 5 of 11 records gives 5 / 10 = 0.5. A
    // single record would divide by zero, so the position is then left alone.
    if (scrollRect && lenghtData > 1)
        scrollRect->set_horizontalNormalizedPosition(static_cast<float>(target) / static_cast<float>(lenghtData - 1));
    LiveUi::Show(lockObject.get(), false);
    if (ChristmasEndlessItem* item = ItemOf(target); item && LiveUi::Shown(item)) item->RunAnimationHighligh();
}

engine::Routine EventChristmasEndlessPopup::CRCountDown() {
    DailyRewardManager* daily = DailyRewardManager::I();
    // Read once before the loop, so an event that is already over skips the text and closes after
    // one second.
    double r = daily->GetTimeEventNoel();
    while (r > 1.0) {
        r = daily->GetTimeEventNoel();
        LiveUi::SetText(textCountDown.get(), GameHelper::TimeFormatFollowDay(static_cast<float>(r)));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(1.f);
    Pop();
}

void EventChristmasEndlessPopup::ShowRewardPopup(ChristmasEndlessItem* item) {
    if (!item) return;
    const EventChristmasEndlessRecord& record = item->dataItem;
    LiveRewards::List rewards;
    // A type not listed leaves the list empty, but the chain still moves on.
    switch (record.rewardType) {
    case RewardType::ZENIE:
    case RewardType::HPBOOST:
    case RewardType::DMGBOOST:
    case RewardType::CASHBOOST:
        rewards.emplace_back(record.rewardType, record.amountReward, "");
        break;
    // Here amountReward identifies the hero: it selects the skin name and the hero group. The flag
    // and the group are kept for Pop.
    case RewardType::CHARACTER: {
        rewards.emplace_back(RewardType::CHARACTER, record.amountReward, GlobalInfo::GetNameSkin(record.amountReward, 0));
        hasUnlockCharacter = true;
        if (GameManager* gm = GameManager::Live()) {
            const int group = gm->GetIndexGroupHeroRewardChristmasEndless(record.amountReward);
            if (group >= 0) indexGroupSet = group;
        }
        break;
    }
    default:
        break;
    }
    if (!item->isLastReward) {
        // The next record unlocks right away, without waiting for the reward view to close, while
        // the taken item is hidden half a second later.
        LiveRewards::Hand(rewards, kReason, kLocation, nullptr, false, true);
        ActionWhenGetReward();
        StartCoroutine(CRShrink(item));
        return;
    }
    // The last record: the final bonus is granted now with it and shown after it.
    const LiveRewards::List bonus{{RewardType::ZENIE, 150, ""},
                                  {RewardType::HPBOOST, 2, ""},
                                  {RewardType::DMGBOOST, 2, ""},
                                  {RewardType::CASHBOOST, 2, ""}};
    engine::Ref<EventChristmasEndlessPopup> self(this);
    auto afterBonus = [self] {
        LiveHubHooks::HideButtonEventNoel();
        if (self && self->gameObject()->activeInHierarchy()) self->Pop();
    };
    // Set directly because this path does not call ActionWhenGetReward; nothing remains to unlock.
    indexCurrentReward = lenghtData;
    LiveUi::Show(item, false);
    // When the reward popup's template exists, the bonus is handed over first so that the record's
    // own reward opens above it and is seen first. Without the template the order is the plain
    // one. In both cases afterBonus goes with the bonus, so this popup closes only after that.
    if (CanvasManager::HasTemplate(GlobalInfo::UIRewardPopup)) {
        LiveRewards::Hand(bonus, kReason, kLocation, afterBonus, false);
        LiveRewards::Hand(rewards, kReason, kLocation, nullptr, false, true);
    } else {
        LiveRewards::Hand(rewards, kReason, kLocation, nullptr, false, true);
        LiveRewards::Hand(bonus, kReason, kLocation, afterBonus, false);
    }
    // Comes after both lists have been handed over, so the save covers them.
    if (GameData* data = GameData::I()) data->Save();
}

// Holds a Ref because the item may be destroyed during the wait. The item is only hidden and stays
// in listItem, which keeps ItemOf's slots valid.
engine::Routine EventChristmasEndlessPopup::CRShrink(engine::Ref<ChristmasEndlessItem> item) {
    co_await engine::WaitForSeconds(0.5f);
    if (item) LiveUi::Show(item.get(), false);
}

// Unlocks the record after the one just taken. If that record has no item, its stored value is set
// to 0 instead; past the end nothing happens.
void EventChristmasEndlessPopup::ActionWhenGetReward() {
    ++indexCurrentReward;
    if (indexCurrentReward < lenghtData) {
        if (ChristmasEndlessItem* next = ItemOf(indexCurrentReward)) next->UnlockItem();
        else if (GameData* data = GameData::I()) data->SetSpendChristmasEndless(indexCurrentReward, 0);
    }
}

void EventChristmasEndlessPopup::ShowInfo() {
    LiveUi::Show(inforObject.get(), true);
    // A second tap restarts the five seconds: after taps at 0 and 4 seconds the info hides at 9,
    // where the first task would have hidden it at 5.
    if (taskHideInforObject) StopCoroutine(taskHideInforObject);
    engine::Ref<EventChristmasEndlessPopup> self(this);
    taskHideInforObject = StartCoroutine(KivFramework::Utility::CRDelayFunction(5.f, [self] {
        if (self) LiveUi::Show(self->inforObject.get(), false);
    }));
}

void EventChristmasEndlessPopup::Pop() {
    // The countdown and the bonus callback may both call Pop, so a call on a popup that is already
    // closed does nothing, and the closing action is not run.
    if (!CanvasManager::IsSpecificUIShown(kIdentifier) || !gameObject()->activeInHierarchy()) return;
    BaseUIMenu::Pop();
    if (hasUnlockCharacter) {
        // A known group is reset only if the opener asked for it; otherwise the hero list is
        // refreshed when a first hero has been chosen.
        if (setGroup && indexGroupSet >= 0) LiveHubHooks::ResetCharacterShowByIndexGroup(indexGroupSet);
        else if (LiveHubHooks::HasChosenHeroA()) LiveHubHooks::UpdateUIAllItemWhenChooseHeroA();
    }
    if (actionUnlockCharacter) {
        // Moved out and cleared before the call, so the action runs at most once per opening, even
        // if it opens or closes this popup itself.
        auto action = std::move(actionUnlockCharacter);
        actionUnlockCharacter = nullptr;
        action();
    }
}

std::unique_ptr<engine::GameObject> EventChristmasEndlessPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<EventChristmasEndlessPopup>(root, "EventChristmasEndlessPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->textCountDown = LiveUi::MakeText(h, "textCountDown", {0.f, 700.f});
    engine::GameObject* scroll = LiveUi::MakeObject(h, "scrollRect", {0.f, 0.f}, {1000.f, 400.f});
    popup->scrollRect = scroll->AddComponent<engine::ScrollRect>();
    popup->content = LiveUi::MakeObject(scroll, "content");
    popup->horizontalLayout = popup->content;
    // Made under the scroll object and not under content, so content holds only the copies.
    popup->templateItem = ChristmasEndlessItem::MakeTemplate(scroll);
    popup->buttonInfor = LiveUi::MakeButton(h, "buttonInfor", {-400.f, 800.f}, {80.f, 60.f});
    popup->inforObject = LiveUi::MakeObject(h, "inforObject", {-300.f, 650.f});
    popup->buttonClose = LiveUi::MakeButton(h, "buttonClose", {400.f, 800.f});
    // Takes every touch while the row scrolls to its target.
    engine::GameObject* blocker = LiveUi::MakeObject(h, "lockObject");
    engine::RectTransform::Of(blocker)->StretchToParent();
    blocker->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.f);
    popup->lockObject = blocker;
    return root;
}

// Uses the same identifier that Pop checks, so the two must stay equal.
void EventChristmasEndlessPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &EventChristmasEndlessPopup::CreatePrefab);
}
