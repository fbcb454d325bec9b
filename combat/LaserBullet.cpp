/*
 * Joins the projectile's life cycle to the beam: the base class starts and steps first, then the
 * beam is sized and turned. CheckHit feeds the contact point back to the beam's length.
 */
#include "combat/LaserBullet.h"

#include "combat/BaseCharacter.h"

void LaserBullet::Awake() {
    NormalBullet::Awake();
    // The cast gives null for a collider of another shape, and CheckHit then reports no hit.
    hitBoxCollider = dynamic_cast<engine::BoxCollider2D*>(hitCollider.get());
}

void LaserBullet::OnCloned(const engine::CloneMap& map) {
    NormalBullet::OnCloned(map);
    hitBoxCollider.Remap(map);
    RemapBeam(map);
}

void LaserBullet::StartSkill(BaseCharacter* newOwner) {
    NormalBullet::StartSkill(newOwner);
    StartBeam(newOwner, transform(), hitBoxCollider.get());
}

void LaserBullet::StepFrame(float dt) {
    NormalBullet::StepFrame(dt);
    if (!IsStarted) return;
    if (StepBeam(dt, owner.get(), transform(), hitBoxCollider.get())) HideSkill();
}

bool LaserBullet::CheckHit() {
    engine::BoxCollider2D* box = hitBoxCollider.get();
    if (!box || !box->enabled()) return false;
    const engine::Bounds2D b = box->bounds();
    // A mirrored beam has a negative x scale, so the size is made positive before the query.
    const engine::Vector3 s = transform()->lossyScale();
    const engine::Vector2 size(std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y));
    engine::Vector3 point;
    BaseCharacter* victim = nullptr;
    if (!FirstContact(b.center, size, point, victim)) {
        // Forgetting the contact lets a sweep return to its full length.
        _hasLaserPoint = false;
        return false;
    }
    _currentLaserPoint = engine::Vector2(point.x, point.y);
    _hasLaserPoint = true;
    OnHit(engine::Vector3(point.x, point.y, 0.f), victim);
    return true;
}
