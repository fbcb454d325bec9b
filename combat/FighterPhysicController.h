#pragma once
// Moves a fighter rig kinematically in x-y at the fixed rate: one force record at a time, friction
// and gravity per step (neither scaled by the step length), the frame's Move requests, a ground ray
// on "MAP" (colliders named "bottom*"), a wall ray on "WALL" ("left*", "right*") and body rays
// against the opponent. Hard hits bounce off walls. It also scales the ground shadow every frame.
#include "data/ForceInfo.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <optional>

class BaseCharacter;

class FighterPhysicController : public engine::Behaviour {
    ENGINE_COMPONENT(FighterPhysicController)

    engine::Ref<engine::CapsuleCollider2D> m_Capsule;
    engine::Vector2 m_PreviousPosition{0.f, 0.f};
    engine::Vector2 m_CurrentPosition{0.f, 0.f};
    engine::Vector2 m_NextMovement{0.f, 0.f};
    std::optional<ForceInfo> m_ForceInfo;
    engine::Vector2 m_Force{0.f, 0.f};
    uint32_t mOpponentLayerMask = 0;
    engine::Ref<engine::Transform> mShadow;
    float maxHighShadow = 2.f;
    float shadowMaxScale = 1.f;
    float shadowOffsetY = 0.01f;
    bool IsGrounded = false;
    bool IsHitWall = false;
    bool BecameGroundedThisFrame = false;
    engine::Ref<BaseCharacter> mCharacter;
    engine::Vector3 distanceRay{1.f, 1.f, 1.f};

    engine::CapsuleCollider2D* PhysicCollider() const { return m_Capsule.get(); }
    engine::Vector2 CurrentForce() const { return m_Force; }

    // A clone of `force` becomes the active record, mirrored when direction.x < 0 (force x and
    // friction), halved in x and without y for a boss. A record with non-finite or absurd values
    // is refused (logged).
    void SetForce(engine::Vector2 direction, const ForceInfo& force, bool resetCurrentForce);
    void Move(engine::Vector2 movement) { m_NextMovement += movement; }
    // A wall right behind the fighter, within its half width.
    bool IsTouchWall() const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override {
        m_Capsule.Remap(map);
        mShadow.Remap(map);
        mCharacter.Remap(map);
    }

    // Larger speeds or frictions than this are treated as broken data.
    static constexpr float kMaxForce = 10000.f;

private:
    // The stage layers' masks, looked up once the layers are named.
    uint32_t MapMask();
    uint32_t WallMask() const;
    uint32_t mapMask_ = 0;
    mutable uint32_t wallMask_ = 0;
    engine::Vector2 UpdatePosition(engine::Vector2 movement);
    engine::Vector2 Position2D() const;
};
