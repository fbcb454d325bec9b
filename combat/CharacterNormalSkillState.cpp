/*
 * Runs a paid special move from a data record: the clips advance on one timer, while effects and
 * projectiles spawn on another that counts from the move's start. Prepare sizes the spawn flags
 * and caches the clip lengths for the record in use, so it has to run before the per-frame update
 * indexes them. Entering pays the energy, picks the record and clears the flags; the state then
 * returns to idle once the last projectile time has passed and the last clip is done.
 */
#include "combat/CharacterNormalSkillState.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>

// Keeps a pointer to the record without copying it, so the record must outlive its use here. A
// null move leaves empty lists, and the update then only counts time.
void CharacterNormalSkillState::Prepare(const SpecialAtkData* move) {
    stateData = move;
    isSpawnEffect.assign(move ? move->fx.size() : 0, 0);
    isSpawnProjectile.assign(move ? move->projectiles.size() : 0, 0);
    maxSpawnTime = -1.f;
    durationAnims.clear();
    if (!move) return;
    // One entry per projectile at most: the spawns of a steady frame never grow it.
    listBulletHasSpawn.reserve(move->projectiles.size());
    // Only projectile times hold the move open, not effect times. Projectiles at 0.2 and 0.7 give
    // 0.7; with none the value stays -1, which any running time exceeds.
    for (const ProjectileData& p : move->projectiles) maxSpawnTime = std::max(maxSpawnTime, p.timeCreate);
    const KivFramework::KivBaseAnimator* a = _parent->Animator.get();
    for (const std::string& name : move->animeName) durationAnims.push_back(a ? a->GetAnimDuration(name) : 0.f);
}

void CharacterNormalSkillState::LoadData() {
    if (AudioHandle* audio = _parent->audioHandle.get()) audio->PlaySound(SoundIndex::RELOAD_SKILL);
    const CharacterInfo* info = _parent->animInfo.get();
    Prepare(info ? &info->normalMoveData : nullptr);
}

// Only tests the cost; EnterState subtracts it, so this check has to come first to keep the energy
// from going below zero.
bool CharacterNormalSkillState::CanEnterState() {
    const BaseCharacter& f = *_parent;
    const CharacterPower* power = f.powerInfo.get();
    const FighterPhysicController* ph = f.physicHandler.get();
    return power && ph && ph->IsGrounded && f.MP() >= static_cast<float>(power->NormalMoveCost);
}

const SpecialAtkData* CharacterNormalSkillState::ChooseMove() const {
    const BaseCharacter& f = *_parent;
    const CharacterInfo* info = f.animInfo.get();
    if (!info) return nullptr;
    const CustomNormalSkillBoss* extra = f.customNormalSkillBoss.get();
    if (f.IsBoss() && extra && !extra->listNormalSkillAdded.empty()) {
        // The draw starts at -1, which stands for the fighter's own move. With two extra moves the
        // values are -1, 0 and 1; the indexing relies on the upper bound being excluded.
        const int pick = engine::Random::Range(-1, static_cast<int>(extra->listNormalSkillAdded.size()));
        if (pick >= 0) return &extra->listNormalSkillAdded[static_cast<size_t>(pick)];
    }
    return &info->normalMoveData;
}

void CharacterNormalSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::START_SKILL);
    if (const CharacterPower* power = f.powerInfo.get()) f.SetMP(f.MP() - static_cast<float>(power->NormalMoveCost));
    f.UpdateFacingEnemy();
    const SpecialAtkData* move = ChooseMove();
    // The lists are rebuilt only when the pick differs from the prepared move. A repeated move
    // keeps its sizes, so the flags are cleared separately below.
    if (move != stateData) Prepare(move);
    cachePhase = 0;
    _runAnimTime = 0.f;
    if (stateData && !stateData->animeName.empty()) f.PlayAnimation(stateData->animeName.front(), false, true);
    std::fill(isSpawnEffect.begin(), isSpawnEffect.end(), 0);
    std::fill(isSpawnProjectile.begin(), isSpawnProjectile.end(), 0);
    listBulletHasSpawn.clear();
    _runStateTime = 0.f;
}

void CharacterNormalSkillState::ExcuseState() {
    BaseCharacter& f = *_parent;
    const float dt = engine::Time::deltaTime();
    _runStateTime += dt;
    if (!stateData) return;
    BaseCharacter* op = f.opponent();
    for (size_t i = 0; i < stateData->fx.size(); ++i) {
        // The flag makes each entry spawn once, and a long frame still spawns everything that has
        // come due.
        if (isSpawnEffect[i] || stateData->fx[i].timeCreate > _runStateTime) continue;
        isSpawnEffect[i] = 1;
        BaseCharacter* on = stateData->isSpawnEffectInP2 && op ? op : &f;
        if (BaseEffect* fx = on->SpawnFX(stateData->fx[i])) fx->StartEffect(&f);
    }
    for (size_t i = 0; i < stateData->projectiles.size(); ++i) {
        if (isSpawnProjectile[i] || stateData->projectiles[i].timeCreate > _runStateTime) continue;
        isSpawnProjectile[i] = 1;
        BaseCharacter* on = stateData->isSpawnBulletInP2 && op ? op : &f;
        if (BaseSkill* skill = on->SpawnProjectile(stateData->projectiles[i])) {
            skill->StartSkill(&f);
            listBulletHasSpawn.emplace_back(skill);
        }
    }
    _runAnimTime += dt;
    const size_t phase = static_cast<size_t>(cachePhase);
    // Clips of 0.5 and 0.8 seconds switch once the clip timer reaches 0.5, and the timer restarts
    // from zero. A returning projectile holds the current clip.
    if (phase + 1 < durationAnims.size() && _runAnimTime >= durationAnims[phase] && !f.isBulletReturn) {
        ++cachePhase;
        _runAnimTime = 0.f;
        f.PlayAnimation(stateData->animeName[phase + 1], false, false);
    }
}

bool CharacterNormalSkillState::OnLastAnimation() const {
    // Adding one on the left avoids subtracting from an unsigned size: an empty list gives 1 >= 0,
    // so it counts as being on the last clip.
    return static_cast<size_t>(cachePhase) + 1 >= durationAnims.size();
}

void CharacterNormalSkillState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (_runStateTime <= maxSpawnTime || f.isBulletReturn) return;
    // Only the move's last clip ends it: an earlier one that has just run out is followed by the next.
    if (!OnLastAnimation()) return;
    if (!f.Animator || f.Animator->normalizedTime() >= 1.f) f.ChangeState(f.idleState.get());
}

void CharacterNormalSkillState::ExitState() {
    if (AudioHandle* audio = _parent->audioHandle.get()) audio->PlaySound(SoundIndex::END_SKILL);
}
