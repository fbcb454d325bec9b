#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

// xoshiro128**: small, fast and good enough for game draws.
constexpr uint64_t kDefaultSeed = 0x5eed5eedULL;

void Seed(Random::State& st, uint64_t seed) {
    // splitmix64 spreads any seed over the four words.
    for (auto& w : st.s) {
        seed += 0x9E3779B97F4A7C15ULL;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        w = static_cast<uint32_t>(z ^ (z >> 31));
    }
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

Random::State& Gen() {
    static Random::State st = [] {
        Random::State s{};
        Seed(s, kDefaultSeed);
        return s;
    }();
    return st;
}

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(uint64_t seed) { Seed(Gen(), seed); }

Random::State Random::state() { return Gen(); }

void Random::set_state(const State& st) {
    Gen() = st;
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) Gen().s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t* s = Gen().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Spans up to 2^32 - 1; the modulo bias of a 32-bit draw is below 1e-9 for game-sized spans.
    if (min < max) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(min - static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) {
    const float v = min + (max - min) * value();
    // Rounding may step just past an end; the ends themselves are part of the range.
    const float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(v, lo, hi);
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
