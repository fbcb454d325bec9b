/*
 * Sizes, turns and advances a beam for the laser that inherits it. StartBeam resets the state and
 * must run first; StepBeam then recomputes the length each frame and, for a sweep, the angle. The
 * inheriting laser writes the contact point that SetLaserSize reads, so a contact shortens a sweep
 * at the next resize.
 */
#include "combat/LaserBeam.h"

#include "combat/BaseCharacter.h"
#include "combat/ParticleEffect.h"
#include "combat/PoolManager.h"

#include <cmath>

void LaserBeam::RemapBeam(const engine::CloneMap& map) {
    engine::RemapAll(LaserParticle, map);
    SweptEffect.Remap(map);
}

const SweptAngleInfo& LaserBeam::SideAngles(const BaseCharacter* owner) const {
    return owner && !owner->isFacingRight ? leftSweptAngle : rightSweptAngle;
}

void LaserBeam::FaceOwner(const BaseCharacter* owner, engine::Transform* t) const {
    // A target beam is mirrored to the caster's side; a sweep's angles are world angles per side,
    // so its own axis must not be mirrored. Whatever mirror or reset the spawn left is replaced.
    engine::Vector3 s = t->localScale;
    const float x = std::fabs(s.x);
    // The absolute value is taken first so repeated calls do not flip the beam back: for a
    // left-facing caster, both 2 and -2 give -2.
    s.x = LaserType == LaserBulletType::Target && owner && !owner->isFacingRight ? -x : x;
    t->localScale = s;
}

void LaserBeam::StartBeam(BaseCharacter* owner, engine::Transform* t, engine::BoxCollider2D* box) {
    // With both lengths at zero, the first nonzero length counts as a change and restarts the
    // particles.
    _currentSizeX = _previousSizeX = 0.f;
    FaceOwner(owner, t);
    if (LaserType == LaserBulletType::Target) {
        SetLaserSize(owner, box);
        return;
    }
    // A contact left from an earlier use would shorten the new sweep, so it is cleared before the
    // size is set.
    _hasLaserPoint = false;
    _currentLaserPoint = engine::Vector2(0.f);
    SetLaserSize(owner, box);
    _countSweptTime = 0.f;
    const SweptAngleInfo& a = SideAngles(owner);
    // Degrees per second: from -30 to 60 in 1.5 s gives 60, so after 0.5 s the beam stands at 0. A
    // zero duration gives speed 0 instead of a division by zero.
    _speedSwept = sweptDuration > 0.f ? (a.angleEnd - a.angleStart) / sweptDuration : 0.f;
    _countAngle = a.angleStart;
    t->localRotation = engine::Quaternion(engine::Vector3(0.f, 0.f, a.angleStart * engine::math::Deg2Rad));
}

void LaserBeam::SetLaserSize(BaseCharacter* owner, engine::BoxCollider2D* box) {
    _previousSizeX = _currentSizeX;
    const engine::Vector2 e = owner && !owner->isFacingRight ? -offsetLaserEnd : offsetLaserEnd;
    const engine::Vector2 from = owner ? engine::Vector2(owner->transform()->position()) : engine::Vector2(0.f);
    if (LaserType == LaserBulletType::Target) {
        const BaseCharacter* op = owner ? owner->opponent() : nullptr;
        const engine::Vector2 to = op ? engine::Vector2(op->transform()->position()) : from;
        // The end offset is mirrored with the owner's side. With an offset of 1, an opponent 8
        // units ahead gives a length of 7 on either side.
        _currentSizeX = glm::length(to - e - from);
    } else {
        _currentSizeX = _hasLaserPoint ? glm::length(_currentLaserPoint - e - from) : kSweptLength;
    }
    if (!std::isfinite(_currentSizeX)) _currentSizeX = 0.f;
    // Restarting clears the particles already emitted, so it is done only when the length changes;
    // otherwise a steady beam would restart every frame.
    if (_currentSizeX != _previousSizeX) {
        // Resized in place: the look is the same as a fresh copy, without one per change.
        for (auto& r : LaserParticle)
            if (engine::ParticleSystem* ps = r.get()) {
                ps->Stop(true, true);
                ps->startSize.x = _currentSizeX;
                ps->Play(true);
            }
    }
    if (box) {
        // Half the length as offset keeps one end of the box at the origin: a length of 30 covers
        // 0 to 30.
        box->offset.x = _currentSizeX / 2.f;
        box->size.x = _currentSizeX;
    }
}

bool LaserBeam::StepBeam(float dt, BaseCharacter* owner, engine::Transform* t, engine::BoxCollider2D* box) {
    SetLaserSize(owner, box);
    // A target beam has no time limit here; ending it is left to its owner class.
    if (LaserType != LaserBulletType::Swept) return false;
    _countSweptTime += dt;
    if (_countSweptTime > sweptDuration) return true;
    const SweptAngleInfo& a = SideAngles(owner);
    _countAngle = a.angleStart + _countSweptTime * _speedSwept;
    t->localRotation = engine::Quaternion(engine::Vector3(0.f, 0.f, _countAngle * engine::math::Deg2Rad));
    const float rad = _countAngle * engine::math::Deg2Rad;
    const engine::Vector3 dir(std::cos(rad), std::sin(rad), 0.f);
    if (nameObjEffect.empty() || !SweptEffect) return false;
    engine::Physics3D::RaycastAll(t->position(), dir, kSweptRay, rays_);
    for (const auto& hit : rays_) {
        // The ray returns everything along its way, so each hit with the wanted name starts an
        // effect of its own, again on every frame.
        if (hit.name != nameObjEffect) continue;
        if (BaseEffect* fx = PoolManager::I()->GetEffect(SweptEffect.get())) {
            fx->transform()->set_position(hit.point);
            fx->StartEffect(owner);
        }
    }
    return false;
}
