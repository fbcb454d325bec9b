/*
 * Fires a list of timed hits from a still collider and then hides itself. StartSkill resets the
 * clock and the flags, Update advances the clock and calls FireHit for each entry that is due, and
 * once all flags are set it schedules the hide. The flags run parallel to hitTime, so both must
 * keep the same length during a run.
 */
#include "combat/MultihitSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/SkillHooks.h"
#include "engine/core/Time.h"
#include "foundation/Utility.h"

#include <algorithm>

void MultihitSkill::Awake() {
    BaseSkill::Awake();
    isSpawnHit.assign(hitTime.size(), false);
    if (!hitCollider && gameObject())
        for (const auto& child : gameObject()->children())
            if (auto* c = child->GetComponentInChildren<engine::Collider2D>(true)) {
                hitCollider = c;
                break;
            }
    // The collider stays off between hits; FireHit turns it on just for its own query.
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
}

void MultihitSkill::OnCloned(const engine::CloneMap& map) {
    BaseSkill::OnCloned(map);
    hitCollider.Remap(map);
}

void MultihitSkill::StartSkill(BaseCharacter* newOwner) {
    isSpawnHit.assign(hitTime.size(), false);
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
    // A reused area starts its schedule again.
    _runSkillTime = 0.f;
    // A hide still pending from the previous use would otherwise cut the new run short.
    if (hideTask_) StopCoroutine(hideTask_);
    hideTask_ = 0;
    BaseSkill::StartSkill(newOwner);
}

void MultihitSkill::Update() {
    if (!IsStarted) return;
    // This also holds for an empty hitTime, so an area without hits simply waits out
    // AutoDestroyTime. With AutoDestroyTime 3 and the last hit fired at 1.2, the hide comes 1.8
    // seconds later; a run already past 3 gets a delay of 0.
    if (std::all_of(isSpawnHit.begin(), isSpawnHit.end(), [](bool b) { return b; })) {
        IsStarted = false;
        // The weak reference covers an area destroyed before the delay ends.
        engine::Ref<MultihitSkill> self(this);
        hideTask_ = StartCoroutine(KivFramework::Utility::CRDelayFunction(std::max(AutoDestroyTime - _runSkillTime, 0.f), [self] {
            if (MultihitSkill* s = self.get()) s->HideSkill();
        }));
        return;
    }
    _runSkillTime += engine::Time::deltaTime();
    // One long frame can fire several entries: with times 0.1 and 0.2 and a step of 0.25 both
    // fire, in list order. The loop stops if a hit clears IsStarted.
    for (size_t i = 0; i < hitTime.size() && IsStarted; ++i)
        if (!isSpawnHit[i] && _runSkillTime >= hitTime[i].time) {
            isSpawnHit[i] = true;
            FireHit(hitTime[i].hitIndex);
        }
}

void MultihitSkill::FireHit(HitDataIndexName index) {
    engine::Collider2D* c = hitCollider.get();
    BaseCharacter* o = owner.get();
    if (!c || !o) return;
    c->set_enabled(true);
    const engine::Vector3 p = c->transform()->position();
    const engine::Vector2 center = engine::Vector2(p.x, p.y) + c->offset;
    QueryHits(center, c->bounds().size(), c->transform()->eulerAngles().z, hits_);
    const engine::Vector3 at = transform()->position();
    for (const auto& h : hits_) {
        // Contact with a small skill hides that skill. If this area is small too, it hides as well
        // and the remaining contacts are dropped; otherwise it goes on to the next one.
        if (h.small) {
            if (h.skill) h.skill->HideSkill();
            if (IsSmallSkill()) {
                HideSkill();
                break;
            }
            continue;
        }
        if (!h.fighter) continue;
        SkillHooks::Hit hit;
        hit.attacker = o;
        hit.victim = h.fighter;
        hit.point = h.point;
        hit.direction = h.point - at;
        hit.hitData = o->GetHitInfoData(index);
        hit.blockable = true;
        SkillHooks::ReportHit(hit);
    }
    if (engine::Collider2D* col = hitCollider.get()) col->set_enabled(false);
}
