/*
 * Declares a view that keeps references to its widgets next to the reward it last received. InitUI
 * stores the reward and chooses the visible area, while SetShowUI and ShowEffect can be called
 * separately because they touch neither the reward nor the areas.
 */
#pragma once
// One reward view of the 7-day daily reward popup: cash (one icon by amount), a booster or a hero.
#include "data/RewardData.h"
#include "foundation/BaseUIComp.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShowReawardDailyRewardNew : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(ShowReawardDailyRewardNew)

    engine::Ref<engine::GameObject> glowObject, vfxObject;
    // The four icons are children of areaCashObject, and InitUI leaves one of them on for a cash
    // reward.
    engine::Ref<engine::GameObject> areaCashObject, iconCashSmallObject, iconCashMediumObject, iconCashLargeObject,
        iconCashBigObject;
    engine::Ref<engine::Text> amountCash;
    engine::Ref<engine::GameObject> areaHpBoostObject;
    engine::Ref<engine::Text> amountHpBoost;
    engine::Ref<engine::Image> imageIconHPBooster, imageBackgroundHPBooster;
    engine::Ref<engine::GameObject> areaDmgBoostObject;
    engine::Ref<engine::Text> amountDmgBoost;
    engine::Ref<engine::Image> imageIconDamgeBooster, imageBackgroundDamgeBooster;
    engine::Ref<engine::GameObject> areaCashBoostObject;
    engine::Ref<engine::Text> amountCashBoost;
    engine::Ref<engine::Image> imageIconCashBooster, imageBackgroundCashBooster;
    engine::Ref<engine::GameObject> areaCharacterObject;
    engine::Ref<engine::Image> imageCharacter, imageBackgroundCharacter;

    // Holds a copy of the reward given to InitUI, so the caller's object need not outlive the
    // call.
    RewardData rewardData{RewardType::None};
    std::string nameSkin;
    engine::Ref<engine::GameObject> imageCash;  // the cash icon in use
    bool isNormal = true;                      // false: shown grey

    void OnCloned(const engine::CloneMap& map) override;
    // May be called again on the same view: it resets the areas before it shows the new reward.
    void InitUI(const RewardData& reward, const std::string& skin);
    void SetShowUI(bool normal);
    void ShowEffect(bool on);

    // The returned view belongs to the object tree under parent, with y as its vertical position
    // and 0 as its horizontal one.
    static ShowReawardDailyRewardNew* MakeTemplate(engine::GameObject* parent, const char* name, float y);
};
