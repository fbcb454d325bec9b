// Scalar helpers: rounding halves to even in single precision, conversions that never overflow,
// and Euler angles in the engine's rotation order.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(Math, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    // Adding 0.5 and flooring would fail here: in single precision 0.49999997 + 0.5 rounds to 1,
    // and 16777215 + 0.5 rounds to 16777216. NaN gives 0, and values beyond int stop at its
    // nearest limit.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2},
                   Case{-2.5f, -2}, Case{2.4999998f, 2}, Case{2.5000002f, 3}, Case{0.49999997f, 0},
                   Case{16777215.f, 16777215}, Case{std::nanf(""), 0}, Case{1e20f, INT_MAX}, Case{-1e20f, INT_MIN},
                   Case{std::numeric_limits<float>::infinity(), INT_MAX}})
        EXPECT_EQ(math::RoundToInt(c.v), c.expected) << c.v;
    EXPECT_EQ(math::Round(2.5f), 2.f);
}

TEST(Math, FloorAndCeilAreTotal) {
    EXPECT_EQ(math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(math::CeilToInt(-0.5f), 0);
    // 3e9 is above INT_MAX, 2147483647, and a plain cast of such a float is undefined behaviour in
    // C++.
    EXPECT_EQ(math::FloorToInt(3e9f), INT_MAX);
    EXPECT_EQ(math::CeilToInt(-3e9f), INT_MIN);
    EXPECT_EQ(math::FloorToInt(std::nanf("")), 0);
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(math::Lerp(0.f, 10.f, 1.5f), 10.f);
    EXPECT_FLOAT_EQ(math::LerpUnclamped(0.f, 10.f, 1.5f), 15.f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    // An empty range gives 0 where the formula would divide by zero.
    EXPECT_FLOAT_EQ(math::InverseLerp(2.f, 2.f, 3.f), 0.f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.9f, 1.f, 0.25f), 1.f);
    // Repeat wraps upwards for negatives: -1 + 3 = 2. PingPong turns back at 3, so 4 comes out as
    // 2.
    EXPECT_FLOAT_EQ(math::Repeat(-1.f, 3.f), 2.f);
    EXPECT_FLOAT_EQ(math::PingPong(4.f, 3.f), 2.f);
    EXPECT_TRUE(math::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(math::Approximately(1.f, 1.001f));
    EXPECT_EQ(math::Sign(0.f), 1.f);
}

TEST(Math, EulerAnglesRoundTrip) {
    for (Vector3 deg : {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 45, 0), Vector3(0, 0, 60),
                        Vector3(10, 20, 30), Vector3(300, 200, 100)}) {
        const Quaternion q = math::Euler(deg);
        const Quaternion back = math::Euler(math::ToEuler(q));
        // Rotations are compared rather than angles, as one rotation has several sets of angles.
        // The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-5f) << deg.x << "," << deg.y << "," << deg.z;
    }
    // Z, then X, then Y: a yaw of 90 turns forward (0,0,1) into right (1,0,0).
    const Vector3 f = math::Euler({0, 90, 0}) * Vector3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.f, 1e-6f);
    EXPECT_NEAR(f.z, 0.f, 1e-6f);
    // A negative angle comes back as its positive equivalent: -30 + 360 = 330.
    const Vector3 e = math::ToEuler(math::Euler({-30, 0, 0}));
    EXPECT_NEAR(e.x, 330.f, 1e-3f);
}

}  // namespace
