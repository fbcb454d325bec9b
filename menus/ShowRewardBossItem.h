/*
 * Declares a reward cell whose three groups share one root, with the text and icon references
 * belonging to each group.
 */
#pragma once
// A level-reward cell of the boss-win popup: cash (art by amount), a booster, or tokens.
#include "data/RewardData.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShowRewardBossItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(ShowRewardBossItem)

    engine::Ref<engine::GameObject> rewardCashObject;
    engine::Ref<engine::Text> amountCashReward;
    engine::Ref<engine::Image> iconCash;
    engine::Ref<engine::GameObject> rewardTokenObject;
    engine::Ref<engine::GameObject> iconTokenObject;
    engine::Ref<engine::GameObject> iconTokenNoelObject;
    engine::Ref<engine::Text> amountToken;
    engine::Ref<engine::GameObject> rewardBoosterObject;
    engine::Ref<engine::Image> iconBooster;

    // Shows the group for the reward's type and hides the other two, so the same cell can be
    // filled repeatedly.
    void SetData(const RewardData& reward);

    void OnCloned(const engine::CloneMap& map) override;

    static ShowRewardBossItem* CreateTemplate(engine::GameObject* parent);
};
