/*
 * Keeps a row of booster slots in step with the owned boosters and with purchases. InitListItem
 * and SelectBooster tell the slots which types are out of stock, counted from GameData. On the
 * opponent's row, ShowSearch starts the display and RunAutoSelectBooster schedules picks; the
 * slots report back through UpdateSettingObject, which hides the setting object once every slot is
 * used.
 */
#include "menus/BoosterFindingController.h"

#include "data/TableRandom.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiLayer.h"
#include "menus/BoosterTournamentItem.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

void BoosterFindingController::Awake() {
    // The callbacks hold a Ref instead of the raw pointer, so one that outlives the row finds null
    // and does nothing.
    engine::Ref<BoosterFindingController> self(this);
    // Bound to this row: the subscription goes with it.
    GlobalInfo::actionChooseBoosterInFindingMenu.Add(this, [self](BoosterType type) {
        if (BoosterFindingController* row = self.get()) row->SelectBooster(type);
    });
    // Depends on isPlayer and the slots being set already, which is why Create activates the row
    // last.
    if (!isPlayer)
        for (const auto& slot : boosterTournamentItems)
            if (slot)
                slot->SetActionWhenAutoChooseBooster([self] {
                    if (BoosterFindingController* row = self.get()) row->UpdateSettingObject();
                });
}

void BoosterFindingController::SetInput(bool on) {
    if (engine::CanvasGroup* group = canvasgroupController.get()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

std::vector<int> BoosterFindingController::NotAvailableTypes(bool skipUsed) const {
    std::vector<int> out;
    const GameData* data = GameData::I();
    for (const auto& slot : boosterTournamentItems) {
        if (!slot) continue;
        if (skipUsed && slot->HasUseBooster()) continue;
        // Without GameData every type counts as not owned.
        const int owned = data ? data->GetBoosterNum(slot->GetBoosterType()) : 0;
        if (owned <= 0) out.push_back(static_cast<int>(slot->GetBoosterType()));
    }
    return out;
}

void BoosterFindingController::InitListItem() {
    // Used slots are counted too, as each slot is being set up afresh. Input comes back on at the
    // end, undoing an earlier LockButtonInController.
    const std::vector<int> missing = NotAvailableTypes(false);
    for (const auto& slot : boosterTournamentItems)
        if (slot) slot->InitItem(missing);
    SetInput(true);
}

void BoosterFindingController::LockButtonInController() { SetInput(false); }

void BoosterFindingController::ShowSearch() {
    for (const auto& slot : boosterTournamentItems)
        if (slot) slot->ShowSearchItem();
    if (engine::GameObject* setting = settingObject.get()) setting->SetActive(true);
    SetInput(false);
}

void BoosterFindingController::RunAutoSelectBooster() {
    // The integer range excludes its upper bound, so this gives 0, 1 or 2. It must not exceed the
    // two entries in types, which the loop indexes.
    const int picks = engine::Random::Range(0, 3);
    if (picks == 0) return;
    std::vector<BoosterType> types{BoosterType::HP, BoosterType::POWER};
    // Shuffling makes a single pick either type, and two picks always differ.
    TableRandom::Shuffle(types);
    float at = 0.f;
    for (int i = 0; i < picks; ++i) {
        // The times add up, so the second pick comes after the first. One pick falls between 5 and
        // 10; with two, each step is 2.5 to 5, as 10 / 2 = 5, so the second also lands between 5
        // and 10.
        at += engine::Random::Range(0.5f, 1.f) * static_cast<float>(10 / picks);
        for (const auto& slot : boosterTournamentItems)
            if (slot && slot->GetBoosterType() == types[static_cast<size_t>(i)]) {
                slot->SetTimeAutoSelectBooster(at);
                slot->RunAutoSelect();
                break;
            }
    }
}

// One unused slot is enough to keep the setting object visible. Null slots are ignored.
void BoosterFindingController::UpdateSettingObject() {
    for (const auto& slot : boosterTournamentItems)
        if (slot && !slot->HasUseBooster()) return;
    if (engine::GameObject* setting = settingObject.get()) setting->SetActive(false);
}

void BoosterFindingController::HideSettingObject() {
    if (engine::GameObject* setting = settingObject.get()) setting->SetActive(false);
}

void BoosterFindingController::SelectBooster(BoosterType type) {
    for (const auto& slot : boosterTournamentItems)
        if (slot && slot->GetBoosterType() == type) slot->UseBooster();
    // Computed after the slots are marked, so the ones just used are left out. The remaining slots
    // get the new list because using a booster may have emptied its stock.
    const std::vector<int> missing = NotAvailableTypes(true);
    for (const auto& slot : boosterTournamentItems)
        if (slot && !slot->HasUseBooster()) slot->UpdateListBoosterNotAvailbale(missing);
}

void BoosterFindingController::OnCloned(const engine::CloneMap& map) {
    for (auto& slot : boosterTournamentItems) slot.Remap(map);
    canvasgroupController.Remap(map);
    settingObject.Remap(map);
}

BoosterFindingController* BoosterFindingController::Create(engine::GameObject* parent, bool isPlayer,
                                                           const std::vector<BoosterType>& types) {
    engine::GameObject* root = engine::ui::CreateObject(isPlayer ? "BoosterPlayer" : "BoosterOpponent", parent);
    // Built inactive, so its creation handler runs once the parts are in place.
    root->SetActive(false);
    auto* row = root->AddComponent<BoosterFindingController>();
    // Has to be set before activation, since Awake reads it to decide whether to hook up the
    // slots.
    row->isPlayer = isPlayer;
    row->canvasgroupController = root->AddComponent<engine::CanvasGroup>();
    for (BoosterType type : types) row->boosterTournamentItems.emplace_back(BoosterTournamentItem::Create(root, type));
    // The player's row gets no setting object; the methods that toggle it check for null.
    if (!isPlayer) {
        engine::GameObject* setting = engine::ui::CreateObject("Setting", root);
        setting->SetActive(false);
        row->settingObject = setting;
    }
    root->SetActive(true);
    return row;
}
