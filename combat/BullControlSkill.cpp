/*
 * Carries its owner forward and turns overlaps into hits. StartSkill attaches the skill to the
 * owner and resets all per-run state, so one object can be used again. Update fires the timed
 * animations and effects, and from checkHitTime on it moves the owner and calls CheckContact,
 * which deals the hit and then calls the virtual OnHit. The charge ends there or at a wall,
 * through HideSkill followed by HandBackUltimate.
 */
#include "combat/BullControlSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Time.h"

#include <cmath>

void BullControlSkill::Awake() {
    BaseControlSkill::Awake();
    if (!hitCollider) hitCollider = GetComponentInChildren<engine::Collider2D>(true);
    originScale = transform()->localScale;
    isSpawnAnim.assign(animList.size(), false);
    isSpawnFx.assign(fxList.size(), false);
    effectSpawnedList.reserve(fxList.size());
    hits_.reserve(8);
}

void BullControlSkill::OnCloned(const engine::CloneMap& map) {
    BaseControlSkill::OnCloned(map);
    hitCollider.Remap(map);
    // Hit data belongs to an owner, so a clone starts without it and looks it up in StartSkill.
    smallHitData = nullptr;
    bigHitData = nullptr;
}

void BullControlSkill::StartSkill(BaseCharacter* newOwner) {
    engine::Vector3 scale = originScale;
    const engine::Transform* body = newOwner ? newOwner->bodyTrans.get() : nullptr;
    // Mirrors from originScale and not from the current scale, so reuse does not flip the skill
    // back and forth.
    if (body && !(body->localScale.x > 0.f)) scale.x = -scale.x;
    transform()->localScale = scale;
    BaseControlSkill::StartSkill(newOwner);
    BaseCharacter* o = owner.get();
    if (o) {
        transform()->SetParent(o->transform(), false);
        transform()->localPosition = engine::Vector3(0.f);
        smallHitData = o->GetHitInfoData(smallHitIndex);
        bigHitData = o->GetHitInfoData(bigHitIndex);
        hitDirection = o->GetAtkDirection(true);
    }
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
    hitCount = 0;
    _runSkillTime = 0.f;
    // A pooled charge starts its contact clock over too.
    lastHitTime = -1.f;
    isMissed = false;
    isSpawnAnim.assign(animList.size(), false);
    isSpawnFx.assign(fxList.size(), false);
}

void BullControlSkill::Update() {
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    if (!o) return;
    const float dt = engine::Time::deltaTime();
    _runSkillTime += dt;
    for (size_t i = 0; i < animList.size(); ++i)
        if (!isSpawnAnim[i] && _runSkillTime >= animList[i].startTime) {
            isSpawnAnim[i] = true;
            o->PlayAnimation(animList[i].animName, false, false);
        }
    for (size_t i = 0; i < fxList.size(); ++i)
        if (!isSpawnFx[i] && _runSkillTime >= fxList[i].timeCreate) {
            isSpawnFx[i] = true;
            if (BaseEffect* fx = o->SpawnFX(fxList[i])) {
                fx->transform()->SetParent(o->transform(), true);
                fx->StartEffect(o);
                // Remembered so that HideSkill can take the effects down with the charge.
                effectSpawnedList.emplace_back(fx);
            }
        }
    if (_runSkillTime < checkHitTime) return;
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(true);
    FighterPhysicController* ph = o->physicHandler.get();
    if (ph) ph->Move(hitDirection * moveSpeed * dt);
    const bool contact = CheckContact();
    // The contact may have ended the skill through OnHit. Going on could hand the ultimate back a
    // second time at a wall.
    if (!IsStarted) return;
    // With the default delay of 0.1 s a wall ends the charge only when more than 0.2 s have passed
    // since the last contact.
    if (!contact && ph && ph->IsHitWall && engine::Time::time() > lastHitTime + 2.f * hitDelayTime) {
        HideSkill();
        HandBackUltimate();
    }
}

bool BullControlSkill::CheckContact() {
    engine::Collider2D* c = hitCollider.get();
    if (!c || !c->enabled() || engine::Time::time() < lastHitTime + hitDelayTime) return false;
    const engine::Bounds2D box = c->bounds();
    if (QueryHits(box.center, box.size(), c->transform()->eulerAngles().z, hits_) == 0) return false;
    // Only the first contact counts.
    const SkillHit hit = hits_.front();
    if (hit.small) {
        if (hit.skill) hit.skill->HideSkill();
        // Two small skills cancel out without a hit being counted. A bigger charge removes the
        // small one and goes on to any fighter in the same contact.
        if (IsSmallSkill()) {
            OnHit(nullptr);
            lastHitTime = engine::Time::time();
            return true;
        }
    }
    if (hit.fighter) {
        ++hitCount;
        // With totalHit 3, contacts 1 and 2 use the small data and contact 3 the big data. The
        // comparison is exact, so totalHit must be a whole number of at least 1.
        const bool last = static_cast<float>(hitCount) == totalHit;
        BaseCharacter* o = owner.get();
        if (const HitData* data = last ? bigHitData : smallHitData)
            hit.fighter->OnGetHit(hit.point, o ? o->GetAtkDirection(true) : hitDirection, *data, nullptr, nullptr, _hasBlock);
    }
    // Called for contacts without a fighter too; these leave hitCount unchanged.
    OnHit(hit.fighter);
    lastHitTime = engine::Time::time();
    return true;
}

void BullControlSkill::OnHit(BaseCharacter*) {
    if (static_cast<float>(hitCount) == totalHit) {
        HideSkill();
        HandBackUltimate();
    }
}

void BullControlSkill::HideSkill() {
    BaseControlSkill::HideSkill();
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
    for (auto& fx : effectSpawnedList)
        if (BaseEffect* e = fx.get()) e->HideEffect();
    effectSpawnedList.clear();
}
