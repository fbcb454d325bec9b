/*
 * Keeps one fighter model under `contain` and moves it between its idle, selected and scared
 * states. UpdateCharacter stores the card first, because SetCharacter, TakeModel and SetRandomSkin
 * read position, state names and skins from that stored copy; InitImageItem then starts the idle.
 * The one-shot states return to the idle through CRBackToIdle, which watches the animator instead
 * of a fixed time. ForceRobCharacter hands a live model from one slot to another without building
 * a new one.
 */
#include "menus/FighterAnimationMergeItem.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFighterRecord.h"
#include "engine/core/Random.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "state/GameRemoteConfig.h"

namespace {

constexpr engine::Vector3 kFacing{0.f, 90.f, 0.f};

// Null while the fighter table is not loaded; callers test the result before using it.
const ConfigFighterRecord* FighterOf(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

}  // namespace

// A Ref field added to the class needs its own line here, or the clone's copy is not passed
// through the map.
void FighterAnimationMergeItem::OnCloned(const engine::CloneMap& map) {
    cameraCurrent.Remap(map);
    contain.Remap(map);
    characterCurrent.Remap(map);
    transformFighter.Remap(map);
    animatorItem.Remap(map);
}

// The transform and animator belong to the model, so their references are cleared with it. The
// card and skin index stay: UpdateCharacter has already stored the new card when SetCharacter gets
// here.
void FighterAnimationMergeItem::DestroyModel() {
    if (engine::GameObject* model = characterCurrent.get()) engine::DestroyImmediate(model);
    characterCurrent = nullptr;
    transformFighter = nullptr;
    animatorItem = nullptr;
}

void FighterAnimationMergeItem::UpdateCharacter(const CharacterForMergeRecord& record, const ConfigFighterRecord& fighter) {
    characterRecord = record;
    // At once, so the new model is the only child the slot's camera sees this frame.
    if (engine::Transform* parent = contain.get())
        while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
    characterCurrent = nullptr;
    SetCharacter(fighter);
    // Comes before InitImageItem, which starts a task on this slot. It also brings back a slot
    // that ForceRobCharacter hid.
    gameObject()->SetActive(true);
    InitImageItem();
}

// Adopts a model that is new or robbed from another slot. The reference is taken even without a
// card; position, hero index and state names then keep their former values.
void FighterAnimationMergeItem::TakeModel(engine::GameObject* model, const ConfigFighterRecord& fighter) {
    (void)fighter;
    characterCurrent = model;
    transformFighter = model->transform();
    if (characterRecord) {
        model->transform()->localPosition = characterRecord->positionInMergeItem;
        indexCharacter = characterRecord->indexHero;
        nameAnimationMainMenu = characterRecord->animationAtMainMenu;
        nameAnimationIdleMainMenu = characterRecord->animationIdleAtMainMenu;
    }
    model->transform()->set_localEulerAngles(kFacing);
    animatorItem = model->GetComponentInChildren<engine::Animator>(true);
}

// The old model goes before the template lookup, so both early returns leave the slot empty
// instead of showing the previous fighter.
void FighterAnimationMergeItem::SetCharacter(const ConfigFighterRecord& fighter) {
    DestroyModel();
    const engine::GameObject* tmpl = FighterAnimationInMergeMenu::ModelTemplate(fighter);
    if (!tmpl) return;
    engine::GameObject* model = FighterAnimationInMergeMenu::InstantiateModel(tmpl, contain.get());
    if (!model) return;
    TakeModel(model, fighter);
    // Needs TakeModel first: the skin is applied to characterCurrent, which is set there.
    SetRandomSkin();
}

void FighterAnimationMergeItem::SetRandomSkin() {
    if (!characterRecord) return;
    const std::vector<int>* list = &characterRecord->listIndexSkin;
    const GameRemoteConfig* remote = GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I() : nullptr;
    // The old list needs three things: a remote config, new features off and a non-empty old list.
    // Without a remote config the normal list is used.
    if (remote && !remote->UseFeatureNew() && !characterRecord->listindexSkinOld.empty())
        list = &characterRecord->listindexSkinOld;
    if (list->empty()) return;
    // The result indexes the list, so the upper bound must be exclusive: three entries give
    // positions 0 to 2. What is stored is the skin index found there, not the position.
    indexSkinCurrent = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
    if (const ConfigFighterRecord* fighter = FighterOf(characterRecord->indexHero))
        FighterAnimationInMergeMenu::ApplySkin(characterCurrent.get(), *fighter, indexSkinCurrent);
}

void FighterAnimationMergeItem::EnableCamera() {
    if (engine::Camera* c = cameraCurrent.get()) c->set_enabled(true);
}

void FighterAnimationMergeItem::StopCamera() {
    if (engine::Camera* c = cameraCurrent.get()) c->set_enabled(false);
}

void FighterAnimationMergeItem::InitImageItem() {
    // Cancels a pending CRBackToIdle or an earlier CRIdleCheck on this slot, so neither acts on
    // the idle started below.
    StopAllCoroutines();
    EnableCamera();
    if (engine::Animator* a = animatorItem.get()) a->Play(nameAnimationIdleMainMenu, true);
    StartCoroutine(CRIdleCheck());
}

// Four frames after the idle was requested, requests it again if the animator reports another
// state. The animator is read after the wait, since the model may have been replaced by then.
engine::Routine FighterAnimationMergeItem::CRIdleCheck() {
    for (int i = 0; i < 4; ++i) co_await engine::NextFrame{};
    engine::Animator* a = animatorItem.get();
    if (a && a->currentStateName() != nameAnimationIdleMainMenu) a->Play(nameAnimationIdleMainMenu, true);
}

// Does not return to idle by itself; PlaySelectAnimationOneTime adds that.
void FighterAnimationMergeItem::PlaySelectAnimation() {
    EnableCamera();
    if (engine::Animator* a = animatorItem.get()) a->Play(nameAnimationMainMenu, true);
}

void FighterAnimationMergeItem::PlaySelectAnimationOneTime() {
    PlaySelectAnimation();
    StartCoroutine(CRBackToIdle());
}

void FighterAnimationMergeItem::PlayScareAnimationOneTime(bool left) {
    EnableCamera();
    // The scared states have fixed names shared by all cards, while the idle and selected names
    // come from the card.
    if (engine::Animator* a = animatorItem.get()) a->Play(left ? kScaredLeft : kScaredRight, true);
    StartCoroutine(CRBackToIdle());
}

// Serves both one-shot methods: it waits a frame, then takes whatever state is current as the
// one-shot, so no name has to be passed in.
engine::Routine FighterAnimationMergeItem::CRBackToIdle() {
    co_await engine::NextFrame{};
    // The one-shot blends into the idle over its whole length, so the idle takes over once the
    // one-shot has played through; until then the one-shot is the current state.
    engine::Ref<engine::Animator> animator = animatorItem;
    const std::string oneShot = animator ? animator->currentStateName() : std::string();
    // A named awaiter: g++ 12 mishandles a temporary one that owns captures.
    engine::WaitUntil playedThrough([animator, oneShot] {
        // The wait ends when the animator is gone, when another state has replaced the one-shot,
        // or when one full pass (1.0) is reached.
        const engine::Animator* a = animator.get();
        return !a || a->currentStateName() != oneShot || a->normalizedTime() >= 1.f;
    });
    co_await playedThrough;
    engine::Animator* a = animator.get();
    // If another state took over during the wait, it is left alone.
    if (a && a->currentStateName() == oneShot) a->CrossFade(nameAnimationIdleMainMenu);
}

bool FighterAnimationMergeItem::IsFinishAnimationOneTime(float fraction) const {
    const engine::Animator* a = animatorItem.get();
    // Nothing to play counts as played.
    return !a || !a->isPlaying() || a->normalizedTime() >= fraction;
}

// Moves card, skin index and model here, but neither activates this slot nor starts a state.
void FighterAnimationMergeItem::ForceRobCharacter(FighterAnimationMergeItem& source) {
    // Without this test, DestroyModel would destroy the very model about to be moved.
    if (&source == this) return;
    DestroyModel();
    characterRecord = source.characterRecord;
    indexSkinCurrent = source.indexSkinCurrent;
    engine::GameObject* model = source.characterCurrent.get();
    // The source must forget the model, or its next DestroyModel would destroy it in this slot.
    source.characterCurrent = nullptr;
    source.transformFighter = nullptr;
    source.animatorItem = nullptr;
    source.characterRecord.reset();
    source.gameObject()->SetActive(false);
    if (!model) return;
    if (engine::Transform* parent = contain.get()) model->transform()->SetParent(parent, false);
    characterCurrent = model;
    const ConfigFighterRecord* fighter = characterRecord ? FighterOf(characterRecord->indexHero) : nullptr;
    // TakeModel sets the animator reference; if it is skipped, the model is held but the play
    // methods find no animator.
    if (fighter && !fighter->AnimatorController.empty()) TakeModel(model, *fighter);
}

engine::Routine FighterAnimationMergeItem::OffCamera() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    StopCamera();
}

// InitImageItem cancels a pending switch-off that runs on this slot; PlaySelectAnimation turns the
// camera on but leaves it pending.
engine::Routine FighterAnimationMergeItem::OffCameraAfterTime(float time) {
    co_await engine::WaitForSeconds(time);
    StopCamera();
}
