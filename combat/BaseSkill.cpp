/*
 * Puts a skill on its owner's side and reports what its box touches. Awake gathers the colliders,
 * StartSkill moves them to the side's layer and builds targetMask, and QueryHits searches with
 * that mask, which is 0 until the first start. IsStarted is set by StartSkill and cleared by
 * HideSkill or OnDisable.
 */
#include "combat/BaseSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterAssets.h"
#include "combat/HitboxArea.h"
#include "engine/physics/LayerMask.h"

#include <algorithm>

void BaseSkill::Awake() {
    allCollider2D.clear();
    if (!gameObject()) return;
    // One scratch list for every skill: the search calls nothing that could start another.
    static std::vector<engine::Collider2D*> found;
    found.clear();
    gameObject()->GetComponentsInChildren(found, true);
    allCollider2D.assign(found.begin(), found.end());
}

void BaseSkill::OnDisable() { IsStarted = false; }

void BaseSkill::OnCloned(const engine::CloneMap& map) {
    PooledObject::OnCloned(map);
    // The copied references still name the template's colliders; without the remap, SetSkillLayer
    // would change the template instead of the clone.
    engine::RemapAll(allCollider2D, map);
}

void BaseSkill::StartSkill(BaseCharacter* newOwner) {
    owner = newOwner;
    enemy = newOwner ? newOwner->opponent() : nullptr;
    int ownLayer = FighterAssets::kLayerNpcSkill;
    int targetLayer = FighterAssets::kLayerPlayerSkill;
    // The side is read from the layer of the owner's body. No owner, or no body collider, leaves
    // the NPC layers chosen above.
    const engine::Collider2D* body = newOwner ? newOwner->bodyCollider.get() : nullptr;
    if (body && body->layer() == engine::LayerMask::NameToLayer("PLAYER")) {
        ownLayer = FighterAssets::kLayerPlayerSkill;
        targetLayer = FighterAssets::kLayerNpcSkill;
    }
    SetSkillLayer(ownLayer);
    const BaseCharacter* op = enemy.get();
    // The opponent's own mask adds its body to the targets; without an opponent only skills of the
    // other side can be found.
    targetMask = engine::LayerMask::Bit(targetLayer) | (op ? op->characterMask : 0u);
    IsStarted = true;
}

void BaseSkill::SetSkillLayer(int layer) {
    if (gameObject()) gameObject()->layer = layer;
    for (auto& c : allCollider2D)
        if (engine::Collider2D* col = c.get()) col->gameObject()->layer = layer;
}

void BaseSkill::HideSkill() {
    IsStarted = false;
    // A second call, or a call on an inactive object, stops here, so the object is not returned to
    // its pool twice.
    if (!gameObject() || !gameObject()->activeSelf()) return;
    ReturnToPool();
}

void BaseSkill::PreCreated(BaseCharacter* newOwner) {
    owner = newOwner;
    enemy = newOwner ? newOwner->opponent() : nullptr;
}

bool BaseSkill::IsSmallSkill() const { return gameObject() && gameObject()->CompareTag(kSmallSkillTag); }

int BaseSkill::QueryHits(engine::Vector2 center, engine::Vector2 size, float angleDeg, SkillHitList& out) {
    out.clear();
    // Shared by every skill: a query runs to its end before another starts, and a new skill then
    // finds the list already grown.
    static std::vector<engine::OverlapHit2D> overlap;
    engine::Physics2D::OverlapBoxAll(center, size, angleDeg, targetMask, overlap);
    const engine::Transform* self = transform();
    for (const auto& h : overlap) {
        engine::Collider2D* c = h.collider;
        if (!c || c->transform() == self) continue;
        SkillHit hit;
        hit.collider = c;
        hit.point = engine::Vector3(h.point.x, h.point.y, 0.f);
        hit.small = c->gameObject()->CompareTag(kSmallSkillTag);
        hit.skill = c->GetComponentInParent<BaseSkill>();
        // The test above drops only the collider on this very object; this one also drops
        // colliders on its children, whose parent search leads back here.
        if (hit.skill == this) continue;
        if (const HitboxArea* area = c->GetComponent<HitboxArea>()) hit.fighter = area->parent.get();
        // A rig with several hurt-boxes is still one victim per query.
        if (HitboxArea::HasFighter(out, hit.fighter)) continue;
        out.push_back(hit);
    }
    return static_cast<int>(out.size());
}
