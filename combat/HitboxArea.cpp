/*
 * Turns the colliders a query touched into fighters: CollectFighters resolves each contact through
 * FighterOf and drops repeats with HasFighter, keeping the first contact's point.
 */
#include "combat/HitboxArea.h"

#include "combat/BaseCharacter.h"

void HitboxArea::Awake() { parent = GetComponentInParent<BaseCharacter>(); }

BaseCharacter* HitboxArea::FighterOf(const engine::Collider2D* collider) {
    if (!collider) return nullptr;
    engine::GameObject* go = collider->gameObject();
    if (!go) return nullptr;
    // An area whose parent is unset falls through to the search up the hierarchy.
    if (const HitboxArea* area = go->GetComponent<HitboxArea>(); area && area->parent) return area->parent.get();
    return go->GetComponentInParent<BaseCharacter>();
}

int HitboxArea::CollectFighters(const std::vector<engine::OverlapHit2D>& hits, std::vector<FighterHit>& out) {
    out.clear();
    for (const engine::OverlapHit2D& h : hits) {
        BaseCharacter* f = FighterOf(h.collider);
        if (!f || HasFighter(out, f)) continue;
        out.push_back({f, h.point});
    }
    return static_cast<int>(out.size());
}
