#pragma once
// One reward cell of the tournament's result popup: cash with its amount, a booster with its icon
// and count, or a hero's avatar. Any other kind shows nothing.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardData;

class RewardTournamentItem : public engine::Behaviour {
    ENGINE_COMPONENT(RewardTournamentItem)

    // Set on the template.
    engine::Ref<engine::GameObject> cashObject;
    engine::Ref<engine::Image> iconCash;
    engine::Ref<engine::Text> amountCashReward;
    engine::Ref<engine::GameObject> boosterObject;
    engine::Ref<engine::Image> iconBooster;
    engine::Ref<engine::Text> amountBoosterReward;
    engine::Ref<engine::GameObject> characterObject;
    engine::Ref<engine::Image> iconCharacter;

    void UpdateUI(const RewardData& reward, const SpriteHandle& avatar);

    void OnCloned(const engine::CloneMap& map) override;
    // A cell under `parent` with its three parts, all hidden.
    static RewardTournamentItem* Create(engine::GameObject* parent, std::string name);
};
