// Random: the engine's range semantics (int excludes max, float includes both ends) and seeding.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace engine;

namespace {

// A state whose next draw is `out`: xoshiro128** returns rotl(s1 * 5, 7) * 9, and 5 and 9 are odd,
// so both multiplications can be undone modulo 2^32.
Random::State StateDrawing(uint32_t out) {
    // Works only for odd a. The start x = a is already right in its low 3 bits, because an odd
    // square is 1 modulo 8, and a round doubles the right bits: 3, 6, 12, 24, 48. Four rounds
    // would cover 32 bits, so five leave room.
    auto inverse = [](uint32_t a) {
        uint32_t x = a;  // Newton's iteration for the inverse modulo 2^32
        for (int i = 0; i < 5; ++i) x *= 2u - a * x;
        return x;
    };
    const uint32_t rotated = out * inverse(9u);
    // Rotating right by 7 undoes the generator's left rotation. For out = 0 this gives s1 = 0, so
    // the other words must stay nonzero or set_state would be handed the all-zero state it
    // replaces.
    const uint32_t s1 = ((rotated >> 7) | (rotated << 25)) * inverse(5u);
    return Random::State{{1u, s1, 2u, 3u}};
}

// Checks the helper against the real generator first, since the range tests below mean nothing if
// the forced draw is wrong.
TEST(Random, TheDrawingStateHelperIsRight) {
    for (uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x80000000u}) {
        Random::set_state(StateDrawing(v));
        EXPECT_EQ(Random::NextUInt(), v);
    }
}

TEST(Random, SeedingRepeatsTheSequenceAndStateRestoresIt) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    const auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);

    Random::InitState(7);
    // The state is copied before draw() advances the generator, so restoring it replays the same
    // eight numbers.
    const Random::State saved = Random::state();
    const auto b = draw();
    Random::set_state(saved);
    EXPECT_EQ(draw(), b);
    Random::set_state(Random::State{{0, 0, 0, 0}});  // an all-zero state would stick at zero
    EXPECT_NE(Random::state(), (Random::State{{0, 0, 0, 0}}));
}

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    struct Case {
        int min, max;
        uint32_t draw;
        int expected;
    };
    // The expected values follow min + draw % (max - min). For 0..10 the draw 4294967295 leaves 5,
    // and for -3..2 the draw 4 gives -3 + 4 = 1. The reversed 5..2 counts down: 5 - 2 % 3 = 3.
    // Equal ends must not divide by zero, and INT_MIN..INT_MAX has a span of 2^32 - 1, which does
    // not fit a signed int.
    for (Case c : {Case{5, 5, 123u, 5}, Case{0, 10, 0xFFFFFFFFu, 5}, Case{-3, 2, 0u, -3}, Case{-3, 2, 4u, 1},
                   Case{5, 2, 0u, 5}, Case{5, 2, 2u, 3},  // reversed: (max, min]
                   Case{INT_MIN, INT_MAX, 0xFFFFFFFEu, INT_MAX - 1}, Case{INT_MIN, INT_MAX, 0u, INT_MIN}}) {
        Random::set_state(StateDrawing(c.draw));
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << ".." << c.max << " draw " << c.draw;
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    struct Case {
        float min, max;
        uint32_t draw;
        float expected;
    };
    // Compared exactly, not nearly: the largest draw must land on max itself, with no rounding
    // past it or short of it.
    for (Case c : {Case{0.1f, 0.7f, 0u, 0.1f}, Case{0.1f, 0.7f, 0xFFFFFFFFu, 0.7f}, Case{-1.f, 1.f, 0xFFFFFFFFu, 1.f},
                   Case{2.f, -2.f, 0xFFFFFFFFu, -2.f}, Case{3.f, 3.f, 77u, 3.f}}) {
        Random::set_state(StateDrawing(c.draw));
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    }
    Random::set_state(StateDrawing(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.f);
    Random::set_state(StateDrawing(0u));
    EXPECT_EQ(Random::value(), 0.f);

    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const glm::vec2 p = Random::insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.f);
    }
}

}  // namespace
