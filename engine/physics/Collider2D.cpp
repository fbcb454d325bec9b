/*
 * Gives an enabled collider a Box2D body with sensor fixtures and keeps it in line with its
 * object. Enabling creates the body, builds the fixtures through the subclass and registers the
 * collider with Physics2D; disabling or destroying undoes this. Later syncs go through Place,
 * which moves the body and rebuilds fixtures when the shape values differ from those last built. A
 * Box2D body has position and angle but no scale, so scale is worked into the fixtures. bounds()
 * is computed from the object's pose alone and needs no body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Smallest half extent or radius given to Box2D, so a collider of size 0 still gets a shape with
// some area.
constexpr float kMinHalf = 0.0005f;

// Polygons get no skin: queries then match the authored sizes exactly.
void AddBox(b2Body* body, float hx, float hy, b2Vec2 center, uintptr_t owner) {
    // CreateFixture clones the shape, so a local one is enough. As a sensor the fixture reports
    // overlaps but pushes nothing.
    b2PolygonShape box;
    box.SetAsBox(std::max(hx, kMinHalf), std::max(hy, kMinHalf), center, 0.f);
    box.m_radius = 0.f;
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = true;
    def.userData.pointer = owner;
    body->CreateFixture(&def);
}

void AddCircle(b2Body* body, float r, b2Vec2 center, uintptr_t owner) {
    b2CircleShape circle;
    circle.m_radius = std::max(r, kMinHalf);
    circle.m_p = center;
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = true;
    def.userData.pointer = owner;
    body->CreateFixture(&def);
}

// The world box of a rectangle of half extents h rotated by `angle` around `c`.
Bounds2D RotatedBox(Vector2 c, Vector2 h, float angle) {
    // Each world axis collects the share of both half extents: (2, 1) turned by 90 degrees gives
    // (1, 2), and by 45 degrees about (2.12, 2.12).
    const float cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
    return Bounds2D{c, Vector2(h.x * cs + h.y * sn, h.x * sn + h.y * cs)};
}

// Capsule geometry: half extents of the middle box and the circles' radius and centre offset
// along the capsule's axis, in the collider's own frame.
struct CapsuleParts {
    Vector2 boxHalf;
    float radius;
    float circleOffset;  // along the axis
    bool vertical;
};

// Size (0.5, 1), vertical, scale 1: radius 0.25, straight part 0.5, circle offset 0.25 and box
// half (0.25, 0.25), so the half length is 0.25 + 0.25 = 0.5. When the length is below the width
// the result is one circle as wide as the capsule.
CapsuleParts Parts(Vector2 size, Vector2 scale, CapsuleCollider2D::Direction dir) {
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    CapsuleParts p{};
    p.vertical = dir == CapsuleCollider2D::Direction::Vertical;
    const float along = p.vertical ? h : w, across = p.vertical ? w : h;
    p.radius = std::max(across * 0.5f, kMinHalf);
    const float straight = std::max(along - across, 0.f);
    p.circleOffset = straight * 0.5f;
    // With no straight part the box is as wide as the circle and as long as nothing.
    p.boxHalf = p.vertical ? Vector2(across * 0.5f, straight * 0.5f) : Vector2(straight * 0.5f, across * 0.5f);
    return p;
}

}  // namespace

// Repeated teardown does no harm, since DestroyBody returns at once when body_ is null.
Collider2D::~Collider2D() { DestroyBody(); }

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

Collider2D::Pose Collider2D::WorldPose() const {
    Pose pose;
    const Transform* t = transform();
    if (!t) return pose;
    const Matrix4 m = t->localToWorldMatrix();
    // The offset passes through the whole matrix, so it turns and scales with the object. Place
    // puts the body's origin at this point, so a changed offset needs a move and no rebuild.
    const Vector4 c = m * Vector4(offset.x, offset.y, 0.f, 1.f);
    const Vector2 ax(m[0][0], m[0][1]);
    const Vector2 ay(m[1][0], m[1][1]);
    pose.center = Vector2(c.x, c.y);
    // Axis lengths carry no sign. A mirrored x axis shows up as a half turn in the angle instead,
    // which leaves a centred box or capsule unchanged.
    pose.scale = Vector2(std::sqrt(ax.x * ax.x + ax.y * ax.y), std::sqrt(ay.x * ay.x + ay.y * ay.y));
    pose.angle = std::atan2(ax.y, ax.x);
    if (!std::isfinite(pose.angle)) pose.angle = 0.f;
    return pose;
}

Bounds2D Collider2D::bounds() const { return ShapeBounds(WorldPose()); }

void Collider2D::CreateBody() {
    // Keeps a second enable from replacing, and so leaking, a body that already exists.
    if (body_) return;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.awake = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = Physics2D::World().CreateBody(&def);
    Place(true);
}

void Collider2D::DestroyBody() {
    if (!body_) return;
    // Unregistering comes first, so Physics2D does not keep a collider whose body is gone.
    Physics2D::Remove(this);
    Physics2D::World().DestroyBody(body_);
    body_ = nullptr;
}

void Collider2D::ClearFixtures() {
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f;) {
        // DestroyFixture frees f, so its successor must be read before the call.
        b2Fixture* next = f->GetNext();
        body_->DestroyFixture(f);
        f = next;
    }
}

void Collider2D::SyncTransform() { Place(false); }

void Collider2D::Place(bool rebuild) {
    if (!body_) return;
    const Pose pose = WorldPose();
    // A centre that is not finite is kept away from Box2D; the body stays where it was.
    if (!std::isfinite(pose.center.x) || !std::isfinite(pose.center.y)) return;
    if (rebuild || ShapeChanged(pose.scale)) {
        ClearFixtures();
        BuildFixtures(pose.scale);
    }
    const b2Vec2 p(pose.center.x, pose.center.y);
    const b2Transform& cur = body_->GetTransform();
    // SetTransform also updates the fixtures in the broad phase, so an unmoved body skips it.
    // Exact comparison works because Box2D returns the position and angle it was given.
    if (cur.p.x != p.x || cur.p.y != p.y || body_->GetAngle() != pose.angle) body_->SetTransform(p, pose.angle);
}

void Collider2D::OnEnable() {
    // The body must exist before Physics2D learns of the collider.
    CreateBody();
    Physics2D::Add(this);
}

void Collider2D::OnDisable() { DestroyBody(); }

void Collider2D::OnDestroy() { DestroyBody(); }

// ---- Box ----

bool BoxCollider2D::ShapeChanged(const Vector2& scale) const { return builtSize_ != size || builtScale_ != scale; }

void BoxCollider2D::BuildFixtures(const Vector2& scale) {
    // ShapeChanged compares against these values; if they were not stored, every sync would
    // rebuild the fixtures.
    builtSize_ = size;
    builtScale_ = scale;
    // Size is the full width and height: (2, 1) at scale (1.5, 2) gives halves 1.5 and 1. The
    // owner is cast to Collider2D* before it becomes an integer, so reading it back as that type
    // gives the right address.
    AddBox(body(), std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f, b2Vec2(0.f, 0.f),
           reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this)));
}

Bounds2D BoxCollider2D::ShapeBounds(const Pose& pose) const {
    const Vector2 h(std::fabs(size.x * pose.scale.x) * 0.5f, std::fabs(size.y * pose.scale.y) * 0.5f);
    return RotatedBox(pose.center, h, pose.angle);
}

// ---- Capsule ----

bool CapsuleCollider2D::ShapeChanged(const Vector2& scale) const {
    return builtSize_ != size || builtScale_ != scale || builtDirection_ != direction;
}

void CapsuleCollider2D::BuildFixtures(const Vector2& scale) {
    builtSize_ = size;
    builtScale_ = scale;
    builtDirection_ = direction;
    const CapsuleParts p = Parts(size, scale, direction);
    const uintptr_t owner = reinterpret_cast<uintptr_t>(static_cast<Collider2D*>(this));
    // With no straight part one circle at the centre is the whole shape; the box would be flat and
    // the second circle a duplicate.
    if (p.circleOffset > 0.f) AddBox(body(), p.boxHalf.x, p.boxHalf.y, b2Vec2(0.f, 0.f), owner);
    const b2Vec2 axis = p.vertical ? b2Vec2(0.f, p.circleOffset) : b2Vec2(p.circleOffset, 0.f);
    AddCircle(body(), p.radius, axis, owner);
    if (p.circleOffset > 0.f) AddCircle(body(), p.radius, -axis, owner);
}

Bounds2D CapsuleCollider2D::ShapeBounds(const Pose& pose) const {
    const CapsuleParts p = Parts(size, pose.scale, direction);
    // The capsule's own axis, (0, 1) or (1, 0), turned by the pose angle.
    const Vector2 axis = p.vertical ? Vector2(-std::sin(pose.angle), std::cos(pose.angle))
                                    : Vector2(std::cos(pose.angle), std::sin(pose.angle));
    const Vector2 d = axis * p.circleOffset;
    // The two end circles reach furthest, so they alone set the box. Size (0.5, 1) upright gives
    // (0.25, 0.5); turned by 90 degrees it gives (0.5, 0.25).
    const Vector2 e(std::fabs(d.x) + p.radius, std::fabs(d.y) + p.radius);
    return Bounds2D{pose.center, e};
}

}  // namespace engine
