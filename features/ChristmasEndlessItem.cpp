/*
 * Runs one link of the Christmas reward chain, from showing its reward to taking payment for it. A
 * single stored number per item says whether it is locked, open, partly watched or taken, and
 * UpdateUIItem turns that number into what the button shows. ClickButton then acts on whichever
 * face is shown, stores the new number and passes the item to the event popup for the reward.
 * Inititem must come first, as it sets the record and the index under which the number is stored.
 */
#include "features/ChristmasEndlessItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/anim/Animator.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/EventChristmasEndlessPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/InforTerm.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

bool ChristmasEndlessItem::IsOpen(int value, int price) {
    // For a price of 3, the values -2, 0, 1 and 2 are open and 3 is taken. A value of -1 fits
    // neither test, which makes the item locked.
    return value == -2 || value == 0 || (value >= 1 && value < price);
}

// The lower bound of 1 matters for free records: with a price of 0, a stored 0 would otherwise
// pass as taken before it was claimed.
bool ChristmasEndlessItem::IsTaken(int value, int price) { return value == -3 || (value >= 1 && value >= price); }

void ChristmasEndlessItem::OnCloned(const engine::CloneMap& map) {
    // Every reference set in MakeTemplate has to be listed here, or the copy would keep pointing
    // at the template's object.
    LiveUi::Remap(map, imageBackground, effectHighlightObject, cashBoosterObject, cashObject, cashImage, boosterObject,
                  iconBooster, localizeNameBooster, amountCashBooster, characterObject, imageCharacter, animatorItem,
                  animatorButton, buttonGroupObject, buttonUse, freeObject, lockObject, adsButtonObject, adsFreeObject,
                  adsAmountObject, paraLocalizeAdsAmount, cashButtonObject, amountCashButton);
}

void ChristmasEndlessItem::Awake() {
    engine::Ref<ChristmasEndlessItem> self(this);
    if (buttonUse) buttonUse->onClick.AddListener(this, [self] { if (self) self->ClickButton(); });
}

int ChristmasEndlessItem::Value() const {
    const GameData* data = GameData::I();
    // Without GameData this gives -1, which is neither open nor taken, so the item shows as
    // locked.
    return data ? data->GetSpendChritmasEndless(indexItem) : -1;
}

void ChristmasEndlessItem::SetValue(int value) {
    if (GameData* data = GameData::I()) data->SetSpendChristmasEndless(indexItem, value);
}

void ChristmasEndlessItem::Inititem(const EventChristmasEndlessRecord& record, int index) {
    dataItem = record;
    indexItem = index;
    // All reward groups are switched off first, so that initialising an item again with another
    // reward type leaves no earlier group visible.
    LiveUi::Show(cashBoosterObject.get(), false);
    LiveUi::Show(cashObject.get(), false);
    LiveUi::Show(boosterObject.get(), false);
    LiveUi::Show(characterObject.get(), false);
    const std::string amount = std::to_string(record.amountReward);
    switch (record.rewardType) {
    case RewardType::ZENIE:
        rewardType = "cash";
        rewardId = "cash_" + amount;
        // The cash and booster objects are both children of this shared group, which also holds
        // the amount text, so parent and child must both be shown.
        LiveUi::Show(cashBoosterObject.get(), true);
        LiveUi::Show(cashObject.get(), true);
        LiveUi::SetText(amountCashBooster.get(), amount);
        break;
    case RewardType::CHARACTER:
        rewardType = "hero";
        rewardId = "hero_" + amount;
        LiveUi::Show(characterObject.get(), true);
        break;
    case RewardType::HPBOOST:
    case RewardType::DMGBOOST:
    case RewardType::CASHBOOST: {
        // Turns the enum value into an index from 0 to 2 for the id and name tables. This relies
        // on the three booster types being consecutive, in the order HPBOOST, DMGBOOST, CASHBOOST;
        // CASHBOOST then gives 2 and the id "x2cash".
        const size_t i = static_cast<size_t>(static_cast<int>(record.rewardType) - static_cast<int>(RewardType::HPBOOST));
        static const char* const kIds[] = {"hp", "dmg", "x2cash"};
        rewardType = "booster";
        rewardId = kIds[i];
        LiveUi::Show(cashBoosterObject.get(), true);
        LiveUi::Show(boosterObject.get(), true);
        if (engine::Localize* name = localizeNameBooster.get()) name->SetTerm(InforTerm::listTextEventBoosterItem[i]);
        LiveUi::SetText(amountCashBooster.get(), amount);
        break;
    }
    default:
        break;
    }
    UpdateUIItem();
}

void ChristmasEndlessItem::UpdateUIItem() {
    // Each refresh first stops the highlight animation; the highlight effect object is separate
    // and stays until HideEffectHighLight.
    RunAnimationIdle();
    const int v = Value();
    const int price = dataItem.amountPrice;
    // Taken is tested before locked, because a taken value also fails IsOpen and would otherwise
    // be drawn with the lock.
    if (IsTaken(v, price)) {
        LiveUi::Show(this, false);
        return;
    }
    engine::Button* button = buttonUse.get();
    if (!IsOpen(v, price)) {
        isLock = true;
        LiveUi::Show(freeObject.get(), false);
        LiveUi::Show(adsButtonObject.get(), false);
        LiveUi::Show(cashButtonObject.get(), false);
        LiveUi::Show(lockObject.get(), true);
        if (button) button->interactable = false;
        return;
    }
    isLock = false;
    LiveUi::Show(freeObject.get(), false);
    LiveUi::Show(lockObject.get(), false);
    LiveUi::Show(adsButtonObject.get(), false);
    LiveUi::Show(cashButtonObject.get(), false);
    if (button) button->interactable = true;
    if (dataItem.priceType == CurrencyType::ADS) {
        LiveUi::Show(adsButtonObject.get(), true);
        // A single advert gets the plain free label, more than one a counter. With a price of 3, a
        // stored -2 or 0 counts as no adverts watched, and a stored 2 as two of three.
        const bool many = price > 1;
        LiveUi::Show(adsAmountObject.get(), many);
        LiveUi::Show(adsFreeObject.get(), !many);
        if (many) LiveUi::SetParameter(paraLocalizeAdsAmount.get(), "number", LiveUi::Counter(Watched(v), price));
    } else if (dataItem.priceType == CurrencyType::ZENIE) {
        // A cash record with a price of 0 shows the free face, which ClickButton later uses to
        // pick the branch that charges nothing.
        if (price > 0) {
            LiveUi::Show(cashButtonObject.get(), true);
            LiveUi::SetText(amountCashButton.get(), std::to_string(price));
        } else {
            LiveUi::Show(freeObject.get(), true);
        }
    }
}

void ChristmasEndlessItem::UnlockItem() {
    // The value must be stored before the refresh, since UpdateUIItem works out the lock from it
    // again and would undo the two lines below. Storing 0 also clears any adverts already counted.
    SetValue(0);
    isLock = false;
    if (buttonUse) buttonUse->interactable = true;
    UpdateUIItem();
}

void ChristmasEndlessItem::ClickButton() {
    if (isLock) return;
    const int price = dataItem.amountPrice;
    // The stored value is checked again because it may have changed since the button was last
    // drawn.
    if (!IsOpen(Value(), price)) return;
    // Tracked before payment, so a press that ends in too little cash or an unfinished advert is
    // reported too.
    GameTracking::TrackEventChristmas(indexItem + 1, rewardType, rewardId);
    engine::Ref<ChristmasEndlessItem> self(this);
    EventChristmasEndlessPopup* popup = EventChristmasEndlessPopup::I;
    // The branch follows the visible face rather than the price type, so it depends on
    // UpdateUIItem having drawn the current state.
    if (LiveUi::Shown(freeObject.get())) {
        // A free record needs its own taken mark: its price is 0, and storing that would leave it
        // open.
        SetValue(-3);
        HandOut();
    } else if (LiveUi::Shown(cashButtonObject.get())) {
        GameData* data = GameData::I();
        if (!data) return;
        if (data->UseSoftCurrency(price, "Get Event Noel Endless " + std::to_string(dataItem.id),
                                  [] { CanvasManager::Push(GlobalInfo::UINotEnoughCashPopup); })) {
            // Storing the full price marks the record as taken, since this face appears for prices
            // above 0 alone. It is saved before the reward popup opens, so another press finds the
            // record closed.
            SetValue(price);
            HandOut();
        }
    } else if (LiveUi::Shown(adsButtonObject.get())) {
        // The advert may end after another press took the record: only an open record counts it.
        GameAds::ShowRewardAds(popup, EventChristmasEndlessPopup::kReason, [self, price] {
            if (!self || !IsOpen(self->Value(), price)) return;
            // Watched turns -2 and 0 into 0, so the first advert stores 1. With a price of 3 the
            // value goes from -2 to 1, 2 and 3, and the last one hands out the reward.
            const int watched = Watched(self->Value()) + 1;
            self->SetValue(watched);
            // The last advert skips the refresh, which would hide the item as taken before the
            // reward popup is given it.
            if (watched < price) self->UpdateUIItem();
            else self->HandOut();
        }, nullptr);
    }
}

// The item gives no reward itself; it passes itself to the current event popup, after the caller
// has already stored the record as taken.
void ChristmasEndlessItem::HandOut() {
    if (EventChristmasEndlessPopup* popup = EventChristmasEndlessPopup::I) popup->ShowRewardPopup(this);
}

void ChristmasEndlessItem::RunAnimationHighligh() {
    if (animatorItem) animatorItem->set_enabled(true);
    // Only the name of the wanted state is kept here; the animator itself is just enabled, and
    // RunAnimationIdle disables it and clears the name.
    animationState = "Xmas_Item_Highlight";
    LiveUi::Show(effectHighlightObject.get(), true);
}

void ChristmasEndlessItem::HideEffectHighLight() { LiveUi::Show(effectHighlightObject.get(), false); }

void ChristmasEndlessItem::RunAnimationIdle() {
    if (animatorItem) animatorItem->set_enabled(false);
    animationState.clear();
}

// Builds the hierarchy that the display code depends on: the free, lock, advert and cash faces are
// siblings under one button, so switching between them leaves the button and its listener in
// place.
ChristmasEndlessItem* ChristmasEndlessItem::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "ItemTemplate", {}, {100.f, 300.f});
    auto* item = go->AddComponent<ChristmasEndlessItem>();
    item->animatorItem = go->AddComponent<engine::Animator>();
    item->imageBackground = LiveUi::MakeIcon(go, "imageBackground");
    item->effectHighlightObject = LiveUi::MakeObject(go, "effectHighlightObject");
    item->cashBoosterObject = LiveUi::MakeObject(go, "cashBoosterObject", {0.f, 60.f});
    item->cashObject = LiveUi::MakeObject(item->cashBoosterObject.get(), "cashObject");
    item->cashImage = LiveUi::MakeIcon(item->cashObject.get(), "cashImage");
    item->boosterObject = LiveUi::MakeObject(item->cashBoosterObject.get(), "boosterObject");
    item->iconBooster = LiveUi::MakeIcon(item->boosterObject.get(), "iconBooster");
    item->localizeNameBooster = LiveUi::MakeLabel(item->boosterObject.get(), "localizeNameBooster");
    item->amountCashBooster = LiveUi::MakeText(item->cashBoosterObject.get(), "amountCashBooster");
    item->characterObject = LiveUi::MakeObject(go, "characterObject", {0.f, 60.f});
    item->imageCharacter = LiveUi::MakeIcon(item->characterObject.get(), "imageCharacter");
    item->buttonGroupObject = LiveUi::MakeObject(go, "buttonGroupObject", {0.f, -100.f});
    item->buttonUse = LiveUi::MakeButton(item->buttonGroupObject.get(), "buttonUse", {}, {90.f, 60.f});
    engine::GameObject* b = item->buttonUse->gameObject();
    item->animatorButton = b->AddComponent<engine::Animator>();
    item->freeObject = LiveUi::MakeObject(b, "freeObject");
    item->lockObject = LiveUi::MakeObject(b, "lockObject");
    item->adsButtonObject = LiveUi::MakeObject(b, "adsButtonObject");
    item->adsFreeObject = LiveUi::MakeObject(item->adsButtonObject.get(), "adsFreeObject");
    // One label serves as both the counter's object and its localised text, so showing
    // adsAmountObject reveals the text that UpdateUIItem fills in.
    engine::Localize* counter = LiveUi::MakeLabel(item->adsButtonObject.get(), "adsAmountObject");
    item->adsAmountObject = counter->gameObject();
    item->paraLocalizeAdsAmount = counter;
    item->cashButtonObject = LiveUi::MakeObject(b, "cashButtonObject");
    item->amountCashButton = LiveUi::MakeText(item->cashButtonObject.get(), "amountCashButton");
    return item;
}
