#pragma once
// A reward cell of the boss invitation: cash with its amount, or a booster's art.
#include "data/RewardData.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardBossPopupItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(RewardBossPopupItem)

    engine::Ref<engine::GameObject> cashObject;
    engine::Ref<engine::Text> amountCash;
    engine::Ref<engine::GameObject> boosterObject;
    engine::Ref<engine::Image> iconBooster;

    void SetData(const RewardData& reward);

    void OnCloned(const engine::CloneMap& map) override;
};
