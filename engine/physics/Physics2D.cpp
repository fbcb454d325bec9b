/*
 * Answers ray casts and box overlaps from one Box2D world that serves purely as a spatial index. A
 * query validates its input, pulls the colliders its mask can see to their objects' poses, gathers
 * candidate fixtures from the world's tree and then tests their exact shapes. The world, the
 * collider list, the gravity setting and the candidate buffer sit in one lazily created state,
 * shared without locking, so queries must not run at the same time or nest inside one another.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

struct State {
    // Never freed: colliders in static storage may still release their bodies at exit.
    b2World* world = nullptr;
    Vector2 gravity{0.f, -9.81f};
    std::vector<Collider2D*> colliders;
    uint64_t queries = 0;
    std::vector<b2Fixture*> scratch;
};

State& S() {
    static State* s = [] {
        auto* st = new State();
        st->world = new b2World(b2Vec2(0.f, 0.f));
        st->scratch.reserve(64);
        // The listener calls S() again, so it must run only after this initialiser has returned:
        // re-entering the initialisation of a static is undefined.
        Engine::AddResetListener([] {
            // Every collider left with the scenes; whatever stayed (none expected) is forgotten.
            S().colliders.clear();
            S().gravity = Vector2(0.f, -9.81f);
        });
        return st;
    }();
    return *s;
}

Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A layer outside 0-31 has the bit 0, so no mask sees it, not even kAllLayers. Layer 4 gives 16,
// which the mask 20 (layers 2 and 4) contains.
bool Sees(const Collider2D* c, uint32_t mask) { return (LayerMask::Bit(c->layer()) & mask) != 0; }

// Nothing steps the world, so the broad phase's buffer of moved proxies is emptied here: queries
// read the tree directly and need no pairs, and an unemptied buffer grows with every move and is
// scanned by every destroyed body.
struct NoPairs {
    void AddPair(void*, void*) {}
};

void FlushMoves() {
    NoPairs none;
    const_cast<b2ContactManager&>(S().world->GetContactManager()).m_broadPhase.UpdatePairs(&none);
}

// Colliders outside the mask keep their old pose in the tree, so callers have to filter their
// candidates with Sees again. The flush comes last because the moves fill the buffer it empties.
void SyncFor(uint32_t mask) {
    for (Collider2D* c : S().colliders)
        if (Sees(c, mask)) c->SyncTransform();
    FlushMoves();
}

class ClosestRay : public b2RayCastCallback {
public:
    explicit ClosestRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = Owner(fixture);
        if (!c || !Sees(c, mask_)) return -1.f;  // filter it out, go on
        // The test on hit lets the first fixture in even at fraction 1, which is not below the
        // starting bestFraction.
        if (!hit || fraction < bestFraction) {
            hit = c;
            bestFraction = fraction;
            bestPoint = point;
            bestNormal = normal;
        }
        return fraction;  // clip: only closer hits from now on
    }
    Collider2D* hit = nullptr;
    float bestFraction = 1.f;
    b2Vec2 bestPoint{0.f, 0.f};
    b2Vec2 bestNormal{0.f, 0.f};

private:
    uint32_t mask_;
};

class CollectAabb : public b2QueryCallback {
public:
    explicit CollectAabb(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// Yields coarse candidates only: the tree compares bounding boxes that Box2D enlarges by a margin,
// so a listed fixture may not touch the box at all.
void QueryAabb(const b2AABB& box, std::vector<b2Fixture*>& out) {
    out.clear();
    CollectAabb cb(out);
    S().world->QueryAABB(&cb, box);
}

}  // namespace

b2World& Physics2D::World() { return *S().world; }

Vector2 Physics2D::gravity() { return S().gravity; }
void Physics2D::SetGravity(Vector2 g) {
    if (std::isfinite(g.x) && std::isfinite(g.y)) S().gravity = g;
}

uint64_t Physics2D::queryCount() { return S().queries; }

void Physics2D::Add(Collider2D* c) {
    auto& list = S().colliders;
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Physics2D::Remove(Collider2D* c) { std::erase(S().colliders, c); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    State& s = S();
    ++s.queries;
    RaycastHit2D out;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The comparisons are negated so that NaN fails them too. An infinite distance passes and is
    // replaced below, because the end point needs finite coordinates.
    if (!(distance > 0.f) || !(len > 0.f) || !std::isfinite(len) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return out;
    // An infinite length reaches across any stage.
    if (!std::isfinite(distance)) distance = 1e6f;
    // (3, 4) has length 5 and becomes (0.6, 0.8); a unit vector lets distance count in world
    // units.
    const Vector2 dir = direction / len;
    SyncFor(layerMask);

    // Box2D reports no hit for a ray that starts inside a shape: look there first.
    const b2Vec2 o(origin.x, origin.y);
    b2AABB at;
    at.lowerBound = o - b2Vec2(1e-4f, 1e-4f);
    at.upperBound = o + b2Vec2(1e-4f, 1e-4f);
    QueryAabb(at, s.scratch);
    for (b2Fixture* f : s.scratch) {
        Collider2D* c = Owner(f);
        // TestPoint decides on the true shape. Where several colliders cover the origin, the first
        // one the tree returned wins.
        if (!c || !Sees(c, layerMask) || !f->TestPoint(o)) continue;
        out.collider = c;
        out.point = origin;
        out.normal = -dir;
        out.distance = 0.f;
        return out;
    }

    ClosestRay cb(layerMask);
    const b2Vec2 end(origin.x + dir.x * distance, origin.y + dir.y * distance);
    s.world->RayCast(&cb, o, end);
    if (!cb.hit) return out;
    out.collider = cb.hit;
    out.point = Vector2(cb.bestPoint.x, cb.bestPoint.y);
    out.normal = Vector2(cb.bestNormal.x, cb.bestNormal.y);
    // The fraction is relative to the whole ray: 0.25 on a length of 20 gives 5.
    out.distance = cb.bestFraction * distance;
    return out;
}

int Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, uint32_t layerMask,
                             std::vector<OverlapHit2D>& out) {
    State& s = S();
    ++s.queries;
    out.clear();
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!(hx > 0.f) || !(hy > 0.f) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(center.x) ||
        !std::isfinite(center.y) || !std::isfinite(angleDeg))
        return 0;
    SyncFor(layerMask);
    const float angle = angleDeg * 3.14159265358979f / 180.f;
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
    // SetAsBox gives the polygon a thin skin radius, which would make the query touch things
    // slightly outside the requested size.
    box.m_radius = 0.f;
    // The box already holds its centre and angle in world coordinates, so its own transform must
    // add nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    box.ComputeAABB(&aabb, identity, 0);
    QueryAabb(aabb, s.scratch);
    for (b2Fixture* f : s.scratch) {
        Collider2D* c = Owner(f);
        if (!c || !Sees(c, layerMask)) continue;
        // A collider made of several fixtures is reported once.
        if (std::any_of(out.begin(), out.end(), [c](const OverlapHit2D& h) { return h.collider == c; })) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (!b2TestOverlap(&box, 0, f->GetShape(), 0, identity, xf)) continue;
        b2Manifold m;
        // Only polygons and circles fill the manifold; other shapes leave the count at 0 and take
        // the fallback point.
        m.pointCount = 0;
        if (f->GetType() == b2Shape::e_polygon)
            b2CollidePolygons(&m, &box, identity, static_cast<const b2PolygonShape*>(f->GetShape()), xf);
        else if (f->GetType() == b2Shape::e_circle)
            b2CollidePolygonAndCircle(&m, &box, identity, static_cast<const b2CircleShape*>(f->GetShape()), xf);
        Vector3 point(center.x, center.y, 0.f);
        if (m.pointCount > 0) {
            b2WorldManifold wm;
            wm.Initialize(&m, identity, box.m_radius, xf, f->GetShape()->m_radius);
            b2Vec2 sum(0.f, 0.f);
            for (int i = 0; i < m.pointCount; ++i) sum += wm.points[i];
            // Averages the contact points: (1, 0) and (1, 2) give (1, 1).
            sum *= 1.f / static_cast<float>(m.pointCount);
            point = Vector3(sum.x, sum.y, 0.f);
        } else {
            // Deep inside: the point of the target's box nearest the query's centre.
            const Bounds2D b = c->bounds();
            point = Vector3(std::clamp(center.x, b.min().x, b.max().x), std::clamp(center.y, b.min().y, b.max().y),
                            0.f);
        }
        out.push_back(OverlapHit2D{c, point});
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
