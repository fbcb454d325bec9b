#pragma once
// The fusion cinematic's stage on the showcase: copies of the two heroes' models placed, turned,
// moved and animated as one record of the cinematic table says; the merge screen drives it. Its
// camera also renders the UI canvas while the merge screen is open.
#include "data/AnimationMergeRecord.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Routine.h"

#include <functional>
#include <optional>

class ConfigFighterRecord;

class AnimationMergeItem : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationMergeItem)

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> contain;
    engine::Ref<engine::GameObject> fighterA;
    engine::Ref<engine::GameObject> fighterB;
    engine::Ref<engine::Animator> animatorFighterA;
    engine::Ref<engine::Animator> animatorFighterB;
    engine::Ref<engine::Transform> transformFighterA;
    engine::Ref<engine::Transform> transformFighterB;
    // A copy of the record being played.
    std::optional<AnimationMergeRecord> animationInfor;
    float targetSizeRef = 2.f;
    float sizeBig = 2.5f;

    // Stages copies of the two models (either may be none) with record `indexAnimation`; the
    // callback (optional) runs when the record's animation time is over. False, staging nothing,
    // for a record the table lacks.
    bool SetFighterBySceneObject(const engine::GameObject* modelA, const engine::GameObject* modelB,
                                 std::function<void()> callback, int indexAnimation);
    // The same from the fighters' templates.
    bool SetFightersByRecord(const ConfigFighterRecord& recordA, const ConfigFighterRecord& recordB, int indexAnimation,
                             std::function<void()> callback);
    // Destroys both copies.
    void CleanFighter();
    // A short shake of the camera (the cinematic's animations may call it).
    void SnakeWhenMerge();
    // After the record's time the callback, then with hasStopAnimation the pose freezes 0.2 s later.
    engine::Routine RunCallBack(std::function<void()> callback);
    engine::Routine StopAnimation();

    void OnCloned(const engine::CloneMap& map) override;

private:
    const AnimationMergeRecord* Take(int indexAnimation);
    engine::GameObject* Place(engine::GameObject* copy, bool isA);
};
