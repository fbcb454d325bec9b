#pragma once
// One loaded intro cut-scene: a timeline played on copies of both fighters' models (only the
// player's in a boss's own intro). The copies sit under the two holders; each side's timeline
// animator takes its copy's skeleton, so the timeline moves the copy.
//
// Templates "CutSceneIntro/<name>" are built from their intro files (IntroSceneData) once
// Register() has run.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GreyScaleFilter.h"
#include "engine/tasks/Routine.h"
#include "engine/timeline/PlayableDirector.h"

#include <functional>
#include <memory>
#include <string>

class IntroSceneData;

class IntroInGameController : public engine::Behaviour {
    ENGINE_COMPONENT(IntroInGameController)

    engine::Ref<engine::PlayableDirector> playableDirector;
    engine::Ref<engine::Transform> transformContainP1;
    engine::Ref<engine::Transform> transformContainP2;
    engine::Ref<engine::Animator> animatorP1;
    engine::Ref<engine::Animator> animatorP2;
    engine::Ref<engine::GreyScaleFilter> greyScale;
    engine::Color colorSkyWhenGrey{0.82f, 0.82f, 0.86f, 1.f};
    engine::Ref<engine::Camera> cameraIntro;
    bool isIntroForBoss = false;
    engine::Ref<engine::GameObject> objectHeroP1;
    engine::Ref<engine::GameObject> objectHeroP2;
    // The part that is shown while the intro plays (the timeline and everything it moves).
    engine::Ref<engine::GameObject> sceneRoot;

    void SetAllHero();
    void SetHero(const engine::GameObject* model, bool isP1);
    void ChangeAvatarAnimator(engine::Avatar avatar, bool isP1);
    // Plays the intro on `host` (a component that stays active meanwhile) and calls
    // `actionWhenFinish` once the timeline has played to its end.
    void RunAnimationIntro(engine::Behaviour* host, std::function<void()> actionWhenFinish);
    void SetGreyScaleScreen();
    bool IsPlaying() const { return playing_; }

    // Builds the intro templates from their files.
    static void Register();
    static std::unique_ptr<engine::GameObject> Build(const IntroSceneData& data, const std::string& name);

    void OnCloned(const engine::CloneMap& map) override;

private:
    static engine::Routine CRRunAnimationIntro(engine::Ref<IntroInGameController> self, std::function<void()> action);
    bool playing_ = false;
};
