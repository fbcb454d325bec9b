#pragma once
// An ultimate played as a cinematic: a timeline animates the caster's model and a copy of the
// opponent in a staged set while the real fighters are hidden and parked off stage. The copy is
// made once per battle (PreCreated) and the object is re-used at every activation. Scheduled hits
// land on the real opponent as the cinematic plays, at most one per frame; at the end both
// fighters stand where the cinematic's hips bones left them and the battle manager restores them.
#include "combat/BaseControlSkill.h"
#include "combat/DameCutSceneInfor.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/tasks/Routine.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>
#include <vector>

class CutSceneUltimateSkill : public BaseControlSkill {
    ENGINE_COMPONENT(CutSceneUltimateSkill)

    bool useSeperateCamera = false;
    engine::Ref<engine::PlayableDirector> playableDirector;
    engine::Ref<engine::Transform> containP2;
    engine::Ref<engine::Transform> tranformDefaultP2;
    engine::Ref<engine::Animator> animatorControlP2;
    float offsetXWhenFinish = 0.f;
    bool hasSetP2 = true;
    engine::Ref<engine::Transform> transformP1;
    std::vector<DameCutSceneInfor> listDameInfor;
    engine::Ref<engine::AudioSource> audioSources;
    bool hasCustomScaleEnemy = false;
    float customScaleCharacterBig = 3.2f;
    float customScaleCharacterSmall = 3.f;
    float durationCutScene = 0.f;
    engine::Vector3 positionP2SkillDefault{0.f};
    engine::Vector3 scaleP2Default{1.f};
    engine::Avatar avatarP2;
    float timeRun = 0.f;
    bool startSetHit = false;
    int lenghtListTimeHit = 0;
    int indexHit = 0;
    engine::Ref<engine::GameObject> characterP2;
    engine::Vector3 positionP1{0.f};
    engine::Vector3 positionP2{0.f};
    bool hasSetCharacter = false;
    bool isFinishSkill = false;
    std::string nameHipsPlayer;
    std::string nameHipsEnemy;
    int lenghtListColorcutSceneUltimate = 0;
    // The cinematic camera's grey filter (strength and switch) and the colour set last applied.
    float greyScaleStrength = 0.f;
    bool greyScaleOn = false;
    struct Colours {
        engine::Color background, fog, camera;
    };
    Colours appliedColours;

    void Awake() override;
    void PreCreated(BaseCharacter* newOwner) override;
    void StartSkill(BaseCharacter* newOwner) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Puts both fighters back (and shows them) when the cinematic is cut short.
    void ForcesHideSkill();
    void SetAudio(float volume);

private:
    void SetUpCharacters();
    void ApplyColours();
    engine::Routine HideAfterAFrame();
    engine::Routine FinishSkill();
    void PlaceAtFinish();

    uint64_t volumeSubscription_ = 0;
    bool cinematicStarted_ = false;
};
