/*
 * Runs authored steps on the owner, one at a time. StartSkill works out each step's real length,
 * lays out the per-item flags and arms the first step through SetDataNextAnim. Update then calls
 * StepFrame, which advances the step, walks, spawns effects, tests boxes, spawns projectiles and
 * last checks whether the run must break off. Boxes, projectiles and effects each have a cursor
 * into the current step's list and a switch that says the list is done. GoToNextAnim and
 * ReloadSkill belong to the subclasses and may end the run in mid-frame, so the current step is
 * checked again after calls that can reach them.
 */
#include "combat/StepSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "combat/PoolManager.h"
#include "combat/SkillHooks.h"
#include "engine/core/Time.h"
#include "state/GlobalInfo.h"

#include <cmath>

// Returns a pointer into the shared step, or nullptr once the cursor has passed the last entry.
// Callers take that nullptr as the sign that the list is done.
template <typename Base>
const CombatValue* StepSkill<Base>::curCombatValue() const {
    const AnimInfo* a = curAnimInfo();
    return a && validIndex(curCombatIndex, a->listCombatValue.size()) ? &a->listCombatValue[curCombatIndex] : nullptr;
}

template <typename Base>
const ProjectileValue* StepSkill<Base>::curProjectileValue() const {
    const AnimInfo* a = curAnimInfo();
    return a && validIndex(curBulletIndex, a->listProjectitleValue.size()) ? &a->listProjectitleValue[curBulletIndex]
                                                                           : nullptr;
}

template <typename Base>
const EffectValue* StepSkill<Base>::curEffectValue() const {
    const AnimInfo* a = curAnimInfo();
    return a && validIndex(curEffectIndex, a->listEffectValue.size()) ? &a->listEffectValue[curEffectIndex] : nullptr;
}

template <typename Base>
float StepSkill<Base>::AnimDuration(int step) const {
    return validIndex(step, play_.size()) ? play_[step].animDuration : 0.f;
}

template <typename Base>
bool StepSkill<Base>::IsAnimFinish(int step) const {
    return validIndex(step, play_.size()) && play_[step].animFinish;
}

template <typename Base>
void StepSkill<Base>::FinishCurrentStep() {
    if (curAnimInfo() && validIndex(curStep_, play_.size())) play_[curStep_].animFinish = true;
}

// Flags of all steps lie in one flat list, and each step's part holds boxes, projectiles and
// effects in that order. With firstFlag 4, 2 boxes and 3 projectiles, box 1 is slot 5, projectile
// 0 is slot 6 and effect 0 is slot 9. The order must match the count StartSkill adds up for each
// step.
template <typename Base>
long StepSkill<Base>::FlagSlot(int step, Item kind, int index) const {
    if (!validIndex(step, play_.size()) || !validIndex(step, mListAnimInfo.size())) return -1;
    const AnimInfo& a = mListAnimInfo[step];
    size_t at = play_[step].firstFlag, count = a.listCombatValue.size();
    if (kind != Item::Box) {
        at += count;
        count = a.listProjectitleValue.size();
    }
    if (kind == Item::Effect) {
        at += count;
        count = a.listEffectValue.size();
    }
    if (!validIndex(index, count) || at + index >= flags_.size()) return -1;
    return static_cast<long>(at + index);
}

template <typename Base>
void StepSkill<Base>::OnCloned(const engine::CloneMap& map) {
    Base::OnCloned(map);
    // Points the copy at its own collider; HitTest would otherwise resize and query the one it was
    // cloned from.
    boxCollider2D.Remap(map);
}

// Adds up the stretches of the clip, each divided by its play speed. A 2 s clip with speed 2 from
// 0.25 to 0.75 takes 0.5 + 0.5 + 0.5 = 1.5 s. Windows must be in time order; where two overlap,
// the later one counts only from the end of the earlier. A speed of zero or less counts as 1, the
// same as in WindowSpeed, so that the two agree.
template <typename Base>
float StepSkill<Base>::StepDuration(const AnimInfo& step, float length) {
    if (step.boostSpeedAnimInfo.empty()) return length;
    // Outside the windows, the gaps between them included, the clip plays at speed 1.
    float total = 0.f, at = 0.f;
    for (const auto& w : step.boostSpeedAnimInfo) {
        const float speed = w.animSpeed > 0.f ? w.animSpeed : 1.f;
        const float begin = std::max(w.beginNormalizedTime, at);
        const float end = std::max(w.endNormalizedTime, begin);
        total += (begin - at) * length + (end - begin) * length / speed;
        at = end;
    }
    return total + std::max(1.f - at, 0.f) * length;
}

template <typename Base>
float StepSkill<Base>::WindowSpeed(const AnimInfo& step, float t) {
    // Both ends belong to the window and the first match wins, so at a border shared by two
    // windows the earlier one sets the speed.
    for (const auto& w : step.boostSpeedAnimInfo)
        if (t >= w.beginNormalizedTime && t <= w.endNormalizedTime) return w.animSpeed > 0.f ? w.animSpeed : 1.f;
    return 1.f;
}

template <typename Base>
void StepSkill<Base>::StartSkill(BaseCharacter* newOwner) {
    Base::StartSkill(newOwner);
    _countAnimTime = 0.f;
    _countBulletTime = 0.f;
    // With no current step Update does nothing, which is how the skill stays idle when there is no
    // owner or the step list is empty.
    curStep_ = -1;
    curAnimIndex = 0;
    if (!newOwner) return;
    engine::Transform* t = this->transform();
    t->SetParent(newOwner->transform(), false);
    t->localPosition = engine::Vector3(0.f);
    if (const engine::Transform* body = newOwner->bodyTrans.get()) t->localScale = body->localScale;
    const engine::Vector2 d = newOwner->GetAtkDirection(false);
    direction = engine::Vector3(d.x, d.y, 0.f);
    const KivFramework::KivBaseAnimator* anim = newOwner->Animator.get();
    // The pooled lists keep their room between runs of a pooled skill.
    play_.resize(mListAnimInfo.size());
    size_t flags = 0;
    for (size_t i = 0; i < mListAnimInfo.size(); ++i) {
        const AnimInfo& step = mListAnimInfo[i];
        // Without an animator the length is 0, so a step that does not loop is over on its first
        // frame.
        const float len = anim ? anim->GetAnimDuration(step.nameAnim) : 0.f;
        // The running total is stored before this step's items are added, so it is the index of
        // the step's first flag.
        play_[i] = StepPlay{StepDuration(step, std::max(len, 0.f)), false, static_cast<uint32_t>(flags)};
        flags += step.listCombatValue.size() + step.listProjectitleValue.size() + step.listEffectValue.size();
    }
    // Clears the landed and spawned marks of an earlier run along with the resize.
    flags_.assign(flags, 0);
    if (!mListAnimInfo.empty()) {
        isAllAnimFinish = false;
        curStep_ = 0;
        SetDataNextAnim();
    }
}

// Arms the step that curStep_ points to: resets the cursors its type uses, then starts the
// animation, push and walk. Call it after curStep_ has changed. A type that uses no boxes or
// projectiles leaves those switches as they were, since StepFrame does not read them for it.
template <typename Base>
void StepSkill<Base>::SetDataNextAnim() {
    const AnimInfo* a = curAnimInfo();
    if (!a) return;
    curCombatType = a->combatType;
    // FlyToEnemy has boxes and projectiles only on an ultimate, and either list may be empty. A
    // switch left open from an earlier step closes itself when Combat or SpawnProjectiles finds no
    // entry.
    const bool fly = curCombatType == CombatTypeSkill::FlyToEnemy && IsUltimate();
    if (curCombatType == CombatTypeSkill::Combat || curCombatType == CombatTypeSkill::Combat_SpawnProjectile ||
        (fly && !a->listCombatValue.empty())) {
        curCombatIndex = 0;
        isCheckHitAll = false;
    }
    if (curCombatType == CombatTypeSkill::SpawnProjectile || curCombatType == CombatTypeSkill::Combat_SpawnProjectile ||
        (fly && !a->listProjectitleValue.empty())) {
        curBulletIndex = 0;
        isSpawnAllBullets = false;
    }
    curEffectIndex = 0;
    isSpawnAllEffects = false;
    // A walk has no fixed length, so its clip loops and Playing does not end it by time; reaching
    // the opponent does, or a forced end time.
    isAnimLoop = curCombatType == CombatTypeSkill::MoveToEnemy;
    BaseCharacter* o = this->owner.get();
    if (!o) return;
    o->PlayAnimation(a->nameAnim, isAnimLoop, false);
    if (FighterPhysicController* ph = o->physicHandler.get())
        ph->SetForce(engine::Vector2(direction.x, direction.y), a->forceInfo.Clone(), true);
    curMoveSpeed = a->moveSpeed;
    isMoving = a->moveSpeed > 0.f;
}

template <typename Base>
float StepSkill<Base>::OwnerNormalizedTime() const {
    const BaseCharacter* o = this->owner.get();
    const KivFramework::KivBaseAnimator* a = o ? o->Animator.get() : nullptr;
    return a ? a->normalizedTime() : 0.f;
}

template <typename Base>
void StepSkill<Base>::SetOwnerPlaySpeed(float speed) const {
    const BaseCharacter* o = this->owner.get();
    if (KivFramework::KivBaseAnimator* a = o ? o->Animator.get() : nullptr) a->set_playSpeed(speed);
}

// Compares x only, on the side the owner faces. With distanceNearby 1 and the opponent at 5, an
// owner facing right is near from 4 onwards, also after passing the opponent. Without an opponent
// or a body the answer is false, so a walk does not end here.
template <typename Base>
bool StepSkill<Base>::OwnerNextToOpponent() const {
    const BaseCharacter* o = this->owner.get();
    const BaseCharacter* op = o ? o->opponent() : nullptr;
    if (!o || !op || !o->bodyTrans || !op->bodyTrans) return false;
    const float ox = o->bodyTrans->position().x, px = op->bodyTrans->position().x;
    return o->isFacingRight ? ox >= px - distanceNearby : ox <= px + distanceNearby;
}

template <typename Base>
void StepSkill<Base>::Update() {
    if (!this->IsStarted || !curAnimInfo()) return;
    StepFrame(engine::Time::deltaTime());
}

template <typename Base>
void StepSkill<Base>::StepFrame(float dt) {
    // Once all animations are finished the step clock stands still, but the rest of the frame goes
    // on, so open boxes and projectiles are still handled.
    if (!isAllAnimFinish && !Playing(dt)) return;
    if (!this->IsStarted || !curAnimInfo()) return;
    if (isMoving) {
        Moving(dt);
        if (!this->IsStarted || !curAnimInfo()) return;
    }
    if (!isSpawnAllEffects) Effects();
    switch (curCombatType) {
        case CombatTypeSkill::Combat:
            if (!isCheckHitAll) Combat();
            break;
        case CombatTypeSkill::SpawnProjectile:
            if (!isSpawnAllBullets) SpawnProjectiles(dt);
            break;
        case CombatTypeSkill::Combat_SpawnProjectile:
            if (!isCheckHitAll) Combat();
            // Combat can reload the skill on a miss, so the run is checked again before
            // projectiles are spawned.
            if (this->IsStarted && curAnimInfo() && !isSpawnAllBullets) SpawnProjectiles(dt);
            break;
        case CombatTypeSkill::FlyToEnemy:
            if (!IsUltimate()) break;
            if (!isCheckHitAll) Combat();
            if (this->IsStarted && curAnimInfo() && !isSpawnAllBullets) SpawnProjectiles(dt);
            break;
        default:
            break;
    }
    if (this->IsStarted && curAnimInfo()) EndCheck();
}

template <typename Base>
bool StepSkill<Base>::Playing(float dt) {
    _countAnimTime += dt;
    const AnimInfo* a = curAnimInfo();
    const float t = OwnerNormalizedTime();
    // The step ends on whichever comes first, its computed real time or the end of the owner's
    // clip.
    if (!isAnimLoop && (_countAnimTime >= AnimDuration(curStep_) || t >= 1.f)) {
        GoToNextAnim();
    } else {
        SetOwnerPlaySpeed(WindowSpeed(*a, t));
        // Zero means no forced end. A value of 0.6 cuts the step at 60% of the clip, and this also
        // works on a looping walk.
        if (a->normalizedTimeForceEndAnim != 0.f && t >= a->normalizedTimeForceEndAnim) GoToNextAnim();
    }
    return this->IsStarted && curAnimInfo();
}

template <typename Base>
void StepSkill<Base>::Moving(float dt) {
    BaseCharacter* o = this->owner.get();
    if (!o) return;
    if (FighterPhysicController* ph = o->physicHandler.get())
        ph->Move(engine::Vector2(direction.x * curMoveSpeed * dt, 0.f));
    if (OwnerNextToOpponent()) {
        // Cleared before the step changes, because SetDataNextAnim may switch walking on again for
        // the next step.
        isMoving = false;
        GoToNextAnim();
    }
}

// Spawns at most one effect a frame, timed on the step clock. An effect meant for a missing
// opponent is not shown but is still marked and passed, so it cannot hold up the ones after it.
template <typename Base>
void StepSkill<Base>::Effects() {
    const EffectValue* e = curEffectValue();
    if (!e) {
        isSpawnAllEffects = true;
        return;
    }
    if (_countAnimTime < e->duration) return;
    const int step = curStep_, index = curEffectIndex;
    BaseCharacter* o = this->owner.get();
    const BaseCharacter* at = e->isSpawnInNPC && o ? o->opponent() : o;
    if (o && at) GlobalInfo::SpawnEffect(o, at->transform()->position(), *e);
    SetFlag(step, Item::Effect, index);
    ++curEffectIndex;
}

template <typename Base>
void StepSkill<Base>::NextBox() {
    ++curCombatIndex;
    if (!curCombatValue()) isCheckHitAll = true;
}

// Handles the current box only. Inside its window, both ends included, the collider takes the
// box's shape and is queried every frame until it lands. After the window an unlanded box is
// marked and skipped, unless the subclass keeps it; then the cursor stays on it and later boxes
// are not reached.
template <typename Base>
void StepSkill<Base>::Combat() {
    const CombatValue* c = curCombatValue();
    if (!c) {
        isCheckHitAll = true;
        return;
    }
    if (_countAnimTime >= c->beginTime && _countAnimTime <= c->endTime) {
        // The shape must be set before HitTest, which reads the collider's bounds.
        if (engine::BoxCollider2D* box = boxCollider2D.get()) {
            box->offset = c->offsetBox;
            box->size = c->sizeBox;
        }
        useCustomHit = c->useCustomHit;
        const BaseCharacter* o = this->owner.get();
        // Custom hit data is a pointer into the shared step, not a copy, so it depends on the step
        // list staying in place.
        currentHitData = useCustomHit ? &c->customHitData : (o ? o->GetHitInfoData(c->hitIndexName) : nullptr);
        if (!IsCheckHit(curStep_, curCombatIndex)) HitTest(curStep_, curCombatIndex);
    } else if (_countAnimTime > c->endTime && !KeepsUnlandedBox()) {
        SetFlag(curStep_, Item::Box, curCombatIndex);
        NextBox();
    }
}

template <typename Base>
void StepSkill<Base>::HitTest(int step, int index) {
    engine::BoxCollider2D* col = boxCollider2D.get();
    BaseCharacter* o = this->owner.get();
    if (!col || !o || !validIndex(step, mListAnimInfo.size())) return;
    const auto& boxes = mListAnimInfo[step].listCombatValue;
    if (!validIndex(index, boxes.size())) return;
    const CombatValue& box = boxes[index];
    const engine::Bounds2D b = col->bounds();
    const float angle = o->bodyTrans ? o->bodyTrans->eulerAngles().z : 0.f;
    const int n = this->QueryHits(b.center, b.size(), angle, hits_);
    if (n == 0) {
        // For a box with isHitEvent, the first query that finds nothing reloads the skill, without
        // waiting for the window to close.
        if (box.isHitEvent) ReloadSkill();
        return;
    }
    for (const auto& h : hits_) {
        // Results without a fighter neither land the box nor count as a miss, so the query is
        // repeated next frame while the window is open.
        if (!h.fighter) continue;
        SkillHooks::Hit hit;
        hit.attacker = o;
        hit.victim = h.fighter;
        hit.point = h.point;
        hit.direction = direction;
        hit.hitData = currentHitData;
        hit.blockable = Blockable();
        if (useCustomHit) {
            hit.custom = true;
            hit.nameAnimOpponent = box.nameAnimOpponent;
            hit.isAnimLoop = box.isAnimLoop;
            const KivFramework::KivBaseAnimator* a = o->Animator.get();
            // An unknown clip adds nothing, so the length is then plusAnimDuration alone; a 0.5 s
            // clip with 0.2 extra gives 0.7 s.
            hit.animLength = (a ? std::max(a->GetAnimDuration(box.nameAnimOpponent), 0.f) : 0.f) + box.plusAnimDuration;
            hit.sound = box.customSound;
        }
        SkillHooks::ReportHit(hit);
        SetFlag(step, Item::Box, index);
        NextBox();
        // One landed box per query: later boxes wait for their own windows.
        break;
    }
}

template <typename Base>
void StepSkill<Base>::SpawnProjectiles(float dt) {
    const ProjectileValue* p = curProjectileValue();
    if (!p) {
        isSpawnAllBullets = true;
        return;
    }
    // This clock runs only while projectiles are left, and a spawn does not reset it. Durations of
    // 0.2 and 0.5 therefore mean 0.2 s and 0.5 s on the same clock, not 0.7 s for the second. At
    // most one projectile goes out per frame.
    _countBulletTime += dt;
    if (_countBulletTime < p->duration) return;
    const int step = curStep_, index = curBulletIndex;
    BaseCharacter* o = this->owner.get();
    BaseSkill* tmpl = BulletTemplate(p->indexBullet);
    if (o && tmpl) {
        const BaseCharacter* at = p->isSpawnInNPC ? o->opponent() : o;
        if (!at) at = o;
        if (BaseSkill* bullet = PoolManager::I()->GetSkill(tmpl)) {
            engine::Transform* t = bullet->transform();
            engine::Vector3 pos = at->transform()->position() + p->offset;
            // Mirrors the offset for an owner facing left: from x 10 with offset 2 the projectile
            // starts at 8 instead of 12.
            if (!o->isFacingRight) pos.x = at->transform()->position().x - p->offset.x;
            t->set_position(pos);
            // Turns the direction into a rotation about z: (1, 0) gives 0 degrees and (0, 1) gives
            // 90.
            const float angle = std::atan2(direction.y, direction.x) * engine::math::Rad2Deg;
            t->set_eulerAngles(engine::Vector3(0.f, 0.f, angle));
            if (const engine::Transform* body = o->bodyTrans.get()) t->localScale = body->localScale;
            bullet->StartSkill(o);
            OnBulletSpawned(bullet, *p);
        }
    }
    // Marked even if the owner, template or pooled object was missing, so one failed spawn does
    // not block the rest.
    SetFlag(step, Item::Projectile, index);
    ++curBulletIndex;
    if (!curProjectileValue()) isSpawnAllBullets = true;
}

// Breaks the run off when the owner is gone or has been hit, or the opponent is dead. Having no
// opponent at all is no reason to stop.
template <typename Base>
bool StepSkill<Base>::EndCheck() {
    BaseCharacter* o = this->owner.get();
    const BaseCharacter* op = o ? o->opponent() : nullptr;
    if (!o || o->stateID() == StateID::HittedStateID || (op && op->isDead())) {
        ReloadSkill();
        return true;
    }
    return false;
}

// The method bodies are in this file, so a new base class needs its own instantiation here and the
// matching extern line in the header.
template class StepSkill<BaseSkill>;
template class StepSkill<BaseControlSkill>;
