#pragma once
// The long-lived 3D showcase of the hub and the match flow (held by
// GlobalInfo::fighterAnimationMergeController): a row of hero-card slots, each filmed by its own
// camera into its own render texture, the fused-hero slot, the fusion cinematic's stage, the
// opponent slot and one light. It only stages models and animations; the screens decide which
// hero goes where. Models are the fighters' templates "Prefabs/Characters/Vexo/" + the fighter
// record's AnimatorController, put on the UI layer.
//
//   FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
//   showcase->UpdateCharacter(0, card, fighter);
//   showcase->SetIndexItem(0, 1);            // before the merge screen opens
#include "engine/core/GameObject.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/Light.h"
#include "state/FighterShowcase.h"

#include <functional>
#include <memory>
#include <vector>

class AnimationMergeItem;
class CharacterForMergeRecord;
class ConfigFighterRecord;
class EnemyBossAnimationItem;
class FighterAnimationMergeItem;
class FighterMergeAnimationItem;
class GameManager;
class GlobalInfo;
namespace engine {
class Scene;
}

class FighterAnimationInMergeMenu : public FighterShowcase {
    ENGINE_COMPONENT(FighterAnimationInMergeMenu)

    // Models are drawn by the slot cameras on the UI layer.
    static constexpr int kUILayer = 5;
    static constexpr float kLightShowItem = 0.7f;
    // The hub needs 5 card slots, the reveal and trial slots up to 9.
    static constexpr int kRenderTextures = 10;

    std::vector<engine::Ref<FighterAnimationMergeItem>> listItem;
    std::vector<engine::Ref<engine::RenderTexture>> listMainMenuRT;
    engine::Ref<FighterMergeAnimationItem> characterMergeItem;
    engine::Ref<AnimationMergeItem> animationMergeItem;
    engine::Ref<EnemyBossAnimationItem> enemyBossItem;
    engine::Ref<engine::Light> lightAnimation;
    int indexItemA = 0;
    int indexItemB = 1;

    // The showcase GlobalInfo holds; none before the game scene made one.
    static FighterAnimationInMergeMenu* Get();

    // ---- Hub and hero cards ----
    // Slot `slot` shows the card's hero; the slot, none when it does not exist.
    FighterAnimationMergeItem* UpdateCharacterItem(int slot, const CharacterForMergeRecord& card,
                                                   const ConfigFighterRecord& fighter);
    // The same for the hub: the texture the slot's camera renders to.
    engine::Texture* UpdateCharacter(int slot, const CharacterForMergeRecord& card,
                                     const ConfigFighterRecord& fighter) override;
    void SetRandomSkinAllItem() override;
    // true: the first half of the slots shown (at least one), the light at 0.7, the opponent
    // hidden; false: every slot hidden.
    void ShowItem(bool show) override;
    void ShowCharacterMerge(bool show) override;
    void PlaySelectAnimation(int slot) override;
    void PlaySelectAnimationOneTime(int slot) override;
    void PlayScareAnimationOneTime(int slot, bool left) override;
    bool IsFinishAnimationOneTime(int slot, float fraction) const override;
    void ChangeIdle(int slot) override;
    void ForceRobCharacter(int sourceSlot, int targetSlot) override;
    void SetIndexItem(int slotA, int slotB) override;
    // -1 / none for a slot that does not exist.
    int GetIndexSkinCurrent(int slot) const;
    engine::GameObject* GetCharacterObject(int slot) const;

    // ---- Merge screen ----
    int GetIndexSkinCharacterA() const { return GetIndexSkinCurrent(indexItemA); }
    int GetIndexSkinCharacterB() const { return GetIndexSkinCurrent(indexItemB); }
    void SetCharacterMerge(int fighterId, int indexSkin);
    void PlayAnimationCharacterMerge();
    // The cinematic from the two slots' models; the callback runs when its animation ends.
    void PlayAnimationTwoFighterAfterMerge(std::function<void()> callback, int indexAnimation);
    void PlayAnimationTwoFighterAfterMerge(int fighterA, int fighterB, int indexAnimation,
                                           std::function<void()> callback);
    // Releases the created render textures from index `first` on.
    void ReleaseRenderTextures(int first);

    // ---- Opponent search and reward list ----
    void ShowEnemyBossAnimation();
    void PlayAnimationIdleCharacterMerge();
    void ShowRewardEventNoel(int fighterId);
    void HideEnemyBoss();

    // ---- Light, cameras ----
    void SetLightAnimation(float intensity) override;
    void ResetLight();
    void StopCameraItem(int slot);
    void StopCameraAllItem();
    void PlayAnimationWhenClick(int slot);

    // ---- Models (shared by every slot and the single-model view) ----
    // The fighter's model template; none for a fighter without a model (never an error).
    static const engine::GameObject* ModelTemplate(const ConfigFighterRecord& fighter);
    // A copy of the template under `parent`, on the UI layer with all its children.
    static engine::GameObject* InstantiateModel(const engine::GameObject* modelTemplate, engine::Transform* parent);
    // Skin `indexSkin` of the fighter on the model when it has one.
    static void ApplySkin(engine::GameObject* model, const ConfigFighterRecord& fighter, int indexSkin);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The showcase built in code, shown: one card slot (cloned up to the render textures at
    // Awake), the fused-hero slot, the cinematic stage with its camera, the opponent slot and the
    // light; and the render textures it owns.
    static FighterAnimationInMergeMenu* CreateInScene(engine::Scene& scene);
    // Both showcases into the game scene, held by GlobalInfo and GameManager.
    static void AddToScene(engine::Scene& scene, GlobalInfo& info, GameManager& manager);

private:
    FighterAnimationMergeItem* Slot(int slot) const;
    // The textures live with the showcase; copies share them.
    std::shared_ptr<std::vector<std::unique_ptr<engine::RenderTexture>>> ownedTextures_;
    float defaultLight_ = 1.f;
};
