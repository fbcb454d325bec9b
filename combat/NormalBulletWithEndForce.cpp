/*
 * Swaps a projectile's scripted flight for a throw on its first accepted hit. With a body, physics
 * takes over and the scripted direction is zeroed; without one, the force becomes the new
 * direction. OnEnable undoes the body's part, so a reused copy starts kinematic and unrotated.
 */
#include "combat/NormalBulletWithEndForce.h"

#include "combat/BaseCharacter.h"
#include "combat/SkillHooks.h"

void NormalBulletWithEndForce::Awake() {
    NormalBullet::Awake();
    originRotation = transform()->rotation();
}

void NormalBulletWithEndForce::OnEnable() {
    if (engine::Rigidbody2D* rb = rigidBody.get()) {
        rb->velocity = engine::Vector2(0.f);
        rb->angularVelocity = 0.f;
        rb->isKinematic = true;
        transform()->set_rotation(originRotation);
    }
}

void NormalBulletWithEndForce::OnCloned(const engine::CloneMap& map) {
    NormalBullet::OnCloned(map);
    rigidBody.Remap(map);
    engine::RemapAll(onHitEnableObjects, map);
    engine::RemapAll(onHitDisableObjects, map);
}

void NormalBulletWithEndForce::OnHit(engine::Vector3 point, BaseCharacter* victim) {
    engine::Collider2D* c = hitCollider.get();
    // The collider doubles as the hit latch: it is disabled below, so later contacts stop here
    // while it stays off.
    if (!c || !c->enabled()) return;
    BaseCharacter* o = owner.get();
    if (victim) ReportHit(point, victim);
    else SkillHooks::SpawnHitEffect(o ? o->opponent() : nullptr, hitData, point, engine::Vector3(moveDirection, 0.f));
    for (auto& r : onHitEnableObjects)
        if (engine::GameObject* g = r.get()) g->SetActive(true);
    for (auto& r : onHitDisableObjects)
        if (engine::GameObject* g = r.get()) g->SetActive(false);
    engine::Vector2 force = forceVector;
    // Mirrors the force by flight side: (3, 5) becomes (-3, 5) when flying left. It has to be read
    // before moveDirection is overwritten.
    force.x = moveDirection.x > 0.f ? force.x : -force.x;
    if (engine::Rigidbody2D* rb = rigidBody.get()) {
        // A kinematic body ignores forces, so this must precede AddForce.
        rb->isKinematic = false;
        rb->AddForce(force, engine::ForceMode2D::Impulse);
        rb->angularVelocity = rotationValue;
        moveDirection = engine::Vector2(0.f);
    } else {
        moveDirection = force;
    }
    c->set_enabled(false);
}
