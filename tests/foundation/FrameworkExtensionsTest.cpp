/*
 * Checks stateless math helpers: finite-value tests for vectors and quaternions, the conversion of
 * a layer number to a bit mask, and projections onto an axis or a line. The tests share no mutable
 * state and set up no engine, so their order does not matter. The projection inputs are mostly
 * small whole numbers, so a failure can be worked out by hand.
 */
#include "foundation/LayerMaskExtensions.h"
#include "foundation/QuaternionExtensions.h"
#include "foundation/VectorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using KivFramework::VectorExtensions;
using KivFramework::ExtensionMethods::LayerMaskExtensions;
using KivFramework::ExtensionMethods::QuaternionExtensions;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FrameworkExtensions, IsValid) {
    // 3e30 is finite, but its square is beyond the float range, so a check that went through the
    // squared length would wrongly reject this vector.
    EXPECT_TRUE(VectorExtensions::IsValid(Vector3(1, -2, 3e30f)));
    EXPECT_FALSE(VectorExtensions::IsValid(Vector3(0, kNaN, 0)));
    EXPECT_FALSE(VectorExtensions::IsValid(Vector3(0, 0, -kInf)));
    EXPECT_TRUE(VectorExtensions::IsValid(Vector2(0, 0)));
    EXPECT_FALSE(VectorExtensions::IsValid(Vector2(kInf, 0)));
    EXPECT_TRUE(QuaternionExtensions::IsValid(Quaternion(1, 0, 0, 0)));
    EXPECT_FALSE(QuaternionExtensions::IsValid(Quaternion(kNaN, 0, 0, 0)));
    EXPECT_FALSE(QuaternionExtensions::IsValid(Quaternion(1, 0, 0, kInf)));
}

TEST(FrameworkExtensions, GetRaycastValue) {
    struct Case {
        int32_t mask;
        int32_t want;
    };
    // The shift count wraps at 32: layer 32 gives the same 1 as layer 0, and -1 acts as 31, which
    // sets just the sign bit.
    const Case cases[] = {{0, 1},
                          {5, 32},
                          {31, std::numeric_limits<int32_t>::min()},
                          {32, 1},
                          {-1, std::numeric_limits<int32_t>::min()}};
    for (const auto& c : cases) EXPECT_EQ(LayerMaskExtensions::GetRaycastValue(c.mask), c.want) << c.mask;
}

TEST(FrameworkExtensions, NearestPoints) {
    // The direction is scaled to (1,0,0) first, so the dot product is 3. With the flag set below,
    // the dot product is 2*3 = 6, and 6 times (2,0,0) gives 12.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector3(2, 0, 0), Vector3(3, 4, 5)), Vector3(3, 0, 0));
    // Taken as normalised: the length is not divided out.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector3(2, 0, 0), Vector3(3, 4, 5), true),
              Vector3(12, 0, 0));
    // A direction shorter than 1e-5 becomes zero.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis(Vector3(1e-6f, 0, 0), Vector3(3, 4, 5)), Vector3(0));
    // Arguments are direction, point, point on the line. The offset (2,4,5) has length 4 along y,
    // and (1,0,0) + (0,4,0) = (1,4,0).
    EXPECT_EQ(VectorExtensions::NearestPointOnLine(Vector3(0, 3, 0), Vector3(3, 4, 5), Vector3(1, 0, 0)),
              Vector3(1, 4, 0));
    EXPECT_EQ(VectorExtensions::XZ(Vector3(1, 2, 3)), Vector2(1, 3));
    EXPECT_EQ(VectorExtensions::YZ(Vector3(1, 2, 3)), Vector2(2, 3));
}

}  // namespace
