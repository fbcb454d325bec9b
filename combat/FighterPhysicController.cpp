/*
 * Integrates a fighter's position once per fixed step. SetForce leaves a record and Move adds
 * distance to m_NextMovement; FixedUpdate folds the record, friction and gravity into the speed
 * m_Force, adds its distance too and has UpdatePosition settle the sum against ground, walls and
 * opponent, in that order. m_NextMovement is then emptied, so a Move counts for one step.
 * UpdatePosition feeds back: IsGrounded lets FixedUpdate cancel the fall speed, and a hard hit
 * against a wall rewrites the record.
 */
#include "combat/FighterPhysicController.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

const std::string& NameOf(const engine::RaycastHit2D& hit) { return hit.collider->gameObject()->name; }

bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float AmountDecreaseWhenHitWall() {
    return GlobalInfo::IsInstanceValid() ? GlobalInfo::I()->amountDecreaseWhenHitWall : 0.5f;
}

}  // namespace

// Zero doubles as "not looked up yet", so a lookup that yields 0 is repeated at the next call.
uint32_t FighterPhysicController::MapMask() {
    if (!mapMask_) mapMask_ = engine::LayerMask::GetMask({"MAP"});
    return mapMask_;
}

uint32_t FighterPhysicController::WallMask() const {
    if (!wallMask_) wallMask_ = engine::LayerMask::GetMask({"WALL"});
    return wallMask_;
}

void FighterPhysicController::Awake() {
    m_Capsule = GetComponentInChildren<engine::CapsuleCollider2D>(true);
    m_PreviousPosition = m_CurrentPosition = Position2D();
    mCharacter = GetComponent<BaseCharacter>();
}

void FighterPhysicController::OnEnable() {
    IsGrounded = false;
    m_NextMovement = engine::Vector2(0.f, 0.f);
}

engine::Vector2 FighterPhysicController::Position2D() const {
    const engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

void FighterPhysicController::SetForce(engine::Vector2 direction, const ForceInfo& force, bool resetCurrentForce) {
    // The limits are 10000 per force component and 1000000 for friction. endTime is tested only
    // for NaN, so an infinite one passes. A refusal leaves the active record running.
    if (!Finite(force.force) || !std::isfinite(force.friction) || !std::isfinite(force.beginTime) ||
        std::isnan(force.endTime) || std::fabs(force.force.x) > kMaxForce || std::fabs(force.force.y) > kMaxForce ||
        std::fabs(force.friction) > kMaxForce * 100.f || !Finite(direction)) {
        engine::Debug::LogError("FighterPhysicController: refused a force record with absurd values");
        return;
    }
    ForceInfo clone = force.Clone();
    // Friction changes sign along with x, so the two keep their relation: force (6, 2) with
    // friction 1 becomes (-6, 2) with -1, and (-3, 0) for a boss.
    if (direction.x < 0.f) {
        clone.force.x = -clone.force.x;
        clone.friction = -clone.friction;
    }
    if (const BaseCharacter* f = mCharacter.get(); f && f->IsBoss()) {
        clone.force.y = 0.f;
        clone.force.x *= 0.5f;
    }
    m_ForceInfo = clone;
    if (resetCurrentForce) m_Force = engine::Vector2(0.f, 0.f);
}

bool FighterPhysicController::IsTouchWall() const {
    const engine::CapsuleCollider2D* capsule = m_Capsule.get();
    const BaseCharacter* f = mCharacter.get();
    if (!capsule) return false;
    const engine::Bounds2D b = capsule->bounds();
    const bool facingRight = f ? f->isFacingRight : true;
    const engine::Vector2 back = facingRight ? engine::Vector2(-1.f, 0.f) : engine::Vector2(1.f, 0.f);
    return static_cast<bool>(
        engine::Physics2D::Raycast(b.center, back, b.extents.x, WallMask()));
}

void FighterPhysicController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const BaseCharacter* f = mCharacter.get();
    BecameGroundedThisFrame = false;
    if (m_ForceInfo) {
        const engine::Vector2 v = m_ForceInfo->UseForce(dt);
        // A zero component leaves the old speed on that axis. The record goes only when both are
        // zero and it is activated, so zeros returned before activation don't discard it.
        if (v.x != 0.f) m_Force.x = v.x;
        if (v.y != 0.f) m_Force.y = v.y;
        if (v.x == 0.f && v.y == 0.f && m_ForceInfo->IsActivated()) m_ForceInfo.reset();
    } else {
        // A flat amount comes off per step, and the last remainder is cut to zero instead of
        // changing sign: with friction 10, a speed of 25 goes to 15, 5, 0.
        const float friction = f ? f->FrictionValue() : 10.f;
        if (std::fabs(m_Force.x) < friction)
            m_Force.x = 0.f;
        else
            m_Force.x -= std::copysign(friction, m_Force.x);
    }
    m_Force.y += (f ? f->GravityScale() : 1.f) * engine::Physics2D::gravity().y;
    m_NextMovement += m_Force * dt;
    m_PreviousPosition = Position2D();
    m_CurrentPosition = UpdatePosition(m_NextMovement);
    transform()->set_position(engine::Vector3(m_CurrentPosition, 0.f));
    // Standing cancels the fall speed after the move. Gravity makes it negative again in the next
    // step, which keeps the ground ray running without letting the speed build up.
    if (IsGrounded && m_Force.y < 0.f) m_Force.y = 0.f;
    m_NextMovement = engine::Vector2(0.f, 0.f);
}

engine::Vector2 FighterPhysicController::UpdatePosition(engine::Vector2 movement) {
    const engine::Vector2 p = Position2D();
    const engine::CapsuleCollider2D* capsule = m_Capsule.get();
    if (!capsule || !Finite(movement)) return p;
    const engine::Bounds2D bounds = capsule->bounds();
    const engine::Vector2 c = bounds.center, e = bounds.extents;

    // Vertical.
    float newY = p.y + movement.y;
    if (movement.y < 0.f) {
        // The ray runs from the centre to where the feet would end: half height 1 and a fall of
        // 0.4 give 1.4, so a fast fall can't skip the floor.
        const auto hit = engine::Physics2D::Raycast(c, {0.f, -1.f}, e.y - movement.y, MapMask());
        if (hit && StartsWith(NameOf(hit), "bottom")) {
            if (!IsGrounded) BecameGroundedThisFrame = true;
            IsGrounded = true;
            newY = hit.point.y;
        }
    } else {
        IsGrounded = false;
    }

    // Horizontal.
    float newX = p.x + movement.x;
    if (movement.x == 0.f) return {newX, newY};

    // Walls: the ray reaches as far as the move goes, so no step can pass through one.
    const float dirX = movement.x > 0.f ? 1.f : -1.f;
    IsHitWall = false;
    const auto wall = engine::Physics2D::Raycast(c, {dirX, 0.f}, std::max(e.x, std::fabs(movement.x)),
                                                 WallMask());
    if (wall) {
        const engine::Bounds2D wb = wall.collider->bounds();
        if (StartsWith(NameOf(wall), "left")) {
            newX = wb.max().x + e.x;
            IsHitWall = true;
        } else if (StartsWith(NameOf(wall), "right")) {
            newX = wb.min().x - e.x;
            IsHitWall = true;
        }
    }

    BaseCharacter* f = mCharacter.get();
    if (f && f->stateID() == StateID::HittedStateID && f->currentHitType == HitType::Hard) {
        if (IsHitWall && m_ForceInfo) {
            if (f->IsBoss()) {
                m_ForceInfo->force.x = 0.f;
                m_ForceInfo->friction = 0.f;
            } else {
                // The record is reversed, not m_Force, and the next UseForce carries the change
                // on. With the fallback 0.5, force 8 and friction 2 become -4 and -1.
                const float k = -AmountDecreaseWhenHitWall();
                m_ForceInfo->force.x *= k;
                m_ForceInfo->friction *= k;
            }
        }
        return {newX, newY};
    }

    // Body blocking against the opponent.
    const float ax = std::fabs(movement.x);
    const engine::Vector2 dir = ax <= 0.00001f ? engine::Vector2(0.f, 0.f) : engine::Vector2(dirX, 0.f);
    engine::Vector2 origin = c;
    engine::Vector2 rayDir = dir;
    float length = ax + e.x;
    if (!IsGrounded) {
        const BaseCharacter* op = f ? f->opponent() : nullptr;
        const float s = (op && op->transform()->position().x > p.x) ? 1.f : -1.f;
        origin = engine::Vector2(c.x, c.y - 0.75f);
        rayDir = dir * s;
        length = ax * s + e.x;
    }
    distanceRay = engine::Vector3(rayDir * length, 0.f);
    auto body = engine::Physics2D::Raycast(origin, rayDir, length, mOpponentLayerMask);
    if (!body) body = engine::Physics2D::Raycast({c.x, bounds.max().y - 0.1f}, rayDir, length, mOpponentLayerMask);
    if (!body) return {newX, newY};

    const engine::Bounds2D hb = body.collider->bounds();
    float contact = 0.f;
    if (movement.x > 0.f) {
        // An opponent whose centre lies behind the movement doesn't block, so overlapping fighters
        // can part.
        if (hb.center.x < c.x) return {newX, newY};
        // The x at which the capsule's front edge touches the other body, allowing for a capsule
        // set off the origin: x 0, centre 0.1, half width 0.5 and an edge at 2 give 1.4.
        contact = hb.min().x - (c.x - p.x + e.x);
    } else {
        if (hb.center.x > c.x) return {newX, newY};
        contact = hb.max().x + (p.x - c.x + e.x);
    }
    // A contact behind the fighter means the bodies overlap already. On the ground the fighter
    // then just stays, but in the air or with inComboAtk set it is pushed back to the contact. The
    // flag is used up here.
    const bool ahead = movement.x > 0.f ? contact >= p.x : contact <= p.x;
    if (ahead || !IsGrounded || (f && f->inComboAtk))
        newX = contact;
    else
        newX = p.x;
    if (f) f->inComboAtk = false;
    return {newX, newY};
}

void FighterPhysicController::Update() {
    engine::Transform* shadow = mShadow.get();
    if (!shadow) return;
    const float g = BattleManager::IsInstanceValid() ? BattleManager::I()->MapBound.min().y : 0.f;
    const float y = transform()->position().y;
    // The factor is 1 on the ground and 0 from maxHighShadow upward: with 2, a height of 0.5 gives
    // 0.75. A limit of zero or less hides the shadow and avoids the division.
    const float h = maxHighShadow > 0.f ? 1.f - std::min(maxHighShadow, y - g) / maxHighShadow : 0.f;
    const BaseCharacter* f = mCharacter.get();
    const float m = (f && !f->IsPlayer()) ? -1.f : 1.f;
    shadow->localScale = engine::Vector3(h * shadowMaxScale * m, 1.f, h * shadowMaxScale);
    const engine::Vector3 at = shadow->position();
    shadow->set_position({at.x, g + shadowOffsetY, at.z});
}
