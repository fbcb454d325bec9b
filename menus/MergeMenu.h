#pragma once
// The merge screen ("Menu/MergeMenu"), between the hub and the fight. The hub pushes it with the
// two chosen hero cards, after telling the showcase which slots hold them. It finds the pair's
// fusion, makes the fused hero the player's fighter of the coming match, plays the fusion
// cinematic on the showcase, loads the battle in the background (a task on GameManager, so it
// outlives this screen) and routes on: the booster popup (not before the first story win), the
// opponent search, the battle menu straight away during the tutorial battle, or the tournament
// bracket. A pair without a fusion is refused: logged, and the game goes back to the hub.
//
//   CanvasManager::Push(GlobalInfo::UIMergeMenu, {cardA, cardB});   // cards or fighter ids
#include "data/AnimationMergeRecord.h"
#include "data/MergeHeroesRecord.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/ValueTween.h"
#include "state/GameMode.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class CanvasGroup;
class RawImage;
class Scene;
class Text;
}  // namespace engine

class MergeMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(MergeMenu)

    static constexpr std::string_view kIdentifier = "Menu/MergeMenu";
    static constexpr const char* kIntroNormal = "CutSceneIntroNormal";

    // The fighter id a parameter of another kind stands for (nullopt: not a card). An int is the
    // id itself and a hub card (ChooseHeroItem) its hero; the merge screen reads nothing else.
    static inline std::function<std::optional<int>(const std::any&)> CardHero;

    // Set on the template.
    engine::Ref<engine::Text> nameCharacterA;
    engine::Ref<engine::Text> nameCharacterB;
    engine::Ref<engine::Text> nameCharacterMerge;
    engine::Ref<engine::GameObject> twoCharacterObject;
    engine::Ref<engine::CanvasGroup> canvasGroupMergeCharacter;
    engine::Ref<engine::GameObject> effectMergeObject;
    engine::Ref<engine::Transform> tranformObjectEffectAndMerge;
    engine::Ref<engine::RawImage> charMergeImg;
    engine::Ref<engine::GameObject> mergeCharacterObject;  // not used
    std::optional<ValueTween> valueMoving;                 // not used
    // The state of the current opening.
    KivFramework::UI::InitParam itemCharacterA;
    KivFramework::UI::InitParam itemCharacterB;
    int indexHeroA = -1;
    int indexHeroB = -1;
    int indexHeroMerge = -1;
    int indexSkinCharacterMerge = 0;
    std::optional<MergeHeroesRecord> currentMergeHeroRecord;
    float delayHideTwoCharacter = 0.f;
    std::optional<AnimationMergeRecord> animationMergeRecord;
    int indexAnimationCurrent = 0;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;

    // The active scene changed: the battle or the tournament route starts (once per opening).
    void OnActiveSceneChanged();
    // After the boosters (or at once): the battle menu in the tutorial battle, else the search.
    void Continue();
    void PushBattleMenu(GameMode mode);

    void OnCloned(const engine::CloneMap& map) override;

    // The template: the two names, the pair's group, the fused hero's group with its picture, the
    // effect and the shaken holder.
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    // Registers the template under "UI/Menu/MergeMenu" unless a recipe is there already.
    static void RegisterPrefab();

    // Sound and routing facts of the opening, for the host's transcript and tests.
    bool HasRouted() const { return hasRouted_; }

private:
    bool TakePair(const KivFramework::UI::InitParams& params);
    void RefuseAndReturn(const std::string& why);
    void HideTwoCharacter();
    void BoosterDecision();
    engine::Routine CRCinematic();
    engine::Routine CRHideSlots();
    engine::Routine CRBattleRoute();
    engine::Routine CRTournamentRoute();
    static engine::Routine CRLoadBackground(engine::Ref<MergeMenu> self, uint64_t opening);

    uint64_t opening_ = 0;        // counts openings, so a late task of an earlier one does nothing
    uint64_t sceneSubscription_ = 0;
    uint64_t backgroundTask_ = 0;
    bool hasRouted_ = false;
    bool hasContinued_ = false;
    engine::Tween shake_;
    engine::Tween fade_;
};
