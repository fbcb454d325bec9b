/*
 * Draws one reward in a cell and switches it between an open and a collected look. SetData chooses
 * the area and sprites from the reward type and puts the cell in the open state; SetChoose then
 * greys it and shows the tick, and another SetData brings it back. A character can appear as an
 * avatar in the cell or through the shared showcase animation, which OnDisable has to clear
 * because it lives outside the cell.
 */
#include "menus/RewardItem.h"

#include "data/AssetLookup.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/MenuTemplate.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <string>

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Switches the object the component sits on, not the component itself. A Ref to a game object goes
// through ShowObject instead.
template <typename C>
void Show(const engine::Ref<C>& c, bool shown) {
    if (C* p = c.get()) p->gameObject()->SetActive(shown);
}
void ShowObject(const engine::Ref<engine::GameObject>& go, bool shown) { Show(go.get(), shown); }

void SetSprite(engine::Image* image, const SpriteHandle& sprite) {
    if (image) image->sprite = AssetLookup::Sprite(sprite);
}

// Gives null when GlobalInfo doesn't exist, when no controller is set or when the controller is of
// another type, so callers need only one check.
FighterAnimationInMergeMenu* Showcase() {
    if (!GlobalInfo::IsInstanceValid()) return nullptr;
    return dynamic_cast<FighterAnimationInMergeMenu*>(GlobalInfo::I()->fighterAnimationMergeController.get());
}

}  // namespace

void RewardItem::SetData(const RewardData& rewardData, const SpriteHandle& avatar) {
    mRewardData = rewardData;
    const RewardType kind = rewardData.type;
    Show(Glow, true);
    Show(BG, true);
    ShowObject(AreaCash, kind != RewardType::CHARACTER);
    GlobalInfo* info = GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
    // Hides the cash area that was switched on above and leaves one booster area visible. For
    // HPBOOST the loop shows the Hp area and turns the other two off.
    auto boosterArea = [this](engine::GameObject* shown) {
        ShowObject(AreaCash, false);
        for (engine::GameObject* area : {AreaBoosterHp.get(), AreaBoosterDmg.get(), AreaBoosterCash.get()})
            Show(area, area == shown);
    };
    switch (kind) {
        case RewardType::ZENIE:
            if (info) SetSprite(ImgCash.get(), info->Sprite_Item_Cash);
            break;
        case RewardType::CHARACTER:
            break;
        // Types other than the three boosters match none of these tests, so they keep the cash
        // area and get the token sprite set below.
        default:
            if (kind == RewardType::HPBOOST) boosterArea(AreaBoosterHp.get());
            if (kind == RewardType::DMGBOOST) boosterArea(AreaBoosterDmg.get());
            if (kind == RewardType::CASHBOOST) {
                boosterArea(AreaBoosterCash.get());
                SetSprite(imageBoosterCash.get(), GameManager::IsChina() ? spriteBoosterCashChina : spriteBoosterCashEnglish);
            }
            if (info) SetSprite(ImgCash.get(), GameManager::isNoelEvent ? info->tokenNoel : info->token);
            break;
    }
    if (engine::Text* t = TextCash.get()) {
        // Needed after SetChoose, which hides the text. The text is a child of the cell and not of
        // AreaCash, so the amount stays visible for boosters and characters too.
        t->gameObject()->SetActive(true);
        t->text = std::to_string(rewardData.amount);
    }
    ShowObject(AreaCharacter, kind == RewardType::CHARACTER);
    if (kind == RewardType::CHARACTER) {
        ShowObject(iconCharacterObject, !useCharacterImage);
        ShowObject(imageCharacterObject, useCharacterImage);
        // The showcase takes the place of the avatar, so the background is hidden and the reward
        // amount is passed on; the avatar argument goes unused in this mode.
        if (useCharacterImage) {
            Show(BG, false);
            if (FighterAnimationInMergeMenu* showcase = Showcase()) showcase->ShowRewardEventNoel(rewardData.amount);
        } else {
            SetSprite(AvatarCharacter.get(), avatar);
        }
    }
    ShowObject(TickDone, false);
    if (engine::ParticleSystem* vfx = Vfx.get()) {
        vfx->gameObject()->SetActive(true);
        vfx->Play();
    }
    // Takes off the grey that an earlier SetChoose may have left.
    SetGrey(false);
}

void RewardItem::SetChoose() {
    Show(Glow, false);
    Show(TextCash, false);
    ShowObject(TickDone, true);
    if (engine::ParticleSystem* vfx = Vfx.get()) {
        // Stopped before its object is switched off; SetData switches it on and plays it again.
        vfx->Stop();
        vfx->gameObject()->SetActive(false);
    }
    SetGrey(true);
}

void RewardItem::SetGrey(bool grey) {
    // The list is built on first use from the images that turn grey; Glow is not among them, since
    // SetChoose hides it.
    if (imgGrayList.empty()) {
        imgGrayList = {BG, ImgCash, AvatarCharacter};
        if (GlobalInfo::IsInstanceValid()) greyMaterial = GlobalInfo::I()->GreyMaterial;
    }
    // A null material removes the override, so each image is drawn normally again.
    engine::Material* material = grey ? AssetLookup::Material(greyMaterial) : nullptr;
    for (const auto& image : imgGrayList)
        if (engine::Image* i = image.get()) i->material = material;
}

// Only cells in showcase mode use the shared fighter, so other cells must not hide it when they
// are disabled.
void RewardItem::OnDisable() {
    if (!useCharacterImage) return;
    if (FighterAnimationInMergeMenu* showcase = Showcase()) showcase->HideEnemyBoss();
}

void RewardItem::OnCloned(const engine::CloneMap& map) {
    Glow.Remap(map);
    BG.Remap(map);
    AreaCash.Remap(map);
    ImgCash.Remap(map);
    TextCash.Remap(map);
    AreaCharacter.Remap(map);
    iconCharacterObject.Remap(map);
    AvatarCharacter.Remap(map);
    imageCharacterObject.Remap(map);
    TickDone.Remap(map);
    Vfx.Remap(map);
    AreaBoosterHp.Remap(map);
    AreaBoosterDmg.Remap(map);
    AreaBoosterCash.Remap(map);
    imageBoosterCash.Remap(map);
    // A cell may be cloned after the list was filled. SetGrey doesn't rebuild a filled list, so
    // without this the copy would grey the images of its source.
    for (auto& image : imgGrayList) image.Remap(map);
}

// Builds the cell under the given parent and returns a plain pointer; the caller doesn't own the
// cell.
RewardItem* RewardItem::CreateTemplate(engine::GameObject* parent) {
    using T = MenuTemplate;
    engine::GameObject* cell = T::Object("RewardItemTemplate", parent, false);
    auto* item = cell->AddComponent<RewardItem>();
    item->Glow = T::Image("Glow", cell);
    item->BG = T::Image("BG", cell);
    engine::GameObject* cash = T::Object("AreaCash", cell);
    item->AreaCash = cash;
    item->ImgCash = T::Image("ImgCash", cash);
    item->TextCash = T::Text("TextCash", cell);
    engine::GameObject* character = T::Object("AreaCharacter", cell, false);
    item->AreaCharacter = character;
    engine::GameObject* icon = T::Object("iconCharacterObject", character);
    item->iconCharacterObject = icon;
    item->AvatarCharacter = T::Image("AvatarCharacter", icon);
    item->imageCharacterObject = T::Object("imageCharacterObject", character, false);
    item->TickDone = T::Object("TickDone", cell, false);
    item->Vfx = T::Particles("Vfx", cell);
    item->AreaBoosterHp = T::Object("AreaBoosterHp", cell, false);
    item->AreaBoosterDmg = T::Object("AreaBoosterDmg", cell, false);
    engine::GameObject* boosterCash = T::Object("AreaBoosterCash", cell, false);
    item->AreaBoosterCash = boosterCash;
    item->imageBoosterCash = T::Image("imageBoosterCash", boosterCash);
    item->spriteBoosterCashEnglish = SpriteHandle("Booster/X2Cash");
    item->spriteBoosterCashChina = SpriteHandle("Booster/X2Cash_China");
    return item;
}
