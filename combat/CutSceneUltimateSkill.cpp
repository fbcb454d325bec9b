/*
 * Plays an ultimate as a timeline while the real fighters are paused and parked out of view, then
 * puts them where the cinematic left its models. PreCreated builds the opponent's copy and hides
 * the object; StartSkill records the fighters' positions, starts the timeline and launches the
 * coroutine that waits for its end. Update deals the timed hits in the meantime. Both the normal
 * finish and a forced hide depend on the positions recorded at the start, and OnDisable releases
 * the camera whichever way the object is switched off.
 */
#include "combat/CutSceneUltimateSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/MapInfo.h"
#include "combat/NpcControl.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/ColorUtility.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <cmath>

namespace {

// Distance from the parent's origin at which the real fighters wait, caster on the negative side
// and victim on the positive.
constexpr float kParkX = 500.f;

MapInfo* CurrentMap() {
    BattleManager* bm = BattleManager::I();
    return bm ? bm->currentMap.get() : nullptr;
}

struct ColourSet {
    engine::Color background, fog, camera;
};

// The fixed set, used too when a drawn set cannot be read.
ColourSet FixedSet() {
    ColourSet s;
    engine::ColorUtility::TryParseHtmlString("#520052", s.background);
    engine::ColorUtility::TryParseHtmlString("#15001A", s.fog);
    engine::ColorUtility::TryParseHtmlString("#21002B", s.camera);
    return s;
}

// Writes the result only when all three colours parse, so one bad entry never leaves a mixed set.
// The leading hash is added here, so the stored strings come without it.
bool ReadSet(const ColorCutSceneUltimate& c, ColourSet& out) {
    ColourSet s;
    if (!engine::ColorUtility::TryParseHtmlString("#" + c.backgroundColor, s.background) ||
        !engine::ColorUtility::TryParseHtmlString("#" + c.fogColor, s.fog) ||
        !engine::ColorUtility::TryParseHtmlString("#" + c.cameraColor, s.camera))
        return false;
    out = s;
    return true;
}

}  // namespace

void CutSceneUltimateSkill::Awake() {
    BaseControlSkill::Awake();
    const GlobalInfo* info = GlobalInfo::I();
    lenghtListColorcutSceneUltimate = info ? static_cast<int>(info->listColorCutSceneUltimate.size()) : 0;
}

void CutSceneUltimateSkill::OnCloned(const engine::CloneMap& map) {
    BaseControlSkill::OnCloned(map);
    playableDirector.Remap(map);
    containP2.Remap(map);
    tranformDefaultP2.Remap(map);
    animatorControlP2.Remap(map);
    transformP1.Remap(map);
    audioSources.Remap(map);
    characterP2.Remap(map);
    avatarP2.root.Remap(map);
}

void CutSceneUltimateSkill::PreCreated(BaseCharacter* newOwner) {
    BaseControlSkill::PreCreated(newOwner);
    // Read before SetUpCharacters, which may destroy this slot; the copy is placed from the saved
    // position afterwards.
    if (const engine::Transform* slot = tranformDefaultP2.get()) {
        positionP2SkillDefault = slot->localPosition;
        scaleP2Default = slot->localScale;
    }
    // Muted while it is being readied, because the object stays active for a frame. StartSkill
    // sets the real volume.
    SetAudio(0.f);
    SetUpCharacters();
    StartCoroutine(HideAfterAFrame());
}

// Gives the cinematic the current opponent and the caster's skin. With hasSetP2 the placeholder is
// replaced by a copy of the opponent's model; otherwise the object under the timeline's animator
// serves as the victim.
void CutSceneUltimateSkill::SetUpCharacters() {
    BaseCharacter* caster = owner.get();
    BaseCharacter* victim = enemy.get();
    BattleManager* bm = BattleManager::I();
    if (hasSetP2) {
        if (engine::GameObject* old = characterP2.get()) engine::DestroyImmediate(old);
        if (engine::Transform* slot = tranformDefaultP2.get()) engine::DestroyImmediate(slot->gameObject());
        const engine::GameObject* model = nullptr;
        // The model copied is the one on the other side: a player caster gets the enemy's model,
        // an enemy caster the player's.
        if (bm && caster) model = caster->IsPlayer() ? bm->enemyObject.get() : bm->playerObject.get();
        if (model && containP2) {
            engine::GameObject* copy = engine::Instantiate(model, containP2->gameObject());
            copy->transform()->localPosition = positionP2SkillDefault;
            if (hasCustomScaleEnemy) {
                const bool big = victim && victim->fighterInfo && victim->fighterInfo->isBigCharacter;
                copy->transform()->localScale = engine::Vector3(big ? customScaleCharacterBig : customScaleCharacterSmall);
            }
            // The avatar is taken before the copy's own animator is destroyed. The timeline's
            // animator then receives it and drives the copy's bones without a second animator
            // competing.
            if (engine::Animator* own = copy->GetComponentInChildren<engine::Animator>(true)) {
                avatarP2 = own->GetAvatar();
                engine::DestroyImmediate(own);
            }
            if (engine::Animator* timelineAnimator = animatorControlP2.get()) timelineAnimator->avatar = avatarP2;
            characterP2 = copy;
        } else {
            engine::Debug::LogWarning("CutSceneUltimateSkill '" + gameObject()->name + "': no opponent model to copy");
        }
    } else if (engine::Animator* timelineAnimator = animatorControlP2.get()) {
        characterP2 = timelineAnimator->gameObject();
    }
    // The caster's model in the cinematic wears the caster's skin.
    if (caster && transformP1) {
        const bool player = caster->IsPlayer();
        const std::vector<int>& ids = player ? GameManager::P1FighterID : GameManager::P2FighterID;
        const int skin = player ? GameManager::IndexSkinMerge : GameManager::IndexSkinP2;
        const ConfigFighter* table = ConfigDataManager::configFighter;
        const ConfigFighterRecord* record = (table && !ids.empty()) ? table->GetRecord(ids[0]) : nullptr;
        // Bosses keep their look, and an index outside the skin list changes nothing.
        if (record && !record->isBoss && skin >= 0 && static_cast<size_t>(skin) < record->skinItems.size())
            record->skinItems[static_cast<size_t>(skin)].ChangeSkin(transformP1.get());
    }
    // Comes last, so the timeline's outputs are bound to the replaced model and avatar rather than
    // the earlier ones.
    if (engine::PlayableDirector* director = playableDirector.get()) director->RebindPlayableGraphOutputs();
}

// Waits one frame before switching off, so the new object gets a frame of being active first.
engine::Routine CutSceneUltimateSkill::HideAfterAFrame() {
    co_await engine::NextFrame{};
    gameObject()->SetActive(false);
}

void CutSceneUltimateSkill::SetAudio(float volume) {
    if (engine::AudioSource* a = audioSources.get()) a->set_volume(volume);
}

void CutSceneUltimateSkill::OnEnable() {
    BaseControlSkill::OnEnable();
    if (AudioManager* audio = AudioManager::I())
        volumeSubscription_ = audio->SetVolumeSound.Add(this, [this](float v) { SetAudio(v); });
}

void CutSceneUltimateSkill::OnDisable() {
    BaseControlSkill::OnDisable();
    StopAllCoroutines();
    // The object is also disabled after preloading, when it never touched the camera. The flag
    // limits the release to a cinematic that really started.
    if (cinematicStarted_)
        if (BattleCamera* cam = BattleCamera::I()) cam->pauseUpdateCamera = false;
    cinematicStarted_ = false;
    startSetHit = false;
    // Pairs with the subscription made in OnEnable, so repeated use of the same object does not
    // pile up volume handlers.
    if (AudioManager* audio = AudioManager::I()) audio->SetVolumeSound.Remove(volumeSubscription_);
    volumeSubscription_ = 0;
}

void CutSceneUltimateSkill::StartSkill(BaseCharacter* newOwner) {
    BaseControlSkill::StartSkill(newOwner);
    isFinishSkill = false;
    BaseCharacter* caster = owner.get();
    BaseCharacter* victim = enemy.get();
    // Checked before anyone is paused or moved, so a failed start hands the ultimate back and
    // leaves no fighter frozen.
    if (!caster || !victim) {
        engine::Debug::LogError("CutSceneUltimateSkill '" + gameObject()->name + "': started without both fighters");
        HandBackUltimate();
        gameObject()->SetActive(false);
        return;
    }
    caster->SetIsPause(true);
    victim->SetIsPause(true);
    nameHipsPlayer = caster->GetNameHips();
    nameHipsEnemy = victim->GetNameHips();
    indexHit = 0;
    lenghtListTimeHit = static_cast<int>(listDameInfor.size());
    engine::PlayableDirector* director = playableDirector.get();
    durationCutScene = director ? static_cast<float>(director->duration()) : 0.f;
    if (director) {
        // A caster facing left mirrors the whole timeline through a negative x scale, so one
        // cinematic serves both directions.
        director->transform()->localScale = caster->isFacingRight ? engine::Vector3(1.f, 1.f, 1.f)
                                                                   : engine::Vector3(-1.f, 1.f, 1.f);
        // Holding the last frame keeps the models in their final pose, which PlaceAtFinish reads
        // to position the fighters.
        director->extrapolationMode = engine::DirectorWrapMode::Hold;
    }
    const GameData* data = GameData::I();
    SetAudio(data && data->GetSoundStatus() ? 1.f : 0.f);
    // The cinematic's own grey filter follows the map's rule for ultimates.
    const GameManager* gm = GameManager::Live();
    const bool grey = gm && gm->GetCurrentConfigMapItem().hasGreyWhenUseUltimate;
    greyScaleOn = grey;
    greyScaleStrength = grey ? 0.6f : 0.f;
    if (AudioHandle* steps = victim->audioHandle.get()) {
        steps->StopSound(SoundIndex::WALK);
        steps->StopSound(SoundIndex::RUN);
    }
    ApplyColours();
    if (director) director->Play();
    if (BattleCamera* cam = BattleCamera::I()) {
        cam->HideCutScene_BG();
        cam->pauseUpdateCamera = true;
    }
    cinematicStarted_ = true;
    hasSetCharacter = true;
    // Both fighters are switched off and their places recorded before parking. Recording after the
    // move would lose the spots that PlaceAtFinish and ForcesHideSkill fall back on.
    caster->gameObject()->SetActive(false);
    victim->gameObject()->SetActive(false);
    positionP1 = caster->transform()->localPosition;
    positionP2 = victim->transform()->localPosition;
    caster->transform()->localPosition = {-kParkX, positionP1.y, positionP1.z};
    victim->transform()->localPosition = {kParkX, positionP2.y, positionP2.z};
    startSetHit = true;
    timeRun = 0.f;
    StartCoroutine(FinishSkill());
}

// Picks the colours for this run: the fixed set, or a random listed one when the remote feature is
// on and the list is not empty. The map takes them only temporarily; FinishSkill restores its own.
void CutSceneUltimateSkill::ApplyColours() {
    ColourSet set = FixedSet();
    const GlobalInfo* info = GlobalInfo::I();
    const GameRemoteConfig* remote = GameRemoteConfigSingleton::I();
    if (remote && remote->UseFeatureNew() && info) {
        const auto& sets = info->listColorCutSceneUltimate;
        if (!sets.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(sets.size()));
            if (!ReadSet(sets[static_cast<size_t>(i)], set)) {
                engine::Debug::LogWarning("CutSceneUltimateSkill: colour set " + std::to_string(i) +
                                          " cannot be read; the fixed set is used");
                // Falls back to the whole fixed set, so the three colours always belong together.
                set = FixedSet();
            }
        }
    }
    appliedColours = {set.background, set.fog, set.camera};
    if (MapInfo* map = CurrentMap()) map->ChangeToTempColor(set.background, set.fog, set.camera);
}

// Walks the hit list in order against its own clock, with at most one hit per update. Two entries
// both at 0.5 seconds therefore land on consecutive updates, and an entry listed after a later one
// waits for it.
void CutSceneUltimateSkill::Update() {
    if (!startSetHit) return;
    timeRun += engine::Time::deltaTime();
    if (indexHit < lenghtListTimeHit && static_cast<size_t>(indexHit) < listDameInfor.size()) {
        const DameCutSceneInfor& next = listDameInfor[static_cast<size_t>(indexHit)];
        if (timeRun >= next.timeSetHit) {
            ++indexHit;
            if (BaseCharacter* victim = enemy.get()) victim->SetGetDameOnCutScene(next.typeHit);
        }
    } else {
        // Reached on the update after the last hit, or on the first one if the list is empty, and
        // ends the checks until the next start.
        startSetHit = false;
    }
}

// Sees the cinematic through from start to hand-back. The fighters stay off for two frames, come
// back at their parking spots, and are placed in the arena once the timeline ends.
engine::Routine CutSceneUltimateSkill::FinishSkill() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    BaseCharacter* caster = owner.get();
    BaseCharacter* victim = enemy.get();
    if (caster && victim) {
        caster->transform()->localPosition = {-kParkX, positionP1.y, positionP1.z};
        victim->transform()->localPosition = {kParkX, positionP2.y, positionP2.z};
        caster->gameObject()->SetActive(true);
        victim->gameObject()->SetActive(true);
        // The poses are set while both are parked: the caster will reappear idling and the victim
        // lying down.
        if (const CharacterInfo* info = caster->animInfo.get()) caster->PlayAnimation(info->idleAnim, true, true);
        if (const CharacterInfo* info = victim->animInfo.get()) victim->PlayAnimation(info->DeadAnim, false, true);
    }
    while (true) {
        // Fetched anew each frame, so a director that disappears ends the wait. The time test ends
        // it too, even if a director holding its last frame still reports that it is playing.
        engine::PlayableDirector* director = playableDirector.get();
        if (!director || director->state() != engine::PlayState::Playing || !(director->time() < director->duration()))
            break;
        co_await engine::NextFrame{};
    }
    // Set before anything is moved, so a forced hide from here on no longer puts the fighters back
    // at their old places.
    isFinishSkill = true;
    PlaceAtFinish();
    BattleCamera* cam = BattleCamera::I();
    // The references are read again because either fighter may have gone during the wait.
    caster = owner.get();
    victim = enemy.get();
    if (cam && caster && victim) cam->UpdatePositionCameraByPosition(caster->transform()->position(), victim->transform()->position());
    // The bones have been read by now, so the cinematic can go. Disabling also runs OnDisable,
    // which stops this object's coroutines, so no further wait may follow below.
    gameObject()->SetActive(false);
    if (cam) {
        cam->UpdateCameraDontMove();
        cam->pauseUpdateCamera = false;
    }
    if (MapInfo* map = CurrentMap()) map->RestoreToMapColor();
    // The opponent's AI control being set is taken as the sign that the player cast the ultimate.
    // In that case the AI's running task is stopped after the hand-back.
    const bool casterIsPlayer = static_cast<bool>(aIOpponentControl);
    if (BattleManager* bm = BattleManager::I()) bm->ActionAfterCutSceneUltimate(casterIsPlayer);
    if (casterIsPlayer)
        if (NpcControl* npc = aIOpponentControl.get())
            if (AIControl* ai = npc->GetAIControl()) ai->ForceStopTask();
}

// Moves each real fighter to the x of its model's hips, keeping a recorded position as fallback.
// It must run while the cinematic's models are still in their final pose.
void CutSceneUltimateSkill::PlaceAtFinish() {
    BaseCharacter* caster = owner.get();
    BaseCharacter* victim = enemy.get();
    if (!caster || !victim) return;
    engine::Transform* ct = caster->transform();
    engine::Transform* vt = victim->transform();
    // A model without the bone leaves its fighter where the cinematic found it.
    const engine::GameObject* casterHips = transformP1 ? transformP1->gameObject()->FindDeep(nameHipsPlayer) : nullptr;
    if (casterHips && !nameHipsPlayer.empty()) {
        const engine::Vector3 p = ct->position();
        ct->set_position({casterHips->transform()->position().x, p.y, p.z});
    } else {
        ct->localPosition = positionP1;
    }
    const engine::GameObject* enemyHips = characterP2 && !nameHipsEnemy.empty() ? characterP2->FindDeep(nameHipsEnemy) : nullptr;
    if (enemyHips) {
        const engine::Vector3 p = vt->position();
        // The offset is signed by the caster's facing. With hips at 3 and an offset of 0.5, the
        // victim lands at 2.5 if the caster faces right and at 3.5 if it faces left.
        const float x = enemyHips->transform()->position().x + (caster->isFacingRight ? -offsetXWhenFinish : offsetXWhenFinish);
        vt->set_position({x, p.y, p.z});
    } else {
        vt->localPosition = positionP2;
    }
    // The tutorial overrides the result with fixed places, caster at -1 and victim at 1, whatever
    // the cinematic did.
    if (GlobalInfo::IsInTutorialBattle) {
        ct->set_position({-1.f, ct->position().y, ct->position().z});
        vt->set_position({1.f, vt->position().y, vt->position().z});
    }
    // Applied after every branch above: both fighters end on the ground line at depth zero, and
    // only x carries over from the cinematic.
    const float ground = BattleManager::I() ? BattleManager::I()->positionYGround : 0.f;
    ct->set_position({ct->position().x, ground, 0.f});
    vt->set_position({vt->position().x, ground, 0.f});
}

// Puts both fighters back where StartSkill found them and shows them again. It does nothing before
// a start has parked them or once the normal finish has begun; hiding the skill object is left to
// the caller.
void CutSceneUltimateSkill::ForcesHideSkill() {
    if (isFinishSkill || !hasSetCharacter) return;
    BaseCharacter* caster = owner.get();
    BaseCharacter* victim = enemy.get();
    if (caster) {
        caster->transform()->localPosition = positionP1;
        caster->gameObject()->SetActive(true);
    }
    if (victim) {
        victim->transform()->localPosition = positionP2;
        victim->gameObject()->SetActive(true);
    }
}
