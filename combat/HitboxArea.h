#pragma once
// Marks a collider as belonging to a fighter, so hit tests find the fighter behind it. A box
// query can touch several colliders of one fighter: CollectFighters keeps one contact per fighter,
// so each fighter is hit at most once per query.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <vector>

class BaseCharacter;

class HitboxArea : public engine::Behaviour {
    ENGINE_COMPONENT(HitboxArea)
    engine::Ref<BaseCharacter> parent;
    void Awake() override;

    struct FighterHit {
        BaseCharacter* fighter = nullptr;
        engine::Vector3 point{0.f};
    };
    // The fighter behind a collider: its HitboxArea's parent, else the nearest fighter above it.
    static BaseCharacter* FighterOf(const engine::Collider2D* collider);
    // The first contact of each fighter among `hits`, in query order; colliders of no fighter are
    // skipped. Clears `out` first; returns its size.
    static int CollectFighters(const std::vector<engine::OverlapHit2D>& hits, std::vector<FighterHit>& out);
    // Whether a contact already gathered in `hits` (anything with a `fighter` member) is of
    // `fighter`: the test every query uses to keep one contact per fighter. Never for nullptr.
    template <typename Hits>
    static bool HasFighter(const Hits& hits, const BaseCharacter* fighter) {
        return fighter && std::any_of(hits.begin(), hits.end(), [fighter](const auto& h) { return h.fighter == fighter; });
    }
};
