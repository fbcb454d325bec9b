#pragma once
// A booster card of the pre-battle popup: taken for free (story progress 1, until the free offer
// ends), from the player's stock, or for a rewarded advert; once taken it shows its in-use mark.
#include "data/BoosterInfo.h"
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class Localize;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine
class BoosterPopup;

class BoosterItemNew : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BoosterItemNew)

    // Titles considered, one per booster kind.
    static constexpr int lenghtBooster = 7;

    BoosterType type = BoosterType::HP;
    BoosterInfo boosterInfo;
    engine::Ref<BoosterPopup> boosterPopup;

    // Set on the template.
    engine::Ref<engine::GameObject> ButtonFreeObject;
    engine::Ref<engine::Button> buttonFree;
    engine::Ref<engine::GameObject> textFreeObject;
    engine::Ref<engine::GameObject> textUseObject;
    engine::Ref<engine::GameObject> ButtonAdsObject;
    engine::Ref<engine::Button> buttonAds;
    engine::Ref<engine::GameObject> buttonCashObject;
    engine::Ref<engine::Button> buttonCash;
    engine::Ref<engine::Text> amountCashButtonCash;
    engine::Ref<engine::GameObject> numberBoosterObject;
    engine::Ref<engine::Localize> localParaNumberBooster;
    engine::Ref<engine::GameObject> buttonInUseObject;
    engine::Ref<engine::Image> iconBooster;
    engine::Ref<engine::RectTransform> rectTransformIcon;
    std::vector<engine::Ref<engine::GameObject>> listTileObject;
    engine::Ref<engine::GameObject> currentTile;
    std::string currentTerm;
    engine::Ref<engine::GameObject> tileEffectObject;
    engine::Ref<engine::Localize> localizeTileEffect;
    engine::Ref<engine::ParticleSystem> effectObject;
    engine::Ref<engine::Image> imageBacground;
    engine::Ref<engine::RectTransform> rectTransformBackground;
    std::vector<engine::Ref<engine::Animator>> listAnimatorButton;
    bool hasPlayAnimationButton = false;
    engine::Ref<engine::Animator> animatorButton;
    std::vector<engine::Ref<engine::GameObject>> listSnowButton;
    engine::Vector3 scaleDefault{1.f};

    int cashValue = 0;
    int amountCashOfButtonCash = 0;
    int numberShowChangeCash = 0;
    int maxShowChangeCash = 0;

    void SetData(const BoosterInfo& info);
    // The highlighted look (particles, larger background, button animators) or the normal one.
    void ShowEffect(bool highlighted);
    void SetNormalLook();
    void ClickFree();
    void ClickAds();
    void ClickCash();
    void UseBooster(bool isFree);
    bool IsTaken() const;
    bool IsAdsShown() const;
    // Unused: pops the card in.
    void DoAnimScale(bool enableAnimator);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static BoosterItemNew* CreateTemplate(const std::string& name, engine::GameObject* parent);

private:
    void Refresh();
    uint64_t useBoosterSub_ = 0;
};
