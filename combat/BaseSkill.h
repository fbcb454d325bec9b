#pragma once
// Base of every skill object: made from a template, started with its owner fighter, stepped by
// itself and hidden when done. Starting puts the object and its colliders on the owner's skill
// layer and aims the target mask at the opponent's skill layer and hurt-boxes, so a skill never
// touches its own side. Every skill finds what it touches with QueryHits.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/PooledObject.h"

#include <cstdint>
#include <vector>

class BaseCharacter;

class BaseSkill : public KivFramework::PooledObject {
    ENGINE_COMPONENT(BaseSkill)

    static constexpr const char* kSmallSkillTag = "SMALL_SKILL";

    uint32_t targetMask = 0;
    bool IsStarted = false;
    engine::Ref<BaseCharacter> owner;
    engine::Ref<BaseCharacter> enemy;
    engine::PooledVector<engine::Ref<engine::Collider2D>> allCollider2D;

    // One result of the hit query.
    struct SkillHit {
        engine::Collider2D* collider = nullptr;
        engine::Vector3 point{0.f};
        // The skill the collider belongs to, when it is one.
        BaseSkill* skill = nullptr;
        // The fighter behind a hurt-box, or nullptr.
        BaseCharacter* fighter = nullptr;
        // The collider carries the small-skill tag.
        bool small = false;
    };
    // Every new skill fills its hit lists again, so they live in recycled storage.
    using SkillHitList = engine::PooledVector<SkillHit>;

    virtual void StartSkill(BaseCharacter* newOwner);
    // Ends the skill: back to its pool, or destroyed when it has none. Safe to call again.
    virtual void HideSkill();
    virtual void PreCreated(BaseCharacter* newOwner);

    void Awake() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Every collider of the target mask overlapping the oriented box (angle in degrees), except
    // this skill's own object; each fighter appears once, however many hurt-boxes it has.
    // Returns the count; `out` is reused.
    int QueryHits(engine::Vector2 center, engine::Vector2 size, float angleDeg, SkillHitList& out);
    bool IsSmallSkill() const;
    // Sets the layer of the object and of every gathered collider.
    void SetSkillLayer(int layer);
};
