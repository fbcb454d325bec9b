/*
 * Draws one reward cell in either of two modes that share the same children: SetData shows a day,
 * SetDataExtra shows an extra reward in slot one. Both store the record, fill slots through
 * FillSlot and finish in ApplyLook, which sets the highlight, the tick and the visibility of the
 * amounts. UpdateUI reads the claim state from DailyRewardManager, whereas UpdateUIExtra is given
 * it by its caller. The highlighted and claimed fields hold the look last drawn.
 */
#include "features/DailyRewardItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyRewardManager.h"
#include "features/LiveUi.h"
#include "foundation/InforTerm.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

void DailyRewardItem::Awake() {
    mListGrayImg = {EventOutline, BG, BGTextDay, IconRewardOne, AvatarCharacterOne};
    if (isTwoItem) {
        mListGrayImg.push_back(IconRewardTwo);
        mListGrayImg.push_back(AvatarCharacterTwo);
    }
    // Hidden through its alpha, as ApplyLook does, so the object itself stays active.
    if (engine::Image* glow = GlowOutline.get()) glow->color.a = 0.f;
}

void DailyRewardItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, GlowOutline, EventOutline, BG, BGTextDay, TextDay, TickDone, localParaTextDay, localizeTextDay,
                  One, GlowOne, AreaCashOne, AreaCharacterOne, VfxOne, IconRewardOne, AvatarCharacterOne, TextCashOne,
                  Two, GlowTwo, AreaCashTwo, AreaCharacterTwo, VfxTwo, IconRewardTwo, AvatarCharacterTwo, TextCashTwo);
}

// Switches between the amount area and the character area, and returns true when the reward is
// drawn as a token. The amount text is written for a hero too, but it sits inside the area that is
// hidden then.
bool DailyRewardItem::FillSlot(const RewardData& reward, const std::string& skin, engine::GameObject* area,
                               engine::Image* icon, engine::Text* amount, engine::GameObject* character,
                               engine::Image* avatar) {
    LiveUi::Show(area, reward.type != RewardType::CHARACTER);
    LiveUi::Show(character, reward.type == RewardType::CHARACTER);
    LiveUi::SetText(amount, std::to_string(reward.amount));
    (void)icon;
    (void)avatar;
    (void)skin;
    // Cash, the three boosters and heroes have their own art; any other kind shows the token.
    switch (reward.type) {
    case RewardType::ZENIE:
    case RewardType::HPBOOST:
    case RewardType::DMGBOOST:
    case RewardType::CASHBOOST:
    case RewardType::CHARACTER:
        return false;
    default:
        return true;
    }
}

void DailyRewardItem::SetData(const ConfigDailyRewardRecord& record) {
    mConfig = record;
    isExtra = false;
    isTokenAtOne = FillSlot(record.RewardOne, record.NameSkinOne, AreaCashOne.get(), IconRewardOne.get(),
                            TextCashOne.get(), AreaCharacterOne.get(), AvatarCharacterOne.get());
    // A one-slot cell has no objects for the second reward, so isTokenAtTwo keeps its default of
    // false.
    if (isTwoItem)
        isTokenAtTwo = FillSlot(record.RewardTwo, record.NameSkinTwo, AreaCashTwo.get(), IconRewardTwo.get(),
                                TextCashTwo.get(), AreaCharacterTwo.get(), AvatarCharacterTwo.get());
    // The outline marks a hero whose skin is an event skin. On a one-slot cell the second reward
    // does not count, since the cell does not show it.
    const bool eventSkin = (record.RewardOne.type == RewardType::CHARACTER && GlobalInfo::IsEventSkin(record.NameSkinOne)) ||
                           (isTwoItem && record.RewardTwo.type == RewardType::CHARACTER &&
                            GlobalInfo::IsEventSkin(record.NameSkinTwo));
    LiveUi::Show(EventOutline.get(), eventSkin);
    LiveUi::SetParameter(localParaTextDay.get(), "number", std::to_string(record.id));
    UpdateUI();
}

void DailyRewardItem::SetDataExtra(const ConfigDailyRewardRecord& record, int position) {
    mConfig = record;
    isExtra = true;
    // Has to be stored before UpdateUIExtra below, which compares it with the claim counter.
    extraPosition = position;
    isTokenAtExtra = FillSlot(record.RewardExtra, record.NameSkinExtra, AreaCashOne.get(), IconRewardOne.get(),
                              TextCashOne.get(), AreaCharacterOne.get(), AvatarCharacterOne.get());
    LiveUi::SetParameter(localParaTextDay.get(), "number", std::to_string(record.id));
    UpdateUIExtra(DailyRewardManager::I()->GetStatusClaimExtra(position));
}

void DailyRewardItem::ApplyLook(bool isHighlighted, bool isClaimed, bool showTodayLabel) {
    highlighted = isHighlighted;
    claimed = isClaimed;
    if (engine::Image* glow = GlowOutline.get()) glow->color.a = isHighlighted ? 1.f : 0.f;
    LiveUi::Show(GlowOne.get(), isHighlighted);
    LiveUi::Show(VfxOne.get(), isHighlighted);
    // Slot two is not tested for here: on one-slot cells these references are empty and LiveUi
    // gets null pointers.
    LiveUi::Show(GlowTwo.get(), isHighlighted);
    LiveUi::Show(VfxTwo.get(), isHighlighted);
    // The "today" term needs both flags. Extra cells pass false and keep the day term even while
    // highlighted; today's cell loses its highlight once claimed and so returns to the day term.
    if (engine::Localize* label = localizeTextDay.get())
        label->SetTerm(showTodayLabel && isHighlighted ? InforTerm::termToday : InforTerm::termDay);
    LiveUi::Show(TickDone.get(), isClaimed);
    LiveUi::Show(TextCashOne.get(), !isClaimed);
    LiveUi::Show(TextCashTwo.get(), !isClaimed);
}

void DailyRewardItem::UpdateUI() {
    const DailyRewardManager* daily = DailyRewardManager::I();
    // Record ids start at 1 and day indexes at 0. With GetIndexDay() at 4, the record with id 5 is
    // today and its claim flag is at index 4.
    const bool today = mConfig.id == daily->GetIndexDay() + 1;
    const bool isClaimed = daily->GetStatusClaim(mConfig.id - 1);
    ApplyLook(today && !isClaimed, isClaimed, true);
}

void DailyRewardItem::UpdateUIExtra(bool isClaimed) {
    // An extra lights up by the counter of extras, not by the calendar day. With the counter at 2,
    // the cell at position 2 is highlighted if unclaimed, and the one at position 1 is not.
    const bool reached = DailyRewardManager::I()->GetCounterClaimDay() == extraPosition;
    ApplyLook(reached && !isClaimed, isClaimed, false);
}

// Takes a snapshot of the global flag, so it has to be called again after that flag changes.
void DailyRewardItem::UpdateUIToken() { tokenNoel = GameManager::isNoelEvent; }

DailyRewardItem* DailyRewardItem::MakeTemplate(engine::GameObject* parent, const char* name, bool twoSlots) {
    engine::GameObject* go = LiveUi::MakeObject(parent, name, {}, {90.f, 100.f});
    auto* cell = go->AddComponent<DailyRewardItem>();
    cell->isTwoItem = twoSlots;
    cell->GlowOutline = LiveUi::MakeIcon(go, "GlowOutline");
    cell->EventOutline = LiveUi::MakeIcon(go, "EventOutline");
    cell->BG = LiveUi::MakeIcon(go, "BG");
    cell->BGTextDay = LiveUi::MakeIcon(go, "BGTextDay", {0.f, 40.f});
    engine::Localize* day = LiveUi::MakeLabel(go, "TextDay", {0.f, 40.f});
    cell->TextDay = day->GetComponent<engine::Text>();
    // One label object serves both references: the first takes the day number, the second the
    // choice of term.
    cell->localParaTextDay = day;
    cell->localizeTextDay = day;
    cell->TickDone = LiveUi::MakeIcon(go, "TickDone")->gameObject();
    // Builds one slot and hands the new children back through the reference parameters. The suffix
    // goes into each child's name, so "One" gives GlowOne, AreaCashOne and so on.
    auto slot = [go](const std::string& suffix, float y, engine::Ref<engine::GameObject>& root,
                     engine::Ref<engine::GameObject>& glow, engine::Ref<engine::GameObject>& cash,
                     engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& amount,
                     engine::Ref<engine::GameObject>& character, engine::Ref<engine::Image>& avatar,
                     engine::Ref<engine::GameObject>& vfx) {
        engine::GameObject* r = LiveUi::MakeObject(go, suffix, {0.f, y});
        root = r;
        glow = LiveUi::MakeIcon(r, "Glow" + suffix)->gameObject();
        cash = LiveUi::MakeObject(r, "AreaCash" + suffix);
        // Icon and amount hang under the cash area and the avatar under the character area, which
        // lets FillSlot switch the whole slot by toggling two parents.
        icon = LiveUi::MakeIcon(cash.get(), "IconReward" + suffix);
        amount = LiveUi::MakeText(cash.get(), "TextCash" + suffix);
        character = LiveUi::MakeObject(r, "AreaCharacter" + suffix);
        avatar = LiveUi::MakeIcon(character.get(), "AvatarCharacter" + suffix);
        vfx = LiveUi::MakeObject(r, "Vfx" + suffix);
    };
    slot("One", 0.f, cell->One, cell->GlowOne, cell->AreaCashOne, cell->IconRewardOne, cell->TextCashOne,
         cell->AreaCharacterOne, cell->AvatarCharacterOne, cell->VfxOne);
    if (twoSlots)
        slot("Two", -30.f, cell->Two, cell->GlowTwo, cell->AreaCashTwo, cell->IconRewardTwo, cell->TextCashTwo,
             cell->AreaCharacterTwo, cell->AvatarCharacterTwo, cell->VfxTwo);
    return cell;
}
