/*
 * Checks the tween shortcuts for transforms: moves, scales, rotations, shakes, jumps and paths.
 * Each test makes objects in a scene, starts a shortcut and steps frames, then reads the transform
 * part-way and at the end. Intermediate values get a tolerance, while many end values must match
 * exactly. The last test uses the path class directly, without a scene, to pin down the length and
 * sampling that path tweens depend on.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class TransformTweensTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 0.1f;
    // The object has no parent yet, so its local position is also its world position until a test
    // calls SetParent.
    Transform* Make(Vector3 local = Vector3(0.f)) {
        auto* t = GameObject::Create("t")->transform();
        t->localPosition = local;
        return t;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEnds) {
    // The parent's offset of 10 makes local and world positions differ, so a tween that writes the
    // wrong one is caught.
    auto* parent = Make(Vector3(10.f, 0.f, 0.f));
    auto* t = Make();
    t->SetParent(parent, false);
    auto* s = Make();
    DOLocalMove(t, Vector3(1.f, 2.f, 3.f), 1.f).SetEase(Ease::Linear);
    DOScale(s, 2.f, 1.f).SetEase(Ease::Linear);
    auto* w = Make();
    DOMoveX(w, 4.f, 1.f).SetEase(Ease::Linear);
    Steps(5, kDt);
    ExpectNear(t->localPosition, Vector3(0.5f, 1.f, 1.5f));
    ExpectNear(s->localScale, Vector3(1.5f));
    EXPECT_NEAR(w->position().x, 2.f, 1e-4f);
    Steps(5, kDt);
    EXPECT_EQ(t->localPosition, Vector3(1.f, 2.f, 3.f));
    ExpectNear(t->position(), Vector3(11.f, 2.f, 3.f));
    EXPECT_EQ(s->localScale, Vector3(2.f));

    // This one works in world space: to stand at the world origin under a parent at x = 10, the
    // local x must become -10.
    DOMove(t, Vector3(0.f), 1.f);
    Steps(10, kDt);
    ExpectNear(t->position(), Vector3(0.f));
    ExpectNear(t->localPosition, Vector3(-10.f, 0.f, 0.f));
}

TEST_F(TransformTweensTest, BoundToTheTransform) {
    auto* t = Make();
    int kills = 0;
    DOLocalMoveY(t, 5.f, 1.f).OnKill([&] { ++kills; });
    DOScale(t, 3.f, 1.f);
    Step(kDt);
    // Both tweens are bound to the transform without an explicit SetTarget and both are counted,
    // though only one has an OnKill to report.
    EXPECT_EQ(DOKill(t), 2);
    EXPECT_EQ(kills, 1);
    // A null transform gives an inactive handle rather than a running tween.
    EXPECT_FALSE(DOLocalMove(nullptr, Vector3(1.f), 1.f).IsActive());

    auto* u = Make();
    int calls = 0;
    DOLocalMove(u, Vector3(1.f), 1.f).OnUpdate([&] { ++calls; }).OnKill([&] { ++calls; });
    Step(kDt);
    Destroy(u->gameObject());  // at the end of this frame
    Step(kDt);
    // Taken after the frame that destroys the object, since the tween may still update during it.
    // From here neither an update nor a kill callback may arrive.
    const int seen = calls;
    Steps(5, kDt);
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, RotationTakesTheShortWayUnlessBeyond360) {
    auto* a = Make();
    auto* b = Make();
    DOLocalRotate(a, Vector3(0.f, 0.f, 350.f), 1.f).SetEase(Ease::Linear);
    DOLocalRotate(b, Vector3(0.f, 0.f, 360.f), 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Steps(5, kDt);
    // From 0 to 350 the short way is -10 degrees, so half-way is -5, read back as 355. The long
    // way would show 175.
    EXPECT_NEAR(a->localEulerAngles().z, 355.f, 1e-2f);
    // FastBeyond360 keeps the full turn. The short way to 360 would be no movement at all.
    EXPECT_NEAR(b->localEulerAngles().z, 180.f, 1e-2f);
    Steps(5, kDt);
    EXPECT_NEAR(a->localEulerAngles().z, 350.f, 1e-2f);
    const float z = b->localEulerAngles().z;
    // A full turn may read back as either 0 or 360, and both are the same angle.
    EXPECT_TRUE(std::fabs(z) < 1e-2f || std::fabs(z - 360.f) < 1e-2f) << z;
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthAndReturnsToOrigin) {
    struct Case {
        const char* name;
        Vector3 strength;
        bool fadeOut;
    };
    for (const Case& k : {Case{"planar", Vector3(2.f, 2.f, 0.f), true}, Case{"3d", Vector3(1.f, 2.f, 3.f), false}}) {
        SCOPED_TRACE(k.name);
        // A fixed seed makes the random offsets, and so the checks below, the same on each run.
        Random::InitState(7);
        const Vector3 origin(5.f, -3.f, 1.f);
        auto* t = Make(origin);
        DOShakePosition(t, 1.f, k.strength, 20, 90.f, false, k.fadeOut);
        float moved = 0.f;
        // Nine of the ten frames, so each sample falls inside the shake. The tenth frame, after
        // the loop, ends it.
        for (int i = 0; i < 9; ++i) {
            Step(kDt);
            const Vector3 d = t->localPosition - origin;
            // Keeps the largest offset seen, because a single sample could lie close to the origin
            // even in a working shake.
            moved = std::max(moved, glm::length(d));
            EXPECT_LE(std::fabs(d.x), k.strength.x + 1e-4f);
            EXPECT_LE(std::fabs(d.y), k.strength.y + 1e-4f);
            // In the planar case the z strength is 0, so this also requires z to stay in place.
            EXPECT_LE(std::fabs(d.z), k.strength.z + 1e-4f);
        }
        EXPECT_GT(moved, 0.1f);
        Step(kDt);
        // Exact, so repeated shakes cannot make an object drift.
        EXPECT_EQ(t->localPosition, origin);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(TransformTweensTest, ShakeIsRepeatableFromTheSeed) {
    Vector3 first[2];
    for (Vector3& out : first) {
        // Reseeded before each shake is created, so both draw the same random numbers whenever the
        // shake draws them.
        Random::InitState(42);
        auto* t = Make();
        DOShakePosition(t, 0.5f, 3.f, 30);
        Steps(2, kDt);
        out = t->localPosition;
    }
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0].z, 0.f);  // a float strength shakes x and y
}

TEST_F(TransformTweensTest, ShakeScaleAndRotationEndOnTheirStart) {
    auto* t = Make();
    t->localScale = Vector3(2.f);
    t->localRotation = math::Euler(Vector3(0.f, 0.f, 30.f));
    const Quaternion r = t->localRotation;
    DOShakeScale(t, 0.5f, 0.5f);
    DOShakeRotation(t, 0.5f, 20.f);
    Steps(2, kDt);
    EXPECT_NE(t->localScale, Vector3(2.f));
    // Six frames in all, 0.6 seconds, run past the 0.5 second duration.
    Steps(4, kDt);
    EXPECT_EQ(t->localScale, Vector3(2.f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(t->localRotation, r)), 1.f, 1e-5f);
}

TEST_F(TransformTweensTest, JumpHopsAndLandsOnTheEnd) {
    auto* t = Make();
    // Two hops in one second take 0.5 seconds each, with tops of height 2 at 0.25 and 0.75, while
    // x moves evenly to 4.
    DOLocalJump(t, Vector3(4.f, 0.f, 0.f), 2.f, 2, 1.f).SetEase(Ease::Linear);
    Step(0.25f);
    ExpectNear(t->localPosition, Vector3(1.f, 2.f, 0.f));  // top of the first hop
    Step(0.25f);
    ExpectNear(t->localPosition, Vector3(2.f, 0.f, 0.f));  // between hops
    Step(0.25f);
    EXPECT_NEAR(t->localPosition.y, 2.f, 1e-4f);
    Step(0.25f);
    EXPECT_EQ(t->localPosition, Vector3(4.f, 0.f, 0.f));
}

TEST_F(TransformTweensTest, PathPassesItsWayPointsAndEndsOnTheLast) {
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto* t = Make();
        // The object's own position at the origin is the start of the path, so the list holds only
        // the points to come.
        const std::vector<Vector3> wps = {Vector3(2.f, 2.f, 0.f), Vector3(4.f, 0.f, 0.f)};
        DOPath(t, wps, 1.f, type, 10).SetEase(Ease::Linear);
        float nearest = 1e9f;
        for (int i = 0; i < 100; ++i) {
            Step(0.01f);
            // A frame need not fall exactly on the way point, so the closest approach is kept. On
            // the straight path one frame covers about 0.057 units, which puts the nearest sample
            // within 0.03.
            nearest = std::min(nearest, glm::length(t->position() - wps[0]));
            // Leaves the smooth curve a little room to dip below its end points.
            EXPECT_GE(t->position().y, -0.5f);
        }
        EXPECT_LT(nearest, 0.05f);
        // A hundred additions of 0.01 may fall just short of 1, and this extra frame makes sure
        // the end is reached.
        Step(0.01f);
        EXPECT_EQ(t->position(), wps[1]);
    }
}

TEST_F(TransformTweensTest, SpeedBasedPathUsesItsLength) {
    auto* t = Make();
    Tween p = DOLocalPath(t, {Vector3(3.f, 0.f, 0.f), Vector3(3.f, 4.f, 0.f)}, 7.f, PathType::Linear)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    Step(kDt);
    // 7 is a speed here: the path is 3 + 4 = 7 units long, so it takes one second. The duration is
    // read after the first step.
    EXPECT_NEAR(p.Duration(), 1.f, 1e-4f);
    Steps(4, kDt);
    // Half a second covers 3.5 units: 3 along x, then 0.5 up.
    ExpectNear(t->localPosition, Vector3(3.f, 0.5f, 0.f));
}

TEST(TweenPath, EndsLengthAndCurveThroughPoints) {
    const TweenPath line({Vector3(0.f), Vector3(3.f, 4.f, 0.f)}, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(line.Length(), 5.f);
    ExpectNear(line.Evaluate(0.5f), Vector3(1.5f, 2.f, 0.f));

    const std::vector<Vector3> pts = {Vector3(0.f), Vector3(1.f, 1.f, 0.f), Vector3(2.f, 0.f, 0.f),
                                      Vector3(3.f, 1.f, 0.f)};
    const TweenPath curve(pts, PathType::CatmullRom, 10);
    EXPECT_EQ(curve.Evaluate(0.f), pts.front());
    EXPECT_EQ(curve.Evaluate(1.f), pts.back());
    // The three straight pieces between the points are each the square root of 2 long. The small
    // allowance is for measuring the curve by samples.
    EXPECT_GT(curve.Length(), 3.f * std::sqrt(2.f) - 1e-3f);  // a curve through them is no shorter
    // Symmetric points: the middle way points sit at a third and two thirds of the length.
    ExpectNear(curve.Evaluate(1.f / 3.f), pts[1], 2e-2f);
    ExpectNear(curve.Evaluate(2.f / 3.f), pts[2], 2e-2f);

    // With one point the length is 0, so evaluation must return that point without dividing by the
    // length.
    const TweenPath single({Vector3(1.f)}, PathType::CatmullRom, 10);
    EXPECT_EQ(single.Length(), 0.f);
    EXPECT_EQ(single.Evaluate(0.7f), Vector3(1.f));
}
