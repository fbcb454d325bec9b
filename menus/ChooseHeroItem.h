#pragma once
// One hero card of the hub: the hero of its position, its lock overlay (the slot is bought with
// cash or adverts; a fused hero with cash, adverts, the battle pass, the Christmas chain or a
// trial), its chosen look and its live 3D model through the showcase slot of its position. A tap
// tells the hub first (GlobalInfo::actionChooseHero), which decides hero A and B; then the card
// flips its own choice only when the hub took the tap.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "foundation/BaseUIComp.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Image;
class Localize;
class RawImage;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

class CharacterForMergeRecord;
class ConfigFighter;
class ConfigFighterRecord;

class ChooseHeroItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(ChooseHeroItem)

    // Card ids whose new icon was shown on this hub visit; emptied whenever a card is hidden.
    static inline std::vector<int> newHeroList;

    // ---- Set on the template ----
    engine::Ref<engine::Image> imageHero;
    engine::Ref<engine::RawImage> rawImageHero;
    engine::Ref<engine::GameObject> backgroundNormal;
    engine::Ref<engine::GameObject> backgroundChoose;
    engine::Ref<engine::RectTransform> recttransformItem;
    engine::Ref<engine::RectTransform> recttransformContain;
    engine::Ref<engine::Button> buttonItem;
    engine::Ref<engine::Image> imageBackground;
    engine::Color colorGrey{0.5f, 0.5f, 0.5f, 1.f};
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> newIconObject;
    engine::Ref<engine::GameObject> unlockGroupObject;
    engine::Ref<engine::GameObject> unlockByCashObject;
    engine::Ref<engine::GameObject> unlockByAdsObject;
    engine::Ref<engine::GameObject> tryObject;
    engine::Ref<engine::GameObject> christmasObject;
    engine::Ref<engine::GameObject> battlePassObject;
    engine::Ref<engine::Localize> localizeBattlePass;
    engine::Ref<engine::Text> amountCashUnlock;
    engine::Ref<engine::Localize> localParaAmountAds;
    engine::Ref<engine::GameObject> adsFreeObject;
    engine::Ref<engine::GameObject> adsAmountObject;
    int indexItem = 0;

    // ---- State ----
    bool chooseCharacter = false;
    bool isCharacterA = false;
    engine::Ref<engine::Texture> renderTextureItem;
    int indexSibling = 0;
    engine::Vector3 scaleDefaultItem{1.f, 1.f, 1.f};
    const CharacterForMergeRecord* configHero = nullptr;
    int indexHero = 0;
    int indexFirstHero = -1;
    int indexHeroMerge = -1;
    const ConfigFighterRecord* configHeroMerge = nullptr;
    std::string termFree;
    bool unlockForItem = true;
    bool unlockForMerge = false;
    const ConfigFighter* configFighter = nullptr;

    // ---- Operations ----
    void Init(const CharacterForMergeRecord& record);
    void ResetItem();
    void UpdateUIUnlockGroup();
    void UpdateUIGroupForMergeNew(bool hasChoose, bool isFree);
    void CheckNewIcon();
    void ChooseHero(bool choose);
    void SetToDefaultScale();
    void ResetMaterial();
    void ChangeMaterialWhenChooseHero();
    void SetSiblingOld();
    void SetLastSibling();
    void UnlockHero();
    void UnlockHeroMerge();
    void TryHeroNew();
    void ShowChristmasEndless();
    void ShowBattlePassNew();
    // The tap on the card.
    void OnClickItem();

    int GetIndexHero() const { return indexHero; }
    bool IsChooseItem() const { return chooseCharacter; }
    bool IsCharacterA() const { return isCharacterA; }
    void SetIsCharacterA(bool value) { isCharacterA = value; }
    engine::Texture* GetRenderTexture() const;
    int GetIndexItem() const { return indexItem; }
    void SetIndexItem(int value) { indexItem = value; }
    void SetConfigFighter(const ConfigFighter* table) { configFighter = table; }
    void SetAudioVolume(float volume);
    void PlaySoundChoose();
    void ChangeColorWhenChooseHero();
    void ResetColor();
    // The lock overlay is hidden: a tap chooses the card.
    bool IsUsable() const;

    engine::Component* UiField(std::string_view name, int index) override;
    void Awake() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A card under `parent` at `position` with every field above set.
    static ChooseHeroItem* Create(engine::GameObject* parent, int position, const std::string& name);

private:
    // Hides the overlay and chooses the card, as a tap on a usable card does.
    void ChooseAfterUnlock();
    void GreyOut();
    void ShowOverlayVariant(engine::GameObject* variant);
};
