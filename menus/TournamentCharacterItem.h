#pragma once
// A slot card of the world-tournament bracket: the entrant's avatar, flag and name, the lose and
// win marks, the highlight frame and the search placeholder. An entrant's card counts down its
// arrival delay on the scaled frame clock, then plays its reveal and, 0.5 s later, raises
// GlobalInfo::actionUpdateOpponentTournament; the player's card is shown from the start and never
// raises it.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/tasks/Routine.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TournamentCharacterItem : public engine::Behaviour, public engine::MessageTarget {
    ENGINE_COMPONENT(TournamentCharacterItem)

    static constexpr const char* kShowCharacter = "Tournament_ShowCharacter";
    static constexpr const char* kSearching = "Tournament_Searching";
    static constexpr const char* kIdle = "Tournament_Idle";
    static constexpr const char* kIdleLose = "Tournament_Idle_Lose";
    static constexpr const char* kLosing = "Tournament_Losing";
    static constexpr const char* kVictory = "Tournament_Victory";
    // Seconds from the reveal to the arrival signal.
    static constexpr float kArrivalSignalDelay = 0.5f;

    // Set on the template.
    engine::Ref<engine::Animator> animatorItem;
    engine::Ref<engine::GameObject> characterObject;
    engine::Ref<engine::RectTransform> rectCharacterObject;
    engine::Ref<engine::Image> iconCharacter;
    engine::Ref<engine::Image> iconFlag;
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::Image> imageBackgroundNameCharacter;
    engine::Ref<engine::Text> nameCharacter;
    engine::Ref<engine::Text> nameCharacterGray;
    engine::Ref<engine::GameObject> iconLoseObject;
    engine::Ref<engine::GameObject> iconWinObject;
    engine::Ref<engine::GameObject> outlineObject;
    engine::Ref<engine::Image> imageOutLine;
    engine::Ref<engine::GameObject> searchCharacterObject;
    // State.
    int indexCharacter = 0;
    int indexSkinCharacter = 0;
    float timeShow = 0.f;
    float timeRun = 0.f;
    bool hasCharacter = false;
    bool startFindOpponent = false;
    SpriteHandle spriteFlag;
    SpriteHandle spriteCharacter;

    void SetData(int index, int indexSkin) {
        indexCharacter = index;
        indexSkinCharacter = indexSkin;
    }
    void InitItem(const SpriteHandle& flag, const std::string& name, bool isPlayer);
    const SpriteHandle& GetSpriteFlag() const { return spriteFlag; }
    const std::string& GetNameCharacter() const;
    const SpriteHandle& GetIconCharacter() const { return spriteCharacter; }
    void SetTimeShow(float seconds) { timeShow = seconds; }
    void StartFindOpponent() { startFindOpponent = true; }
    // The reveal at once.
    void FindOpponent();

    void RunAniamtionSearch() { PlayState(kSearching); }
    void RunAniamtionIdle() { PlayState(kIdle); }
    void RunAniamtionIdleLose() { PlayState(kIdleLose); }
    void RunAnimatorLose() { PlayState(kLosing); }
    void RunAnimatorWin() { PlayState(kVictory); }

    // Hooks for the card's animations.
    void UpdateCharacterLose();
    void UpdateCharacterWin();

    void ShowOutline();
    void HideOutLine();
    // The frame fades out and back twice (0.2 s each way) and ends fully visible.
    void BlinkingOutLine();

    // The animation events "UpdateCharacterLose" and "UpdateCharacterWin".
    std::span<const Entry> MessageHandlers() const override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A card under `parent` with every part named as the bracket's template has it.
    static TournamentCharacterItem* Create(engine::GameObject* parent, std::string name);

private:
    void PlayState(std::string_view state);
    void Reveal();
    engine::Routine CRSignalArrival();
    void SetGrey(bool grey);
};
