#pragma once
// 2D colliders for queries. Each enabled collider owns one Box2D body whose fixtures carry the
// collider in their user data; the object's layer (0-31) is read at query time, because Box2D's
// own filter bits are only 16 wide. Fighters and stage pieces are placed by game code; the layer
// moves a collider's body to its object's pose before a query that could see it.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class b2Body;

namespace engine {

// An axis-aligned box in world space.
struct Bounds2D {
    Vector2 center{0.f};
    Vector2 extents{0.f};  // half the size
    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    Vector2 size() const { return extents * 2.f; }
};

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    // Settings only: the copy makes its own body when enabled.
    Collider2D(const Collider2D& o) : Behaviour(o), offset(o.offset) {}
    ~Collider2D() override;

    Vector2 offset{0.f};

    // The world box around the collider as its object stands now.
    Bounds2D bounds() const;
    // Moves the body to the object's pose now (queries do this themselves).
    void SyncTransform();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    b2Body* body() const { return body_; }
    int layer() const;

protected:
    // World pose of the shape: centre, rotation (radians) and scale along the object's axes.
    struct Pose {
        Vector2 center{0.f};
        float angle = 0.f;
        Vector2 scale{1.f};
    };
    Pose WorldPose() const;
    // Builds the fixtures for the scaled shape, centred on the body's origin.
    virtual void BuildFixtures(const Vector2& scale) = 0;
    virtual Bounds2D ShapeBounds(const Pose& pose) const = 0;
    // The shape values the fixtures were built from changed.
    virtual bool ShapeChanged(const Vector2& scale) const = 0;
    void ClearFixtures();

private:
    void CreateBody();
    void Place(bool rebuild);
    void DestroyBody();
    b2Body* body_ = nullptr;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
    Vector2 size{1.f, 1.f};

protected:
    void BuildFixtures(const Vector2& scale) override;
    Bounds2D ShapeBounds(const Pose& pose) const override;
    bool ShapeChanged(const Vector2& scale) const override;

private:
    Vector2 builtSize_{-1.f, -1.f};
    Vector2 builtScale_{0.f};
};

// A box with a half circle at each end along its direction: a box plus two circles.
class CapsuleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CapsuleCollider2D)
    enum class Direction { Vertical = 0, Horizontal = 1 };
    Vector2 size{0.5f, 1.f};
    Direction direction = Direction::Vertical;

protected:
    void BuildFixtures(const Vector2& scale) override;
    Bounds2D ShapeBounds(const Pose& pose) const override;
    bool ShapeChanged(const Vector2& scale) const override;

private:
    Vector2 builtSize_{-1.f, -1.f};
    Vector2 builtScale_{0.f};
    Direction builtDirection_ = Direction::Vertical;
};

}  // namespace engine
