/*
 * Draws one reward cell and, on a season track, lets the player claim it. A track cell is filled
 * by SetData and then gets its state from UpdateUI for a given count; in the reward popup
 * SetDataReward fills the same kind of cell as a plain picture. Both paths use ShowReward, which
 * shows the area that fits the reward type. A press on a claimable cell sends its record to the
 * reward popup; the cell itself grants and saves nothing.
 */
#include "features/EventRewardItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DataForSetRewardInEventRewardPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/InforTerm.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

void EventRewardItem::Awake() {
    imgGrayList = {BG, ImgCash, ImgCharacter, ImgBooster};
    engine::Ref<EventRewardItem> self(this);
    if (ButtonClaim) ButtonClaim->onClick.AddListener(this, [self] { if (self) self->OnClickClaim(); });
}

void EventRewardItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, BG, Glow, Outline, ArrowLeft, ArrowRight, TickDone, Vfx, ImgNode, TextNode, ButtonClaim, background,
                  AreaCash, ImgCash, TextCash, AreaCharacter, ImgCharacter, TextCharacter, AreaBooster, ImgBooster,
                  TextBooster, TextBoosterNum, localizetextBooster);
}

void EventRewardItem::SetImage(EventGroupType track) {
    // The background needs both the cell's own flag and the event flag; the track makes no
    // difference to it.
    if (engine::Image* bg = background.get()) bg->set_enabled(hasShowBackground && GameManager::isNoelEvent);
    (void)track;
}

// nameSkin has to be set before this call, because the character case reads it from the field and
// not from the reward. The areas are hidden first, so a type without a case leaves them all hidden
// instead of showing the previous reward.
void EventRewardItem::ShowReward(const RewardData& reward) {
    LiveUi::Show(AreaCash.get(), false);
    LiveUi::Show(AreaCharacter.get(), false);
    LiveUi::Show(AreaBooster.get(), false);
    switch (reward.type) {
    case RewardType::ZENIE:
        LiveUi::Show(AreaCash.get(), true);
        LiveUi::SetText(TextCash.get(), std::to_string(reward.amount));
        break;
    case RewardType::HPBOOST:
    case RewardType::DMGBOOST:
    case RewardType::CASHBOOST: {
        LiveUi::Show(AreaBooster.get(), true);
        // The index counts from HPBOOST, which gives 0, so the booster types have to stay
        // consecutive in RewardType and in the same order as the terms; a type slipped in between
        // would pick a wrong name or run past the list.
        const size_t i = static_cast<size_t>(static_cast<int>(reward.type) - static_cast<int>(RewardType::HPBOOST));
        if (engine::Localize* term = localizetextBooster.get()) term->SetTerm(InforTerm::listTextEventBoosterItem[i]);
        LiveUi::SetText(TextBoosterNum.get(), std::to_string(reward.amount));
        break;
    }
    case RewardType::CHARACTER:
        LiveUi::Show(AreaCharacter.get(), true);
        LiveUi::SetText(TextCharacter.get(), GlobalInfo::GetFullNameSkin(nameSkin));
        break;
    case RewardType::SILVERBOX:
    case RewardType::GOLDBOX:
        LiveUi::Show(AreaCash.get(), true);
        // A box's cash is drawn later, in EventRewardPopup::Combine, so there is no amount to show
        // yet; clearing the text also removes one left by an earlier reward.
        LiveUi::SetText(TextCash.get(), "");
        break;
    default:
        break;
    }
}

void EventRewardItem::SetDataReward(const RewardData& reward, const std::string& skin) {
    mRewardData = reward;
    nameSkin = skin;
    for (auto* o : {Glow.get() ? Glow->gameObject() : nullptr, Outline.get() ? Outline->gameObject() : nullptr,
                    TickDone.get(), ImgNode.get() ? ImgNode->gameObject() : nullptr,
                    TextNode.get() ? TextNode->gameObject() : nullptr,
                    ButtonClaim.get() ? ButtonClaim->gameObject() : nullptr, Vfx.get()})
        LiveUi::Show(o, false);
    ShowReward(reward);
    // Comes after ShowReward, which has just filled the character's area: the popup keeps the
    // picture and drops the name.
    if (reward.type == RewardType::CHARACTER) LiveUi::Show(TextCharacter.get(), false);
}

void EventRewardItem::SetData(EventGroupType track, int row, int needed, const RewardData& reward,
                              const std::string& skin) {
    type = track;
    currentIndex = row;
    quantity = needed;
    mRewardData = reward;
    nameSkin = skin;
    // The cell starts locked whatever the count is, so UpdateUI has to follow before it can be
    // claimed.
    state = EventRewardState::NotAvailable;
    grey = false;
    // A character reward glows even while locked; for other rewards the glow waits until UpdateUI
    // finds them claimable.
    LiveUi::Show(Glow.get(), reward.type == RewardType::CHARACTER);
    LiveUi::Show(Outline.get(), false);
    LiveUi::Show(TickDone.get(), false);
    LiveUi::Show(Vfx.get(), false);
    LiveUi::Show(ImgNode.get(), false);
    LiveUi::Show(TextNode.get(), true);
    LiveUi::SetText(TextNode.get(), std::to_string(needed));
    LiveUi::Show(ButtonClaim.get(), false);
    ShowReward(reward);
    SetImage(track);
}

void EventRewardItem::UpdateUI(int current) {
    // Reaching the quantity exactly is enough: with 10 needed, 9 stays locked and 10 unlocks.
    // Below it just the state changes, and the look stays as it was last drawn.
    if (current < quantity) {
        state = EventRewardState::NotAvailable;
        return;
    }
    const GameData* data = GameData::I();
    // The saved claim is looked up by track and config row. Without player data the cell counts as
    // unclaimed.
    const bool claimed = data && data->GetEventSeasonReward(type, currentIndex);
    state = claimed ? EventRewardState::Claimed : EventRewardState::CanClaim;
    LiveUi::Show(Glow.get(), !claimed);
    LiveUi::Show(Outline.get(), !claimed);
    DoAnimArrow(!claimed);
    LiveUi::Show(Vfx.get(), !claimed);
    LiveUi::Show(ButtonClaim.get(), !claimed);
    LiveUi::Show(TickDone.get(), claimed);
    LiveUi::Show(TextCash.get(), !claimed);
    LiveUi::Show(TextBoosterNum.get(), !claimed);
    grey = claimed;
    LiveUi::Show(ImgNode.get(), true);
    LiveUi::Show(TextNode.get(), false);
}

void EventRewardItem::DoAnimArrow(bool on) {
    arrowsMoving = on;
    LiveUi::Show(ArrowLeft.get(), on);
    LiveUi::Show(ArrowRight.get(), on);
}

void EventRewardItem::OnClickClaim() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (state != EventRewardState::CanClaim) return;
    DataForSetRewardInEventRewardPopup record(currentIndex, mRewardData, nameSkin, type);
    // The second value is the delay in seconds that EventRewardPopup::Init reads, so a box waits
    // one second before its content shows. The record goes alone and not in a vector, which is
    // what lets Init recognise a box.
    if (mRewardData.type == RewardType::SILVERBOX || mRewardData.type == RewardType::GOLDBOX)
        CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record, 1.f});
    else
        CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {record});
}

EventRewardItem* EventRewardItem::MakeTemplate(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = LiveUi::MakeObject(parent, name, {}, {90.f, 120.f});
    auto* cell = go->AddComponent<EventRewardItem>();
    cell->BG = LiveUi::MakeIcon(go, "BG");
    cell->Glow = LiveUi::MakeIcon(go, "Glow");
    cell->Outline = LiveUi::MakeIcon(go, "Outline");
    cell->ArrowLeft = LiveUi::MakeIcon(go, "ArrowLeft")->gameObject();
    cell->ArrowRight = LiveUi::MakeIcon(go, "ArrowRight")->gameObject();
    cell->TickDone = LiveUi::MakeIcon(go, "TickDone")->gameObject();
    cell->Vfx = LiveUi::MakeObject(go, "Vfx");
    cell->ImgNode = LiveUi::MakeIcon(go, "ImgNode", {0.f, -50.f});
    cell->TextNode = LiveUi::MakeText(go, "TextNode", {0.f, -50.f});
    cell->background = LiveUi::MakeIcon(go, "background");
    // Pictures and texts are children of their area, so ShowReward switches a whole area with one
    // call.
    cell->AreaCash = LiveUi::MakeObject(go, "AreaCash");
    cell->ImgCash = LiveUi::MakeIcon(cell->AreaCash.get(), "ImgCash");
    cell->TextCash = LiveUi::MakeText(cell->AreaCash.get(), "TextCash");
    cell->AreaCharacter = LiveUi::MakeObject(go, "AreaCharacter");
    cell->ImgCharacter = LiveUi::MakeIcon(cell->AreaCharacter.get(), "ImgCharacter");
    cell->TextCharacter = LiveUi::MakeText(cell->AreaCharacter.get(), "TextCharacter");
    cell->AreaBooster = LiveUi::MakeObject(go, "AreaBooster");
    cell->ImgBooster = LiveUi::MakeIcon(cell->AreaBooster.get(), "ImgBooster");
    engine::Localize* name2 = LiveUi::MakeLabel(cell->AreaBooster.get(), "TextBooster");
    cell->TextBooster = name2->GetComponent<engine::Text>();
    cell->localizetextBooster = name2;
    cell->TextBoosterNum = LiveUi::MakeText(cell->AreaBooster.get(), "TextBoosterNum");
    // The claim button sits on the cell's lower half, so a row of cells keeps every button pressable;
    // its own name keeps it apart from the event reward popup's claim button.
    cell->ButtonClaim = LiveUi::MakeButton(go, "CellButtonClaim", {0.f, 30.f}, {80.f, 50.f});
    return cell;
}
