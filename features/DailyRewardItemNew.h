/*
 * Declares a day cell that keeps copies of its record's rewards and skin names beside the views
 * that draw them. InitUI sets the copies and the look, and SetShowUI refreshes the look alone.
 */
#pragma once
// A day cell of the 7-day daily reward popup: up to three reward views, the "today" look and the
// claimed tick.
#include "data/ConfigDailyRewardRecord.h"
#include "engine/math/Math.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Image;
class Localize;
class Text;
}  // namespace engine

class ShowReawardDailyRewardNew;

class DailyRewardItemNew : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardItemNew)

    engine::Ref<engine::GameObject> stickObject;
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::GameObject> outlineCurrentDay;
    bool isBigItem = false;
    engine::Ref<engine::GameObject> textTodayObject, textDayObject;
    engine::Ref<engine::Localize> paraLocalizeTextDay;
    // Text colour of unclaimed days other than today; white unless something assigns it.
    engine::Color colorNextDay = engine::Color::white();
    engine::Color colorTileCurrentDay = engine::Color::white();
    engine::Ref<engine::Text> textDay;
    engine::Ref<engine::Image> imageBGTextday;
    engine::Ref<ShowReawardDailyRewardNew> ShowRewardOne, ShowRewardTwo, ShowRewardThree;
    // None marks an unused slot, whose view InitUI hides.
    RewardData rewardOne{RewardType::None}, rewardTwo{RewardType::None}, rewardThree{RewardType::None};
    std::string nameSkinOne, nameSkinTwo, nameSkinThree;

    // State for the looks.
    int dayIndex = -1;
    // Both flags are rewritten by each SetShowUI call, so they are only as fresh as the last one.
    bool isToday = false;
    bool isClaimed = false;

    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const ConfigDailyRewardRecord& record);
    // `index` counts days from 0, one less than the record's id.
    void SetShowUI(int index);

    static DailyRewardItemNew* MakeTemplate(engine::GameObject* parent, std::string name, engine::Vector2 position);
};
