/*
 * Checks easing curves as functions of a time fraction, then checks how a name, an integer or the
 * unset value is turned into a curve. The curve tests are plain tests that compare results with
 * exact end points and a table of known values. The lookup tests run on the engine fixture, since
 * they count log lines and change the shared default ease. Rejected lookups are expected to give
 * Linear and leave a log line.
 */
#include "engine/tween/Ease.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

struct Mid {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out from the curves' formulas.
const Mid kMidpoints[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::InOutQuart, 0.5f, 0.5f},
    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},   {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f},   {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InBounce, 0.5f, 0.234375f},     {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::InOutBounce, 0.5f, 0.5f},
};

}  // namespace

// The loop walks the integer values from Linear to InOutBounce, so the enumerators must stay
// contiguous with those two at the ends. The comparisons are exact: a curve that lands merely
// close to 0 or 1 fails.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseEvaluate(e, 0.f), 0.f);
        EXPECT_EQ(EaseEvaluate(e, 1.f), 1.f);
        // Outside the range clamps rather than extrapolating.
        EXPECT_EQ(EaseEvaluate(e, -0.5f), 0.f);
        EXPECT_EQ(EaseEvaluate(e, 7.f), 1.f);
    }
}

TEST(Ease, KnownMidpoints) {
    for (const Mid& m : kMidpoints) {
        SCOPED_TRACE(std::string(EaseName(m.ease)) + " at " + std::to_string(m.t));
        // The table holds rounded decimals and the curves work in floats, so this allows a small
        // error where the end points allow none.
        EXPECT_NEAR(EaseEvaluate(m.ease, m.t), m.expected, 2e-6f);
    }
}

TEST(Ease, ParametersShapeBackAndElastic) {
    // No overshoot turns InBack into a plain cubic.
    EXPECT_NEAR(EaseEvaluate(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
    // A longer period rings less within the first half.
    EXPECT_NE(EaseEvaluate(Ease::OutElastic, 0.3f, 1.f, 0.6f), EaseEvaluate(Ease::OutElastic, 0.3f));
}

// The fixture supplies Log(), which the parsing test needs to tell an accepted name from a
// fallback.
class EaseNames : public engine::testing::EngineTest {};

TEST_F(EaseNames, ParseByNameAndIntegerWithLinearFallback) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
        EXPECT_EQ(EaseFromInt(i), e);
    }
    EXPECT_EQ(ParseEase("outquad"), Ease::OutQuad);
    // Still empty after a round trip of every name and integer and a lower-case spelling, so none
    // of those counted as a fallback.
    EXPECT_TRUE(Log().Lines().empty());

    EXPECT_EQ(ParseEase("OutWobble"), Ease::Linear);
    EXPECT_EQ(Log().Count("OutWobble"), 1u);
    EXPECT_EQ(ParseEase(""), Ease::Linear);
    EXPECT_EQ(EaseFromInt(99), Ease::Linear);
    EXPECT_EQ(EaseFromInt(-1), Ease::Linear);
    // The four fallbacks above leave four lines in total, one of them naming OutWobble.
    EXPECT_EQ(Log().Lines().size(), 4u);
}

TEST_F(EaseNames, DefaultEaseIsOutQuadAndConfigurable) {
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    // Unset is resolved through the default: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.25f), 0.4375f);
    SetDefaultEase(Ease::InQuart);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.5f), 0.0625f);
    // Unset as the default brings back OutQuad, so the default cannot end up referring to itself.
    SetDefaultEase(Ease::Unset);
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
}
