#pragma once
// One cell of the reward list: cash, a booster, tokens or a fighter (its avatar, or the 3D
// showcase's picture of it), with a claimed look no screen uses.
#include "data/AssetHandle.h"
#include "data/RewardData.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

#include <vector>

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class RewardItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(RewardItem)

    // Set on the template.
    engine::Ref<engine::Image> Glow;  // may be absent
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::GameObject> AreaCash;
    engine::Ref<engine::Image> ImgCash;
    engine::Ref<engine::Text> TextCash;
    engine::Ref<engine::GameObject> AreaCharacter;
    engine::Ref<engine::GameObject> iconCharacterObject;
    engine::Ref<engine::Image> AvatarCharacter;
    engine::Ref<engine::GameObject> imageCharacterObject;
    engine::Ref<engine::GameObject> TickDone;
    engine::Ref<engine::ParticleSystem> Vfx;  // may be absent
    engine::Ref<engine::GameObject> AreaBoosterHp;
    engine::Ref<engine::GameObject> AreaBoosterDmg;
    engine::Ref<engine::GameObject> AreaBoosterCash;
    engine::Ref<engine::Image> imageBoosterCash;
    SpriteHandle spriteBoosterCashEnglish;
    SpriteHandle spriteBoosterCashChina;

    RewardData mRewardData;
    std::vector<engine::Ref<engine::Image>> imgGrayList;  // BG, ImgCash, AvatarCharacter; built on first use
    MaterialHandle greyMaterial;
    bool useCharacterImage = false;

    const RewardData& _RewardData() const { return mRewardData; }
    void SetData(const RewardData& rewardData, const SpriteHandle& avatar);
    void SetUseCharacterImage(bool value) { useCharacterImage = value; }
    void SetChoose();

    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A hidden cell template under `parent`.
    static RewardItem* CreateTemplate(engine::GameObject* parent);

private:
    void SetGrey(bool grey);
};
