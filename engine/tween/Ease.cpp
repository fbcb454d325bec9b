/*
 * Turns a tween's progress into an eased value through one large switch, and converts eases to and
 * from names and integers. The conversions index one name table by enum value, so table and enum
 * must stay in the same order. A single file-level default stands in for Unset and is shared by
 * every caller without locking. The curve helpers above the switch serve the elastic, bounce and
 * exponential families.
 */
#include "engine/tween/Ease.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.f;
constexpr float kTwoPi = kPi * 2.f;
// With this overshoot, InBack dips about 10% below the start value: its minimum is near t = 0.42,
// at about -0.1.
constexpr float kBackDefault = 1.70158f;

// Must not hold Unset, because EaseEvaluate calls itself with this value; SetDefaultEase keeps
// that rule.
Ease gDefault = Ease::OutQuad;

// Entry i is the name of the enum value i, from Unset at 0 to InOutBounce at 31. A new ease needs
// its entry at the matching index, or names and stored integers shift.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",       "OutQuad",
    "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",
    "OutCirc",   "InOutCirc",  "InElastic",    "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",   "OutBounce",    "InOutBounce"};

// Four parabolas of equal curvature, which meet at 1 where t is 1/2.75, 2/2.75 and 2.5/2.75. Each
// later piece shifts t to its own lowest point and lifts the result. For t = 0.5 the shift gives
// about -0.0455, and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        // The dips shrink by a factor of four: 1/4, 1/16, then 1/64 below the end value.
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the end value; the curve then uses 1 and a quarter period shift.
void ElasticShape(float param, float period, float defaultPeriod, float& a, float& p, float& s) {
    a = std::isnan(param) ? 1.f : param;
    // A NaN period fails this comparison too and takes the default.
    p = period > 0.f ? period : defaultPeriod;
    if (a < 1.f) {
        a = 1.f;
        s = p / 4.f;
    } else {
        // The shift makes a * sin(s * 2pi / p) equal 1, so the curve lands on its end value
        // whatever the amplitude. For a = 2 it is p / 12.
        s = p / kTwoPi * std::asin(1.f / a);
    }
}

float Pow2(float x) { return std::exp2(x); }

}  // namespace

float EaseEvaluate(Ease ease, float t, float param, float period) {
    if (!(t > 0.f)) return 0.f;  // also NaN
    // Pinning both ends matters because some formulas miss them: OutExpo would give about 0.999 at
    // 1. It also keeps the square roots of the Circ curves from going negative.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Unset: return EaseEvaluate(gDefault, t, param, period);
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        // The InOut curves run the In shape at half size up to 0.5, then its mirror image. Here t
        // = 0.75 gives u = 0.5 and the result 0.875.
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u / 2.f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * u / 2.f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * u * u / 2.f;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * u * u * u / 2.f;
        }
        case Ease::InExpo: return Pow2(10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - Pow2(-10.f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return Pow2(20.f * t - 10.f) / 2.f;
            return (2.f - Pow2(10.f - 20.f * t)) / 2.f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.f;
            return std::sqrt(1.f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) {
                const float u = 2.f * t;
                return (1.f - std::sqrt(1.f - u * u)) / 2.f;
            }
            const float u = 2.f - 2.f * t;
            return (std::sqrt(1.f - u * u) + 1.f) / 2.f;
        }
        // Here u runs from -1 to 0, so the oscillation grows towards the end.
        case Ease::InElastic: {
            float a, p, s;
            ElasticShape(param, period, 0.3f, a, p, s);
            const float u = t - 1.f;
            return -(a * Pow2(10.f * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float a, p, s;
            ElasticShape(param, period, 0.3f, a, p, s);
            return a * Pow2(-10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
        }
        // The halves meet at u = 0, where both give 0.5.
        case Ease::InOutElastic: {
            float a, p, s;
            ElasticShape(param, period, 0.45f, a, p, s);
            const float u = 2.f * t - 1.f;
            if (u < 0.f) return -0.5f * (a * Pow2(10.f * u) * std::sin((u - s) * kTwoPi / p));
            return a * Pow2(-10.f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.f;
        }
        case Ease::InBack: {
            const float s = std::isnan(param) ? kBackDefault : param;
            return t * t * ((s + 1.f) * t - s);
        }
        case Ease::OutBack: {
            const float s = std::isnan(param) ? kBackDefault : param;
            const float u = t - 1.f;
            return 1.f + u * u * ((s + 1.f) * u + s);
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is scaled up to keep the dip
            // near 10%.
            const float s = (std::isnan(param) ? kBackDefault : param) * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return u * u * ((s + 1.f) * u - s) / 2.f;
            }
            const float u = 2.f * t - 2.f;
            return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
        }
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        // For t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns about 0.117.
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.f - OutBounce(1.f - 2.f * t)) / 2.f;
            return (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// "Unset" is a valid name here and yields Ease::Unset without a warning. The logged name is cut to
// 64 characters.
Ease ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (AsciiText::EqualsIgnoreCase(name, kNames[i])) return static_cast<Ease>(i);
    Debug::LogWarning("Unknown ease '" + std::string(name.substr(0, 64)) + "', using Linear");
    return Ease::Linear;
}

Ease EaseFromInt(int value) {
    if (value >= 0 && value < static_cast<int>(kNames.size())) return static_cast<Ease>(value);
    Debug::LogWarningf("Unknown ease {}, using Linear", value);
    return Ease::Linear;
}

// An out-of-range value is named "Linear", matching how EaseEvaluate treats it.
std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return (i >= 0 && i < static_cast<int>(kNames.size())) ? kNames[static_cast<size_t>(i)] : "Linear";
}

void SetDefaultEase(Ease ease) { gDefault = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease DefaultEase() { return gDefault; }

}  // namespace engine
