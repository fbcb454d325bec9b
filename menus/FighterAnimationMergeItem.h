#pragma once
// One hero-card slot of the hub's showcase: a camera filming one fighter model under `contain`
// into the slot's render texture, with the card's idle and selected states. Deactivating the slot
// stops its tasks.
#include "data/CharacterForMergeRecord.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Routine.h"

#include <optional>
#include <string>

class ConfigFighterRecord;

class FighterAnimationMergeItem : public engine::Behaviour {
    ENGINE_COMPONENT(FighterAnimationMergeItem)

    static constexpr const char* kScaredLeft = "Main_Scared_L";
    static constexpr const char* kScaredRight = "Main_Scared_R";

    // Set on the template.
    engine::Ref<engine::Camera> cameraCurrent;
    engine::Ref<engine::Transform> contain;
    // The shown model and its parts; none while the slot is empty.
    engine::Ref<engine::GameObject> characterCurrent;
    engine::Ref<engine::Transform> transformFighter;
    engine::Ref<engine::Animator> animatorItem;
    std::string nameAnimationIdleMainMenu;
    std::string nameAnimationMainMenu;
    int indexCharacter = -1;
    int indexSkinCurrent = 0;
    // A copy of the hero-card record (the remote card groups may replace the table's).
    std::optional<CharacterForMergeRecord> characterRecord;

    // Takes the card, replaces the model, shows the slot and starts the idle.
    void UpdateCharacter(const CharacterForMergeRecord& record, const ConfigFighterRecord& fighter);
    // Replaces the model; a fighter without a model leaves the slot empty.
    void SetCharacter(const ConfigFighterRecord& fighter);
    // A random skin of the card's list (the old list while the new features are off).
    void SetRandomSkin();
    void InitImageItem();
    void ChangeIdle() { InitImageItem(); }
    void PlaySelectAnimation();
    void PlayAnimationWhenClick() { PlaySelectAnimation(); }
    // The selected state once, then back to idle.
    void PlaySelectAnimationOneTime();
    void PlayScareAnimationOneTime(bool left);
    // The current state has played at least `fraction` of its length.
    bool IsFinishAnimationOneTime(float fraction) const;
    // Takes over the source slot's card, model and skin; the source is left empty and hidden.
    void ForceRobCharacter(FighterAnimationMergeItem& source);
    void StopCamera();
    // Camera off after two end-of-frame waits / after `time` seconds.
    engine::Routine OffCamera();
    engine::Routine OffCameraAfterTime(float time);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void EnableCamera();
    void TakeModel(engine::GameObject* model, const ConfigFighterRecord& fighter);
    void DestroyModel();
    engine::Routine CRIdleCheck();
    engine::Routine CRBackToIdle();
};
