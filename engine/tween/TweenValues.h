/*
 * Each value kind holds a getter, a setter and its own settings, and works in two steps: Startup
 * captures the start and derives the working state, then Apply maps eased progress to a value and
 * writes it. LerpValue can also be turned round with From, which fixes both ends before Startup
 * runs. Progress may go past one run through the increments argument, which LerpValue and
 * JumpValue add as whole changes, while shakes and paths ignore it.
 */
#pragma once
// The value kinds a tweener drives: interpolated values (float, int, vectors, colour), shakes,
// jumps and paths. Internal to the tween layer; Tween.h builds them.
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine::tweenvalues {

// These let Add, Sub and Scale use the same expressions for Color as for vectors. Alpha is treated
// like the other channels and nothing is clamped.
inline Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color operator-(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color operator*(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// Brings a difference in degrees into [-180, 180], the shorter way round: 340 becomes -20, and
// -270 becomes 90. Exactly 180 or -180 keeps its sign.
inline float WrapAngle(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

template <typename T>
inline constexpr bool kLerpable = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                  std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                  std::is_same_v<T, Vector4> || std::is_same_v<T, Color>;

// start + change x progress, with the exact end (or start) at progress 1 (or 0).
template <typename T>
class LerpValue final : public TweenValue {
public:
    LerpValue(std::function<T()> get, std::function<void(T)> set, T end, bool angles)
        : get_(std::move(get)), set_(std::move(set)), endIn_(end), angles_(angles) {}

    void Startup(bool relative) override {
        // After From the ends are already settled. Reading the getter again would return the start
        // value From has just written and lose the real end.
        if (!fromDone_) {
            start_ = get_ ? get_() : T{};
            end_ = relative ? Add(start_, endIn_) : endIn_;
        }
        // From does not set change_, so this has to run in both cases before Apply or Distance
        // uses it.
        change_ = Sub(end_, start_);
        // Only absolute angles take the shorter way. A relative turn keeps its full size, as
        // wrapping 720 would leave no turn at all.
        if (angles_ && !relative) {
            if constexpr (std::is_same_v<T, float>) change_ = WrapAngle(change_);
            if constexpr (std::is_same_v<T, Vector3>)
                change_ = Vector3(WrapAngle(change_.x), WrapAngle(change_.y), WrapAngle(change_.z));
        }
    }

    void Apply(float eased, int increments) override {
        if (!set_) return;
        // Wrapped angles may finish a full turn away from end_: from 350 to 10 the change is 20,
        // so the last value is 370. Jumping to end_ would break the continuous turn.
        if (increments == 0 && eased == 1.f && !angles_) return set_(end_);
        if (increments == 0 && eased == 0.f) return set_(start_);
        // Every increment adds one whole change: start 0, change 10, increments 2 and progress 0.5
        // give 25.
        const float k = eased + static_cast<float>(increments);
        if constexpr (std::is_same_v<T, int>) {
            // Rounds the result rather than truncating it: 0 to 10 at progress 0.26 gives 3, not
            // 2.
            const double v = static_cast<double>(start_) + static_cast<double>(change_) * k;
            set_(math::RoundToInt(static_cast<float>(v)));
        } else {
            set_(Add(start_, Scale(change_, k)));
        }
    }

    // Size of the change after any angle wrapping, so it is only meaningful once Startup has run.
    // Colours count as four-component vectors.
    float Distance() const override {
        if constexpr (std::is_same_v<T, float>) return std::fabs(change_);
        else if constexpr (std::is_same_v<T, int>) return static_cast<float>(std::abs(change_));
        else if constexpr (std::is_same_v<T, Color>)
            return std::sqrt(change_.r * change_.r + change_.g * change_.g + change_.b * change_.b +
                             change_.a * change_.a);
        else return glm::length(change_);
    }

    // Makes the current value the end and endIn_ the start. With a current value of 5 and endIn_
    // 2, the start is 2, or 7 when relative. The start is written at once, so the target jumps
    // before the first Apply.
    bool From(bool relative) override {
        const T cur = get_ ? get_() : T{};
        start_ = relative ? Add(cur, endIn_) : endIn_;
        end_ = cur;
        fromDone_ = true;
        if (set_) set_(start_);
        return true;
    }

private:
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float k) {
        if constexpr (std::is_same_v<T, int>) return static_cast<int>(static_cast<float>(a) * k);
        else return a * k;
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    // endIn_ stays as the caller gave it: an end, an offset or, for From, the start. The other
    // three are worked out from it.
    T endIn_{}, start_{}, end_{}, change_{};
    bool angles_ = false;
    bool fromDone_ = false;
};

// Random offsets around the start that die down and end back on the start.
class ShakeValue final : public TweenValue {
public:
    ShakeValue(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
               int vibrato, float randomness, bool snapping, bool fadeOut)
        : get_(std::move(get)), set_(std::move(set)), duration_(duration), strength_(strength),
          vibrato_(vibrato), randomness_(randomness), snapping_(snapping), fadeOut_(fadeOut) {}

    void Startup(bool) override;
    void Apply(float eased, int) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    // Only sets the number of hits, together with vibrato_; the pace comes from the progress
    // passed to Apply.
    float duration_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_, fadeOut_;
    Vector3 start_{0.f};
    // Empty until Startup; the first and last entries are zero so the shake begins and ends on
    // start_.
    std::vector<Vector3> offsets_;
};

// Moves to the end while hopping `jumps` times `power` high on y.
class JumpValue final : public TweenValue {
public:
    JumpValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power, int jumps,
              bool snapping)
        : get_(std::move(get)), set_(std::move(set)), endIn_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps),
          snapping_(snapping) {}

    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    // Straight-line distance; the height of the hops is not counted.
    float Distance() const override { return glm::length(end_ - start_); }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 endIn_, start_{0.f}, end_{0.f};
    float power_;
    int jumps_;
    bool snapping_;
};

// Along a path from the start through the way points.
class PathValue final : public TweenValue {
public:
    PathValue(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
              PathType type, int resolution)
        : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), type_(type),
          resolution_(resolution) {}

    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    // 0 until Startup has built the path.
    float Distance() const override { return path_.Length(); }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    // Kept without the start, so Startup can build the path from wherever the target is then.
    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    TweenPath path_;
};

}  // namespace engine::tweenvalues
