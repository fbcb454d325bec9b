/*
 * Stages the menu models: a row of card slots, the fused hero, the fusion cinematic and the
 * opponent. CreateInScene builds the tree inactive with one card slot; activating it runs Awake,
 * which clones the row and ties each slot camera to a texture. After that, calls with a slot
 * number go through Slot, which turns a bad number into null, so they do nothing or return a
 * neutral value. The two slots named in SetIndexItem are read later by the merge screen's calls,
 * so it has to run before them.
 */
#include "menus/FighterAnimationInMergeMenu.h"

#include "combat/FighterAssets.h"
#include "data/ChangeFighterItem.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFighterRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/SceneObjectExtensions.h"
#include "menus/AnimationMergeItem.h"
#include "menus/EnemyBossAnimationItem.h"
#include "menus/FighterAnimationMergeItem.h"
#include "menus/FighterMergeAnimationItem.h"
#include "menus/ShowCharacterInUI.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

namespace {

// Null while the fighter table is not loaded, so callers need one check for both a missing table
// and a missing record.
const ConfigFighterRecord* FighterOf(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

constexpr int kTextureSize = 512;

}  // namespace

// The cast gives null when GlobalInfo holds nothing or another kind of showcase, so callers have
// to check the result.
FighterAnimationInMergeMenu* FighterAnimationInMergeMenu::Get() {
    GlobalInfo* info = GlobalInfo::I();
    return info ? dynamic_cast<FighterAnimationInMergeMenu*>(info->fighterAnimationMergeController.get()) : nullptr;
}

// Points the references of a copied showcase at the copy's own children. The render textures are
// not part of the tree and stay shared with the source.
void FighterAnimationInMergeMenu::OnCloned(const engine::CloneMap& map) {
    for (auto& slot : listItem) slot.Remap(map);
    characterMergeItem.Remap(map);
    animationMergeItem.Remap(map);
    enemyBossItem.Remap(map);
    lightAnimation.Remap(map);
}

void FighterAnimationInMergeMenu::Awake() {
    // Recorded before ShowItem or SetLightAnimation can change it; ResetLight returns to this
    // value.
    if (engine::Light* light = lightAnimation.get()) defaultLight_ = light->intensity;
    // The row grows from slot 0 to one slot per render texture, 5 units apart.
    FighterAnimationMergeItem* first = listItem.empty() ? nullptr : listItem[0].get();
    // With 10 textures and one slot, k runs from 1 to 9 and the copies stand at x = 5 to 45. The
    // list grows on each pass even if a copy lacks the component, so the loop ends.
    while (first && listItem.size() < listMainMenuRT.size()) {
        const float k = static_cast<float>(listItem.size());
        engine::GameObject* copy = engine::Instantiate(first->gameObject(), first->gameObject()->parent(), false);
        copy->transform()->localPosition = engine::Vector3(5.f * k, 0.f, 0.f);
        auto* item = copy->GetComponent<FighterAnimationMergeItem>();
        listItem.emplace_back(item);
        copy->SetActive(false);
    }
    // Done after the cloning because a copied camera would otherwise keep the target of slot 0 and
    // draw over its picture. The shorter of the two lists sets the limit.
    for (size_t i = 0; i < listItem.size() && i < listMainMenuRT.size(); ++i)
        if (FighterAnimationMergeItem* item = listItem[i].get())
            if (engine::Camera* c = item->cameraCurrent.get()) c->targetTexture = listMainMenuRT[i].get();
}

// The one range check for slot numbers. A valid number can still give null when the reference is
// empty.
FighterAnimationMergeItem* FighterAnimationInMergeMenu::Slot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(listItem.size())) return nullptr;
    return listItem[static_cast<size_t>(slot)].get();
}

// ---- Models ----

const engine::GameObject* FighterAnimationInMergeMenu::ModelTemplate(const ConfigFighterRecord& fighter) {
    // Without this check the path would be the bare folder prefix.
    if (fighter.AnimatorController.empty()) return nullptr;
    // The models come from combat's prefab provider, which a fresh engine may not have yet.
    if (!engine::Resources::HasPrefab(FighterAssets::kPlayerRig)) FighterAssets::Register();
    return engine::Resources::Load<engine::GameObject>(std::string(GlobalInfo::CharacterColor) + fighter.AnimatorController);
}

engine::GameObject* FighterAnimationInMergeMenu::InstantiateModel(const engine::GameObject* modelTemplate,
                                                                   engine::Transform* parent) {
    if (!modelTemplate) return nullptr;
    engine::GameObject* model = engine::Instantiate(modelTemplate, parent ? parent->gameObject() : nullptr, false);
    if (!model) return nullptr;
    // A copy takes over the active state of its source, so it is switched on here whatever the
    // template's state.
    model->SetActive(true);
    // Children need the layer too, since a camera filters each object by its own layer and not by
    // its parent's.
    KivFramework::ExtensionMethods::SceneObjectExtensions::SetLayerRecursively(model, kUILayer);
    return model;
}

void FighterAnimationInMergeMenu::ApplySkin(engine::GameObject* model, const ConfigFighterRecord& fighter, int indexSkin) {
    // The -1 that GetIndexSkinCurrent gives for a missing slot ends here and leaves the model
    // unchanged.
    if (!model || indexSkin < 0 || indexSkin >= static_cast<int>(fighter.skinItems.size())) return;
    const SkinItem& skin = fighter.skinItems[static_cast<size_t>(indexSkin)];
    ChangeFighterItem::ChangeSkin(model->transform(), &skin);
    // Gets the whole skin list besides the chosen skin, and runs after the skin has been changed.
    ChangeFighterItem::CheckEventPart(model->transform(), &skin, fighter.skinItems);
}

// ---- Hub and hero cards ----

FighterAnimationMergeItem* FighterAnimationInMergeMenu::UpdateCharacterItem(int slot, const CharacterForMergeRecord& card,
                                                                            const ConfigFighterRecord& fighter) {
    FighterAnimationMergeItem* item = Slot(slot);
    if (item) item->UpdateCharacter(card, fighter);
    return item;
}

engine::Texture* FighterAnimationInMergeMenu::UpdateCharacter(int slot, const CharacterForMergeRecord& card,
                                                              const ConfigFighterRecord& fighter) {
    // Negative slots also stop here, so the cast to size_t below cannot wrap around.
    if (!UpdateCharacterItem(slot, card, fighter)) return nullptr;
    return slot < static_cast<int>(listMainMenuRT.size()) ? listMainMenuRT[static_cast<size_t>(slot)].get() : nullptr;
}

void FighterAnimationInMergeMenu::SetRandomSkinAllItem() {
    for (auto& slot : listItem)
        if (FighterAnimationMergeItem* item = slot.get()) item->SetRandomSkin();
}

// Hiding touches the slots alone: light and opponent stay as they are. Showing switches on the
// first half, slots 0 to 4 of 10, and does not hide the others, so a higher slot that is already
// on stays on.
void FighterAnimationInMergeMenu::ShowItem(bool show) {
    if (!show) {
        for (auto& slot : listItem)
            if (FighterAnimationMergeItem* item = slot.get()) item->gameObject()->SetActive(false);
        return;
    }
    if (listItem.size() > 1)
        for (size_t i = 0; i < listItem.size() / 2; ++i)
            if (FighterAnimationMergeItem* item = listItem[i].get()) item->gameObject()->SetActive(true);
    if (engine::Light* light = lightAnimation.get()) light->intensity = kLightShowItem;
    HideEnemyBoss();
}

void FighterAnimationInMergeMenu::ShowCharacterMerge(bool show) {
    if (FighterMergeAnimationItem* item = characterMergeItem.get()) item->gameObject()->SetActive(show);
}

void FighterAnimationInMergeMenu::PlaySelectAnimation(int slot) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->PlaySelectAnimation();
}

void FighterAnimationInMergeMenu::PlaySelectAnimationOneTime(int slot) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->PlaySelectAnimationOneTime();
}

void FighterAnimationInMergeMenu::PlayScareAnimationOneTime(int slot, bool left) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->PlayScareAnimationOneTime(left);
}

bool FighterAnimationInMergeMenu::IsFinishAnimationOneTime(int slot, float fraction) const {
    const FighterAnimationMergeItem* item = Slot(slot);
    // A missing slot counts as finished, so a screen waiting for the animation is not held up by
    // it.
    return !item || item->IsFinishAnimationOneTime(fraction);
}

void FighterAnimationInMergeMenu::ChangeIdle(int slot) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->ChangeIdle();
}

void FighterAnimationInMergeMenu::ForceRobCharacter(int sourceSlot, int targetSlot) {
    FighterAnimationMergeItem* source = Slot(sourceSlot);
    FighterAnimationMergeItem* target = Slot(targetSlot);
    // The call is made on the target with the source as its argument; swapping them would reverse
    // the transfer. Both slots must exist.
    if (source && target) target->ForceRobCharacter(*source);
}

// Stored unchecked; a bad number shows up later as skin -1 or no character object.
void FighterAnimationInMergeMenu::SetIndexItem(int slotA, int slotB) {
    indexItemA = slotA;
    indexItemB = slotB;
}

int FighterAnimationInMergeMenu::GetIndexSkinCurrent(int slot) const {
    const FighterAnimationMergeItem* item = Slot(slot);
    return item ? item->indexSkinCurrent : -1;
}

engine::GameObject* FighterAnimationInMergeMenu::GetCharacterObject(int slot) const {
    const FighterAnimationMergeItem* item = Slot(slot);
    return item ? item->characterCurrent.get() : nullptr;
}

// ---- Merge screen ----

void FighterAnimationInMergeMenu::SetCharacterMerge(int fighterId, int indexSkin) {
    FighterMergeAnimationItem* item = characterMergeItem.get();
    if (!item) return;
    // Shown before the lookup, so an unknown id still makes the slot visible, with its former
    // content.
    item->gameObject()->SetActive(true);
    if (const ConfigFighterRecord* fighter = FighterOf(fighterId)) item->SetFighters(*fighter, indexSkin, false);
}

void FighterAnimationInMergeMenu::PlayAnimationCharacterMerge() {
    if (FighterMergeAnimationItem* item = characterMergeItem.get()) item->PlayAnimationCharacterMerge();
}

// Uses the models now standing in slots indexItemA and indexItemB, so those must be filled first;
// either may be passed as null. Without a stage the callback is not run.
void FighterAnimationInMergeMenu::PlayAnimationTwoFighterAfterMerge(std::function<void()> callback, int indexAnimation) {
    if (AnimationMergeItem* stage = animationMergeItem.get())
        stage->SetFighterBySceneObject(GetCharacterObject(indexItemA), GetCharacterObject(indexItemB), std::move(callback),
                                       indexAnimation);
}

// Works from fighter ids instead of the slots' models. Both records must be found, else nothing
// plays and the callback is not run.
void FighterAnimationInMergeMenu::PlayAnimationTwoFighterAfterMerge(int fighterA, int fighterB, int indexAnimation,
                                                                    std::function<void()> callback) {
    AnimationMergeItem* stage = animationMergeItem.get();
    const ConfigFighterRecord* a = FighterOf(fighterA);
    const ConfigFighterRecord* b = FighterOf(fighterB);
    if (stage && a && b) stage->SetFightersByRecord(*a, *b, indexAnimation, std::move(callback));
}

void FighterAnimationInMergeMenu::ReleaseRenderTextures(int first) {
    // A negative start counts as 0 and one past the end releases nothing; with 10 textures, first
    // = 5 releases 5 to 9. The fused hero's and the opponent's textures are not in this list and
    // are not touched.
    for (size_t i = first < 0 ? 0 : static_cast<size_t>(first); i < listMainMenuRT.size(); ++i)
        if (engine::RenderTexture* rt = listMainMenuRT[i].get(); rt && rt->IsCreated()) {
            rt->Release();
            rt->DiscardContents();
        }
}

// ---- Opponent search and reward list ----

void FighterAnimationInMergeMenu::ShowEnemyBossAnimation() {
    EnemyBossAnimationItem* item = enemyBossItem.get();
    if (!item) return;
    // The slot becomes visible even when no opponent is chosen yet. Of the chosen ids only the
    // first is shown.
    item->gameObject()->SetActive(true);
    if (GameManager::P2FighterID.empty()) return;
    if (const ConfigFighterRecord* fighter = FighterOf(GameManager::P2FighterID[0])) item->SetEnemy(*fighter);
}

void FighterAnimationInMergeMenu::PlayAnimationIdleCharacterMerge() {
    if (FighterMergeAnimationItem* item = characterMergeItem.get()) item->PlayAnimationIdleCharacterMerge();
}

// Borrows the opponent slot, so a reward replaces the opponent model shown there, and
// HideEnemyBoss hides either.
void FighterAnimationInMergeMenu::ShowRewardEventNoel(int fighterId) {
    EnemyBossAnimationItem* item = enemyBossItem.get();
    if (!item) return;
    item->gameObject()->SetActive(true);
    if (const ConfigFighterRecord* fighter = FighterOf(fighterId)) item->ShowReward(*fighter);
}

void FighterAnimationInMergeMenu::HideEnemyBoss() {
    if (EnemyBossAnimationItem* item = enemyBossItem.get()) item->gameObject()->SetActive(false);
}

// ---- Light, cameras ----

void FighterAnimationInMergeMenu::SetLightAnimation(float intensity) {
    if (engine::Light* light = lightAnimation.get()) light->intensity = intensity;
}

void FighterAnimationInMergeMenu::ResetLight() {
    if (engine::Light* light = lightAnimation.get()) light->intensity = defaultLight_;
}

void FighterAnimationInMergeMenu::StopCameraItem(int slot) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->StopCamera();
}

void FighterAnimationInMergeMenu::StopCameraAllItem() {
    for (auto& slot : listItem)
        if (FighterAnimationMergeItem* item = slot.get()) item->StopCamera();
}

void FighterAnimationInMergeMenu::PlayAnimationWhenClick(int slot) {
    if (FighterAnimationMergeItem* item = Slot(slot)) item->PlayAnimationWhenClick();
}

// ---- Built in code ----

FighterAnimationInMergeMenu* FighterAnimationInMergeMenu::CreateInScene(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateRoot("FighterAnimationInMergeMenu");
    root->SetActive(false);
    auto* showcase = root->AddComponent<FighterAnimationInMergeMenu>();
    showcase->ownedTextures_ = std::make_shared<std::vector<std::unique_ptr<engine::RenderTexture>>>();
    // Creates a texture, leaves its ownership with ownedTextures_ and hands out a plain pointer.
    // That pointer stays valid while the vector grows, because the vector moves only the
    // unique_ptrs.
    auto texture = [&showcase]() {
        showcase->ownedTextures_->push_back(std::make_unique<engine::RenderTexture>(kTextureSize, kTextureSize, 24));
        showcase->ownedTextures_->back()->Create();
        return showcase->ownedTextures_->back().get();
    };
    // Only these textures enter listMainMenuRT, whose length decides how many card slots Awake
    // makes.
    for (int i = 0; i < kRenderTextures; ++i) showcase->listMainMenuRT.emplace_back(texture());

    // The camera is a child of its owner, one unit up and four back, so each cloned slot brings a
    // camera with the same view.
    auto withCamera = [](engine::GameObject* owner, const char* cameraName) {
        engine::GameObject* camera = engine::GameObject::Create(cameraName, owner);
        auto* c = camera->AddComponent<engine::Camera>();
        camera->transform()->localPosition = engine::Vector3(0.f, 1.f, -4.f);
        return c;
    };
    engine::GameObject* row = engine::GameObject::Create("Items", root);
    // The pattern for the whole row: whatever is added to it before activation is copied into each
    // further slot.
    engine::GameObject* slot = engine::GameObject::Create("Item", row);
    auto* item = slot->AddComponent<FighterAnimationMergeItem>();
    item->cameraCurrent = withCamera(slot, "Camera");
    item->contain = engine::GameObject::Create("Contain", slot)->transform();
    showcase->listItem.emplace_back(item);
    slot->SetActive(false);

    engine::GameObject* merge = engine::GameObject::Create("CharacterMerge", root);
    auto* fused = merge->AddComponent<FighterMergeAnimationItem>();
    fused->cam = withCamera(merge, "CameraMerge");
    // A texture of its own, outside listMainMenuRT, so it adds no card slot.
    fused->cam->targetTexture = texture();
    fused->Pos = engine::GameObject::Create("Pos", merge)->transform();
    showcase->characterMergeItem = fused;
    merge->SetActive(false);

    engine::GameObject* stage = engine::GameObject::Create("AnimationMerge", root);
    auto* cinematic = stage->AddComponent<AnimationMergeItem>();
    // Gets no target texture here, unlike the fused hero's and the opponent's cameras; the card
    // slot's camera receives its own in Awake.
    cinematic->cam = withCamera(stage, "CameraAnimationMerge");
    cinematic->contain = engine::GameObject::Create("Contain", stage)->transform();
    showcase->animationMergeItem = cinematic;

    engine::GameObject* enemy = engine::GameObject::Create("EnemyBoss", root);
    auto* opponent = enemy->AddComponent<EnemyBossAnimationItem>();
    opponent->cam = withCamera(enemy, "CameraEnemy");
    opponent->cam->targetTexture = texture();
    opponent->parentContain = engine::GameObject::Create("Contain", enemy)->transform();
    showcase->enemyBossItem = opponent;
    enemy->SetActive(false);

    // Has to exist before the root is activated, since Awake reads its intensity as the default.
    showcase->lightAnimation = engine::GameObject::Create("Light", root)->AddComponent<engine::Light>();
    // Activated last, so its creation sees the whole tree and grows the slot row.
    root->SetActive(true);
    return showcase;
}

void FighterAnimationInMergeMenu::AddToScene(engine::Scene& scene, GlobalInfo& info, GameManager& manager) {
    // Until this assignment Get returns null, so screens that use the showcase have to come after
    // it.
    info.fighterAnimationMergeController = CreateInScene(scene);
    manager.showCharacterUI = ShowCharacterInUI::CreateInScene(scene);
}
