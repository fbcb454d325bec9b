/*
 * Stages one record of the cinematic table on a pair of model copies. Both entry points start with
 * Take, which checks the index, clears the previous pair and keeps a copy of the record; Place
 * then positions each new copy and stores its references. Slides and a timed callback start last.
 * The two entry points differ in where the models come from, how far and how long they slide, and
 * what triggers the callback.
 */
#include "menus/AnimationMergeItem.h"

#include "data/ConfigAnimationMerge.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighterRecord.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "state/GameManager.h"

// Points the references at the clone's own objects. The record is held by value and needs no
// remapping.
void AnimationMergeItem::OnCloned(const engine::CloneMap& map) {
    cam.Remap(map);
    contain.Remap(map);
    fighterA.Remap(map);
    fighterB.Remap(map);
    animatorFighterA.Remap(map);
    animatorFighterB.Remap(map);
    transformFighterA.Remap(map);
    transformFighterB.Remap(map);
}

// The old pair is destroyed at once, so it never shares the stage with the new one. Calling this
// with nothing staged does no harm, as both references are null.
void AnimationMergeItem::CleanFighter() {
    if (engine::GameObject* a = fighterA.get()) engine::DestroyImmediate(a);
    if (engine::GameObject* b = fighterB.get()) engine::DestroyImmediate(b);
    fighterA = nullptr;
    fighterB = nullptr;
    animatorFighterA = nullptr;
    animatorFighterB = nullptr;
    transformFighterA = nullptr;
    transformFighterB = nullptr;
}

// The index is checked before anything changes, so a missing table or a bad index leaves the
// current pair and its coroutines running.
const AnimationMergeRecord* AnimationMergeItem::Take(int indexAnimation) {
    const ConfigAnimationMerge* table = ConfigDataManager::configAnimationMerge;
    if (!table || indexAnimation < 0 || indexAnimation >= static_cast<int>(table->records.size())) return nullptr;
    CleanFighter();
    // A RunCallBack still waiting for the previous record would otherwise fire its callback, or
    // freeze the new animators, in the middle of this record.
    StopAllCoroutines();
    animationInfor = table->records[static_cast<size_t>(indexAnimation)];
    GameManager::indexAnimationMerge = indexAnimation;
    // Points into the member copy, not the table, so what it shows changes with the next
    // successful Take.
    return &*animationInfor;
}

// Needs a successful Take first, since it dereferences the stored record. A null copy leaves that
// side's references null, as CleanFighter set them.
engine::GameObject* AnimationMergeItem::Place(engine::GameObject* copy, bool isA) {
    if (!copy) return nullptr;
    const AnimationMergeRecord& r = *animationInfor;
    const engine::Vector3& p = r.positionFighterStart;
    // Overlapping characters stand at x 0.5 for A and -0.5 for B; otherwise both use the record's
    // x. The z is mirrored: a start z of 3 puts A at -3 and B at 3.
    const float x = r.hasOverlapCharacter ? (isA ? 0.5f : -0.5f) : p.x;
    copy->transform()->localPosition = engine::Vector3(x, p.y, isA ? -p.z : p.z);
    copy->transform()->set_localEulerAngles(r.rotationCharacter);
    engine::Animator* animator = copy->GetComponentInChildren<engine::Animator>(true);
    (isA ? fighterA : fighterB) = copy;
    (isA ? transformFighterA : transformFighterB) = copy->transform();
    (isA ? animatorFighterA : animatorFighterB) = animator;
    return copy;
}

bool AnimationMergeItem::SetFighterBySceneObject(const engine::GameObject* modelA, const engine::GameObject* modelB,
                                                 std::function<void()> callback, int indexAnimation) {
    const AnimationMergeRecord* r = Take(indexAnimation);
    if (!r) return false;
    engine::GameObject* a = Place(FighterAnimationInMergeMenu::InstantiateModel(modelA, contain.get()), true);
    if (engine::Animator* anim = animatorFighterA.get()) anim->Play(r->nameAnimation, true);
    const float sA = a ? a->transform()->localScale.x : 0.f;
    engine::GameObject* b = Place(FighterAnimationInMergeMenu::InstantiateModel(modelB, contain.get()), false);
    // Read before the next line rescales B, so the distance below depends on the model's own scale
    // and not on scaleCharacterB.
    const float sB = b ? b->transform()->localScale.x : 0.f;
    if (b) b->transform()->localScale = r->scaleCharacterB * sB;
    if (engine::Animator* anim = animatorFighterB.get()) anim->Play(r->nameAnimation, true);

    // Big heroes move a little further so the pair still meets in the middle.
    const float m = r->MoveCharacterAxisX;
    const float kA = sA == sizeBig ? 1.05f : 1.f;
    const float kB = sB == sizeBig ? 1.1f : 1.f;
    // A scale equal to targetSizeRef gives m unchanged. With m = 2 and both scales 2.5, A gets
    // 1.05 * 2 * 2.5 / 2 = 2.625 and B gets 2.75.
    const float dA = r->hasSetDistanceMoveBySizeChar ? kA * m * sA / targetSizeRef : m;
    const float dB = r->hasSetDistanceMoveBySizeChar ? sB * m * kB / targetSizeRef : m;
    if (r->hasMoveCharacter) {
        if (a) engine::DOLocalMoveZ(a->transform(), -dA, r->timeMove).SetEase(engine::Ease::Linear);
        if (b) engine::DOLocalMoveZ(b->transform(), dB, r->timeMove).SetEase(engine::Ease::Linear);
    }
    // The callback follows timeRunAnimation, not timeMove, and is scheduled even when neither
    // model exists.
    StartCoroutine(RunCallBack(std::move(callback)));
    return true;
}

// Unlike the scene-object variant, this keeps B's scale, ignores the size-based distance and
// slides over timeRunAnimation.
bool AnimationMergeItem::SetFightersByRecord(const ConfigFighterRecord& recordA, const ConfigFighterRecord& recordB,
                                             int indexAnimation, std::function<void()> callback) {
    const AnimationMergeRecord* r = Take(indexAnimation);
    if (!r) return false;
    auto stage = [this, r](const ConfigFighterRecord& rec, bool isA) {
        engine::GameObject* copy = Place(
            FighterAnimationInMergeMenu::InstantiateModel(FighterAnimationInMergeMenu::ModelTemplate(rec), contain.get()),
            isA);
        engine::Animator* anim = (isA ? animatorFighterA : animatorFighterB).get();
        // IdleAnim only decides whether this fighter is animated; the clip played is the record's.
        if (anim && !rec.IdleAnim.empty()) anim->Play(r->nameAnimation, true);
        return copy;
    };
    engine::GameObject* a = stage(recordA, true);
    engine::GameObject* b = stage(recordB, false);
    if (!r->hasMoveCharacter) {
        StartCoroutine(RunCallBack(std::move(callback)));
        return true;
    }
    const float m = r->MoveCharacterAxisX;
    if (a) engine::DOLocalMoveZ(a->transform(), -m, r->timeRunAnimation);
    if (b) {
        // B's slide lasts timeRunAnimation, so its completion stands in for the timed wait.
        engine::DOLocalMoveZ(b->transform(), m, r->timeRunAnimation).OnComplete([callback] {
            if (callback) callback();
        });
    } else if (callback) {
        // Without B there is no slide to complete, so the timed wait delivers the callback.
        StartCoroutine(RunCallBack(std::move(callback)));
    }
    return true;
}

engine::Routine AnimationMergeItem::RunCallBack(std::function<void()> callback) {
    // Both values are read before the wait, so a later change of the record cannot alter this run.
    const float wait = animationInfor ? animationInfor->timeRunAnimation : 0.f;
    const bool stop = animationInfor && animationInfor->hasStopAnimation;
    co_await engine::WaitForSeconds(wait);
    if (callback) callback();
    if (stop) co_await StopAnimation();
}

engine::Routine AnimationMergeItem::StopAnimation() {
    // The animators are looked up after the delay, so a pair cleaned up in the meantime is
    // skipped.
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Animator* a = animatorFighterA.get()) a->set_enabled(false);
    if (engine::Animator* b = animatorFighterB.get()) b->set_enabled(false);
}

void AnimationMergeItem::SnakeWhenMerge() {
    engine::Camera* c = cam.get();
    if (!c) return;
    // Ends a shake still in progress, so that two never act on the camera at once.
    engine::DOKill(c->transform());
    engine::DOShakePosition(c->transform(), 0.3f, 2.f, 50, 90.f, false, true).SetEase(engine::Ease::Linear);
}
