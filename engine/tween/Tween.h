#pragma once
// Tweens: values driven over time by the tweens phase of the frame.
//
//   Tween::To([img] { return img->fillAmount; }, [img](float v) { img->fillAmount = v; }, 1.f, 0.3f)
//       .SetTarget(img).SetEase(Ease::Linear).OnComplete([] { ... });
//   Tween s = Tween::Sequence();
//   s.AppendInterval(0.5f).AppendCallback(fn).Join(Tween::To(...));
//   Tween::DelayedCall(3.f, fn);              // unscaled unless told otherwise
//   Tween::KillTarget(group, /*complete=*/false);
//
// A Tween is a small handle (copy it freely). Once its tween is killed or finished the handle is
// inactive and every call on it does nothing. The value kinds are float, int, Vector2/3/4 and Color,
// chosen by the getter's return type; an int tween rounds halves to even.
//
// Timing: a tween advances in the tweens phase by Time::deltaTime (scaled; a time scale of 0
// freezes it) or, after SetUpdate(true), by Time::unscaledDeltaTime. One created during a frame
// first advances in the next tweens phase that runs after its creation. Its delay runs once, before
// the first loop; OnStart fires once the delay is over (again after a Restart); OnUpdate after every advance;
// OnStepComplete after each loop (a yoyo there-and-back is two loops); OnComplete at the end; OnKill
// when it is killed (by handle, by target, or after completing). A tween bound to a target with
// SetTarget is killed silently (no callbacks) once the target is destroyed, and its getter and
// setter are never called after that.
//
// Sequences are timelines of tweens and callbacks. A tween added to a sequence belongs to it: its
// own delay, loops (finite) and ease still apply, but it is played by the sequence (Pause, Play,
// Goto, Restart and Complete on it are ignored; Kill removes it from the timeline's effect).
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenValues.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Tween {
public:
    Tween() = default;

    // ---- Creating tweens ----

    // From the getter's current value (read when the tween starts, after its delay) to `endValue`.
    template <typename G, typename S, typename T = std::decay_t<std::invoke_result_t<G&>>>
    static Tween To(G getter, S setter, std::type_identity_t<T> endValue, float duration) {
        static_assert(tweenvalues::kLerpable<T>, "tweens drive float, int, Vector2/3/4 or Color");
        return Custom(std::make_unique<tweenvalues::LerpValue<T>>(std::function<T()>(std::move(getter)),
                                                                  std::function<void(T)>(std::move(setter)),
                                                                  endValue, false),
                      duration);
    }
    // Like To, for angles in degrees: the change takes the short way round unless relative.
    static Tween ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                         float duration);
    // A value that belongs to nobody: `onValue` receives it from `from` to `to`.
    template <typename T>
    static Tween Value(T from, std::type_identity_t<T> to, float duration,
                       std::type_identity_t<std::function<void(T)>> onValue) {
        return To([from] { return from; }, std::move(onValue), to, duration);
    }
    // Any value kind written against TweenValue.
    static Tween Custom(std::unique_ptr<TweenValue> value, float duration);
    // An empty timeline; see Append and friends.
    static Tween Sequence();
    // Calls `callback` after `delay` seconds (unscaled by default). Kill the handle to cancel it.
    static Tween DelayedCall(float delay, Callback<void()> callback, bool ignoreTimeScale = true);
    // Random offsets around the start value, dying down when `fadeOut`, ending on the start value.
    // `vibrato` is hits per second; `randomness` (0..180 degrees) bends each hit away from straight
    // back across the start. A zero z strength shakes in the x-y plane only.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90.f, bool snapping = false,
                       bool fadeOut = true);
    // Moves to `endValue` hopping `jumps` times `power` high on y.
    static Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float power, int jumps, float duration, bool snapping = false);
    // Along a path from the current value through `waypoints` (the last one is the end), at constant
    // speed; a Catmull-Rom segment is measured in `resolution` pieces.
    static Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
                      int resolution = 10);

    // ---- Tweens by target ----

    // Kills every live tween bound to `target` (nested ones too). With `complete`, each first jumps to
    // its end and fires OnComplete (endless ones are only killed). Returns how many.
    static int KillTarget(const Object* target, bool complete = false);
    template <typename T>
    static int KillTarget(const Ref<T>& target, bool complete = false) {
        return KillTarget(static_cast<const Object*>(target.get()), complete);
    }
    static int CompleteTarget(const Object* target);
    static int PauseTarget(const Object* target);
    static int PlayTarget(const Object* target);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);
    static int ActiveCount();
    // Room for `count` tweens live at once, their values and short sequences included, so play
    // that stays within it makes no heap allocation for them. For a screen's setup.
    static void Reserve(int count);

    // ---- Settings (each returns the handle for chaining) ----

    // Binds the tween to an object: it dies silently with it and KillTarget finds it.
    // nullptr unbinds; an empty or dead Ref binds to nothing alive (the tween is dropped).
    Tween SetTarget(const Object* target) const;
    template <typename T>
    Tween SetTarget(const Ref<T>& target) const {
        return BindTarget(static_cast<const Object*>(target.get()), true);
    }
    // Unset is the default ease. `param` is the Back overshoot or the Elastic amplitude; `period`
    // the Elastic period.
    Tween SetEase(Ease ease, float param = kEaseDefaultParam, float period = 0.f) const;
    // By enum name; an unknown name is Linear (logged once per call).
    Tween SetEase(std::string_view name) const;
    Tween SetDelay(float seconds) const;
    // Count of plays (-1 endless). A yoyo there-and-back is two loops.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The duration given at creation is a speed in units per second.
    Tween SetSpeedBased(bool speedBased = true) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // Plays from the given end value (or, `relative`, current + end) back to the current value; the
    // start is applied at once.
    Tween From(bool relative = false) const;
    // true: unscaled time (ignores the time scale).
    Tween SetUpdate(bool independentUpdate) const;
    // false: a finished tween stays alive (paused at its end) until killed, so it can be restarted.
    Tween SetAutoKill(bool autoKill) const;
    Tween OnStart(Callback<void()> fn) const;
    Tween OnUpdate(Callback<void()> fn) const;
    Tween OnStepComplete(Callback<void()> fn) const;
    Tween OnComplete(Callback<void()> fn) const;
    Tween OnKill(Callback<void()> fn) const;

    // ---- Sequences (only before the sequence starts) ----

    Tween Append(Tween t) const;  // after everything so far
    Tween Join(Tween t) const;  // at the start of the last added tween, callback or interval
    Tween Insert(float atSeconds, Tween t) const;  // at a time on the timeline
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback<void()> fn) const;
    Tween InsertCallback(float atSeconds, Callback<void()> fn) const;

    // ---- Control ----

    void Kill(bool complete = false) const;
    // Jumps to the end, firing OnComplete (ignored for endless tweens).
    void Complete() const;
    void Pause() const;
    void Play() const;
    // From the start (values go back to their start), playing.
    void Restart(bool includeDelay = true) const;
    // To `seconds` past the delay (loops included), without callbacks except OnComplete when that is
    // the end; then paused unless `andPlay`.
    void Goto(float seconds, bool andPlay = false) const;

    // ---- State ----

    bool IsActive() const;
    bool IsPlaying() const;
    // Reached its end; only seen on a tween kept alive with SetAutoKill(false).
    bool IsComplete() const;
    bool IsSequence() const;
    // One loop, or all loops (-1 when endless). For a speed-based tween valid once it started.
    float Duration(bool includeLoops = true) const;
    // Time played past the delay.
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return slot_ == o.slot_ && serial_ == o.serial_; }

private:
    explicit Tween(TweenCore* c);
    TweenCore* Live() const;
    Tween BindTarget(const Object* target, bool wanted) const;

    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
