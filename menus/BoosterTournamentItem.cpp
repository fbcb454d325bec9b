/*
 * Drives one booster slot through two separate paths. In the player's row InitItem shows the
 * stock, and a tap goes through ClickButtonItem to UseBooster or to the purchase popup. In the
 * searching row ShowSearchItem hides the booster, RunAutoSelect starts the clock, and Update
 * reveals the pick and reports it through the stored action. Both paths end in ShowUsedLook, whose
 * check mark also blocks further taps.
 */
#include "menus/BoosterTournamentItem.h"

#include "data/AssetLookup.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/MenuUi.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <string>

using menu_ui::PlayMenuSound;
using menu_ui::SetShown;


void BoosterTournamentItem::Awake() {
    // The listener holds a Ref instead of the raw pointer, so a tap that arrives after the slot is
    // gone finds null and does nothing.
    engine::Ref<BoosterTournamentItem> self(this);
    if (engine::Button* button = buttonItem.get())
        button->onClick.AddListener(this, [self] {
            if (BoosterTournamentItem* item = self.get()) item->ClickButtonItem();
        });
}

void BoosterTournamentItem::InitItem(const std::vector<int>& notAvailable) {
    hasUseBooster = false;
    SetShown(checkObject, false);
    SetShown(amountBoosterObject, true);
    SetShown(boosterNormalObject, true);
    SetShown(boosterSearchObject, false);
    startRunAutoSelect = false;
    timeRun = 0.f;
    if (engine::Image* bg = backgroundBoosterNormal.get()) bg->sprite = AssetLookup::Sprite(spriteButtonNormal);
    const GameData* data = GameData::I();
    const int owned = data ? data->GetBoosterNum(boosterType) : 0;
    hasBoosterAvailble = owned > 0;
    if (engine::Text* text = amountBooster.get()) text->text = hasBoosterAvailble ? std::to_string(owned) : kNoBoosterText;
    // Kept for a later tap: ClickButtonItem hands this list to the purchase popup when the stock
    // is empty.
    listIndexBoosterNotAvailble = notAvailable;
}

void BoosterTournamentItem::ShowSearchItem() {
    hasUseBooster = false;
    SetShown(boosterNormalObject, false);
    SetShown(boosterSearchObject, true);
    SetShown(checkObject, false);
    // Clears any running clock, so RunAutoSelect has to be called after this method; the other way
    // round the slot would stay in its searching look.
    startRunAutoSelect = false;
    timeRun = 0.f;
}

void BoosterTournamentItem::ClickButtonItem() {
    // A visible check mark means the booster is already taken. Returning here, before the sound,
    // keeps a second tap from using up another one.
    if (engine::GameObject* check = checkObject.get(); check && check->activeSelf()) return;
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
    const GameData* data = GameData::I();
    if (data && data->GetBoosterNum(boosterType) > 0) {
        UseBooster();
        return;
    }
    KivFramework::UI::CanvasManager::Push(GlobalInfo::UIBoosterFindingPopup, {listIndexBoosterNotAvailble});
}

void BoosterTournamentItem::ShowUsedLook(float pulseSeconds) {
    if (engine::Image* bg = backgroundBoosterNormal.get()) bg->sprite = AssetLookup::Sprite(spriteButtonHasUse);
    SetShown(checkObject, true);
    SetShown(amountBoosterObject, false);
    if (engine::RectTransform* rect = rectBoosterNormalObject.get()) {
        // A pulse cut off midway would leave the scale between 1 and 1.1, and the new one would
        // swing back to that value. Killing it and resetting to 1 gives a fixed start. Two yoyo
        // loops go up and back, so 0.3 s per loop takes 0.6 s in all.
        engine::Tween::KillTarget(rect);
        rect->localScale = engine::Vector3(1.f);
        engine::DOScale(rect, 1.1f, pulseSeconds).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    }
}

void BoosterTournamentItem::UseBooster() {
    hasUseBooster = true;
    ShowUsedLook(0.3f);
    if (GameData* data = GameData::I()) data->UseBooster(boosterType, false);
}

void BoosterTournamentItem::SetActionWhenAutoChooseBooster(std::function<void()> action) {
    // The first non-empty action stays for the life of the slot; later calls are ignored, so a row
    // may register again without replacing it.
    if (!actionWhenAutoChooseBooster) actionWhenAutoChooseBooster = std::move(action);
}

void BoosterTournamentItem::Update() {
    if (!startRunAutoSelect) return;
    timeRun += engine::Time::deltaTime();
    if (timeRun < timeAutoSelectBooster) return;
    // Stopped before the action runs, so one start gives one pick. This path leaves GameData
    // alone: the pick is for show and takes nothing from the player's stock.
    startRunAutoSelect = false;
    SetShown(boosterSearchObject, false);
    SetShown(boosterNormalObject, true);
    ShowUsedLook(0.2f);
    hasUseBooster = true;
    if (actionWhenAutoChooseBooster) actionWhenAutoChooseBooster();
}

void BoosterTournamentItem::OnCloned(const engine::CloneMap& map) {
    buttonItem.Remap(map);
    checkObject.Remap(map);
    backgroundBoosterNormal.Remap(map);
    boosterNormalObject.Remap(map);
    rectBoosterNormalObject.Remap(map);
    amountBoosterObject.Remap(map);
    amountBooster.Remap(map);
    boosterSearchObject.Remap(map);
    // A copied action would still point at whatever the source slot's owner captured, so the clone
    // starts without one and accepts its own.
    actionWhenAutoChooseBooster = nullptr;
}

BoosterTournamentItem* BoosterTournamentItem::Create(engine::GameObject* parent, BoosterType type) {
    engine::GameObject* root = engine::ui::CreateObject("Booster" + std::to_string(static_cast<int>(type)), parent);
    // Built inactive, so its creation handler runs once the parts are in place.
    root->SetActive(false);
    engine::RectTransform::Of(root)->set_sizeDelta(engine::Vector2(140.f, 140.f));
    auto* item = root->AddComponent<BoosterTournamentItem>();
    item->boosterType = type;
    item->backgroundBoosterNormal = root->AddComponent<engine::Image>();
    item->buttonItem = root->AddComponent<engine::Button>();
    auto object = [root](const char* name, bool active) {
        engine::GameObject* go = engine::ui::CreateObject(name, root);
        go->SetActive(active);
        return go;
    };
    engine::GameObject* art = object("Booster", true);
    // The art, amount and search parts ignore raycasts, so taps land on the root image that
    // carries the button.
    art->AddComponent<engine::Image>()->raycastTarget = false;
    item->boosterNormalObject = art;
    item->rectBoosterNormalObject = engine::RectTransform::Of(art);
    engine::GameObject* amount = object("Amount", true);
    item->amountBoosterObject = amount;
    item->amountBooster = amount->AddComponent<engine::Text>();
    item->amountBooster->raycastTarget = false;
    item->checkObject = object("Check", false);
    engine::GameObject* search = object("Search", false);
    search->AddComponent<engine::Image>()->raycastTarget = false;
    item->boosterSearchObject = search;
    root->SetActive(true);
    return item;
}
