/*
 * Builds the fused hero's model under `Pos` and plays its completion and idle states. SetFighters
 * has to run first, since it stores the animator, state names and idle rotation that the two play
 * methods read. Placement comes from the fusion record selected by
 * GameManager::indexConfigMergeCharacter. The play methods do nothing when the animator or their
 * state name is missing.
 */
#include "menus/FighterMergeAnimationItem.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighterRecord.h"
#include "data/ConfigMergeHeroes.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>

void FighterMergeAnimationItem::OnCloned(const engine::CloneMap& map) {
    cam.Remap(map);
    Pos.Remap(map);
    fighter.Remap(map);
    animator.Remap(map);
}

void FighterMergeAnimationItem::SetFighters(const ConfigFighterRecord& record, int indexSkin, bool isEnemy) {
    // Done before the early returns, so a fighter without a template leaves the slot empty.
    if (engine::GameObject* old = fighter.get()) engine::DestroyImmediate(old);
    fighter = nullptr;
    animator = nullptr;
    if (engine::Camera* c = cam.get()) {
        c->set_enabled(true);
        const auto& flip = GlobalInfo::FlipCamTextureIdList;
        const bool mirrored = std::find(flip.begin(), flip.end(), record.id) != flip.end();
        engine::Vector3& scale = c->transform()->localScale;
        // Written in both cases because the camera is reused: a listed id flips x to -1, and the
        // next unlisted one must restore 1.
        scale.x = mirrored ? -1.f : 1.f;
    }
    const engine::GameObject* tmpl = FighterAnimationInMergeMenu::ModelTemplate(record);
    if (!tmpl) return;
    if (isEnemy) indexSkin = GameManager::IndexSkinP2;

    engine::Vector3 start{0.f};
    engine::Vector3 euler{0.f};
    bool lookStraight = false;
    // Without a fusion record the name stays empty, so the previous fusion's state is not
    // replayed.
    mergeAnimation.clear();
    if (const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes)
        if (const MergeHeroesRecord* m = merges->GetRecord(GameManager::indexConfigMergeCharacter)) {
            rotateCharacterWhenIdle = m->rotateCharacterWhenIdle;
            start = m->positionWhenRunAnimationMegerComplete;
            lookStraight = m->lookStraightCharacter;
            mergeAnimation = m->animationMergeComplete;
        }
    engine::GameObject* model = FighterAnimationInMergeMenu::InstantiateModel(tmpl, Pos.get());
    if (!model) return;
    fighter = model;
    model->transform()->localPosition = start;
    if (lookStraight) euler = engine::Vector3(0.f, 90.f, 0.f);
    model->transform()->set_localEulerAngles(euler);
    // A negative index keeps the skin the model was instantiated with.
    if (indexSkin >= 0) FighterAnimationInMergeMenu::ApplySkin(model, record, indexSkin);
    idleAnimation = record.IdleAnim;
    animator = model->GetComponentInChildren<engine::Animator>(true);
}

void FighterMergeAnimationItem::PlayAnimationCharacterMerge() {
    engine::Animator* a = animator.get();
    if (a && !mergeAnimation.empty()) a->Play(mergeAnimation, true);
}

void FighterMergeAnimationItem::PlayAnimationIdleCharacterMerge() {
    engine::Animator* a = animator.get();
    if (!a || idleAnimation.empty()) return;
    if (engine::GameObject* model = fighter.get()) {
        // Drops the start offset and angles that SetFighters gave the model for the completion
        // state.
        model->transform()->localPosition = engine::Vector3(0.f);
        model->transform()->set_localEulerAngles(rotateCharacterWhenIdle);
    }
    a->Play(idleAnimation, true);
}
