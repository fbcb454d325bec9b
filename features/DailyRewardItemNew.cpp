/*
 * Fills a day cell with up to three rewards and derives its look from the day index and the claim
 * flags. InitUI copies the rewards, fills or hides each view and ends in SetShowUI. SetShowUI
 * reads DailyRewardManager afresh on each call, so it can be called alone to redraw the cell after
 * a claim.
 */
#include "features/DailyRewardItemNew.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyRewardManager.h"
#include "features/LiveUi.h"
#include "features/ShowReawardDailyRewardNew.h"

void DailyRewardItemNew::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, stickObject, imageBackground, outlineCurrentDay, textTodayObject, textDayObject,
                  paraLocalizeTextDay, textDay, imageBGTextday, ShowRewardOne, ShowRewardTwo, ShowRewardThree);
}

void DailyRewardItemNew::InitUI(const ConfigDailyRewardRecord& record) {
    rewardOne = record.RewardOne;
    rewardTwo = record.RewardTwo;
    rewardThree = record.RewardThree;
    nameSkinOne = record.NameSkinOne;
    nameSkinTwo = record.NameSkinTwo;
    nameSkinThree = record.NameSkinThree;
    auto fill = [](ShowReawardDailyRewardNew* view, const RewardData& r, const std::string& skin) {
        if (!view) return;
        // An unused slot hides its view and skips InitUI, so there is no reward to draw from.
        LiveUi::Show(view, r.type != RewardType::None);
        if (r.type != RewardType::None) view->InitUI(r, skin);
    };
    fill(ShowRewardOne.get(), rewardOne, nameSkinOne);
    fill(ShowRewardTwo.get(), rewardTwo, nameSkinTwo);
    fill(ShowRewardThree.get(), rewardThree, nameSkinThree);
    // Ids start at 1, day indexes at 0: record 3 is index 2.
    SetShowUI(record.id - 1);
}

void DailyRewardItemNew::SetShowUI(int index) {
    const DailyRewardManager* daily = DailyRewardManager::I();
    dayIndex = index;
    isToday = index == daily->GetIndexDay();
    isClaimed = daily->GetStatusClaim(index);
    // The two labels share one place, so exactly one is shown. The number is set only when the day
    // label is the visible one; index 2 reads as day 3.
    LiveUi::Show(textTodayObject.get(), isToday);
    LiveUi::Show(textDayObject.get(), !isToday);
    if (!isToday) LiveUi::SetParameter(paraLocalizeTextDay.get(), "number", std::to_string(index + 1));
    LiveUi::Show(stickObject.get(), isClaimed);
    LiveUi::Show(outlineCurrentDay.get(), isToday && !isClaimed);
    const bool effects = isToday && !isClaimed;
    for (auto* view : {ShowRewardOne.get(), ShowRewardTwo.get(), ShowRewardThree.get()})
        if (view) {
            view->ShowEffect(effects);
            view->SetShowUI(!isClaimed);
        }
    // Today and claimed days are black, so colorNextDay reaches only unclaimed days other than
    // today, past ones included.
    if (textDay) textDay->color = isToday || isClaimed ? engine::Color(0.f, 0.f, 0.f, 1.f) : colorNextDay;
    // White is written explicitly so that the tile loses the current-day colour once today is
    // claimed.
    if (imageBGTextday) imageBGTextday->color = isToday && !isClaimed ? colorTileCurrentDay : engine::Color::white();
}

DailyRewardItemNew* DailyRewardItemNew::MakeTemplate(engine::GameObject* parent, std::string name, engine::Vector2 position) {
    engine::GameObject* go = LiveUi::MakeObject(parent, std::move(name), position, {130.f, 200.f});
    auto* cell = go->AddComponent<DailyRewardItemNew>();
    cell->imageBackground = LiveUi::MakeIcon(go, "imageBackground");
    cell->imageBGTextday = LiveUi::MakeIcon(go, "imageBGTextday", {0.f, 80.f});
    cell->outlineCurrentDay = LiveUi::MakeObject(go, "outlineCurrentDay");
    cell->stickObject = LiveUi::MakeObject(go, "stickObject");
    cell->textTodayObject = LiveUi::MakeLabel(go, "textTodayObject", {0.f, 80.f})->gameObject();
    // One label fills three references: its object is shown or hidden, its Localize takes the
    // number and its Text takes the colour.
    engine::Localize* day = LiveUi::MakeLabel(go, "textDayObject", {0.f, 80.f});
    cell->textDayObject = day->gameObject();
    cell->paraLocalizeTextDay = day;
    cell->textDay = day->GetComponent<engine::Text>();
    cell->ShowRewardOne = ShowReawardDailyRewardNew::MakeTemplate(go, "ShowRewardOne", 30.f);
    cell->ShowRewardTwo = ShowReawardDailyRewardNew::MakeTemplate(go, "ShowRewardTwo", -20.f);
    cell->ShowRewardThree = ShowReawardDailyRewardNew::MakeTemplate(go, "ShowRewardThree", -70.f);
    return cell;
}
