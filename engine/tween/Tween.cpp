/*
 * Implements the light handle through which callers create, configure and control tweens. A handle
 * holds only a slot and a serial number; the state itself sits in a TweenCore obtained from
 * TweenManager. Member calls look the core up again through Live, so a handle whose tween is gone
 * does nothing or returns a neutral value. Settings are written straight to the core and return
 * the handle for chaining, while starting over, seeking, killing and inserting are passed to the
 * manager. Tweens nested in a sequence refuse several settings, because the sequence governs their
 * timing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Cleans a time given by the caller: negative, NaN and infinite values all become 0.
float Seconds(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

}  // namespace

// A null core gives slot 0 and serial 0, the same pair for every such handle.
Tween::Tween(TweenCore* c) : slot_(c ? c->slot : 0), serial_(c ? c->serial : 0) {}

// A core already flagged as killed counts as gone, even if the manager still finds it. Do not keep
// the returned pointer in place of the handle; look it up again for each operation.
TweenCore* Tween::Live() const {
    TweenCore* c = TweenManager::Find(slot_, serial_);
    return (c && !c->killed) ? c : nullptr;
}

// ---- Creating ----

Tween Tween::Custom(std::unique_ptr<TweenValue> value, float duration) {
    TweenCore* c = TweenManager::Create(TweenCore::Kind::Tweener);
    c->value = std::move(value);
    c->duration = Seconds(duration);
    return Tween(c);
}

// The final true selects the short way round: from 170 to -170 degrees it turns 20, not 340.
Tween Tween::ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                     float duration) {
    return Custom(std::make_unique<tweenvalues::LerpValue<float>>(std::move(getter), std::move(setter), endDegrees,
                                                                  true),
                  duration);
}

// Starts without a value of its own; its content comes from Append, Join, Insert and the callback
// calls.
Tween Tween::Sequence() { return Tween(TweenManager::Create(TweenCore::Kind::Sequence)); }

// A tween with no value, whose duration is the wait and whose completion runs the callback.
// Calling OnComplete on the returned handle therefore replaces the callback instead of adding a
// second one.
Tween Tween::DelayedCall(float delay, Callback<void()> callback, bool ignoreTimeScale) {
    TweenCore* c = TweenManager::Create(TweenCore::Kind::Tweener);
    c->duration = Seconds(delay);
    c->ease = Ease::Linear;
    c->independent = ignoreTimeScale;
    c->onComplete = std::move(callback);
    return Tween(c);
}

// The duration goes to both the shake value and Custom. It is cleaned for the first here and for
// the second inside Custom, so the two agree.
Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    Tween t = Custom(std::make_unique<tweenvalues::ShakeValue>(std::move(getter), std::move(setter), Seconds(duration),
                                                               strength, vibrato, randomness, snapping, fadeOut),
                     duration);
    // Replaces the default ease so that the shake advances evenly in time; fading out is a
    // separate flag given to ShakeValue.
    return t.SetEase(Ease::Linear);
}

Tween Tween::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float power, int jumps, float duration, bool snapping) {
    Tween t = Custom(std::make_unique<tweenvalues::JumpValue>(std::move(getter), std::move(setter), endValue, power,
                                                              jumps, snapping),
                     duration);
    return t;
}

Tween Tween::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    // Only a warning: the tween is still created and keeps its duration, so its timing and
    // callbacks remain usable.
    if (waypoints.empty()) Debug::LogWarning("A path tween without way points stays where it is");
    return Custom(std::make_unique<tweenvalues::PathValue>(std::move(getter), std::move(setter), std::move(waypoints),
                                                           type, resolution),
                  duration);
}

// ---- By target ----

int Tween::KillTarget(const Object* target, bool complete) { return TweenManager::KillTarget(target, complete); }
int Tween::CompleteTarget(const Object* target) { return TweenManager::CompleteTarget(target); }
// Pausing and resuming by target share one manager call and differ only in the flag.
int Tween::PauseTarget(const Object* target) { return TweenManager::SetPlayingTarget(target, false); }
int Tween::PlayTarget(const Object* target) { return TweenManager::SetPlayingTarget(target, true); }
bool Tween::IsTweening(const Object* target) { return TweenManager::IsTweening(target); }
int Tween::KillAll(bool complete) { return TweenManager::KillAll(complete); }
int Tween::ActiveCount() { return TweenManager::ActiveCount(); }
void Tween::Reserve(int count) { TweenManager::Reserve(count); }

// ---- Settings ----

Tween Tween::BindTarget(const Object* target, bool wanted) const {
    if (TweenCore* c = Live()) {
        // Kept apart from the reference itself: a null target with wanted set leaves hasTarget
        // true and the reference empty, which differs from a tween that was never bound.
        c->hasTarget = wanted || target != nullptr;
        c->target = Ref<Object>(const_cast<Object*>(target));
    }
    return *this;
}

// Passing null here clears the binding, because wanted is false.
Tween Tween::SetTarget(const Object* target) const { return BindTarget(target, false); }

Tween Tween::SetEase(Ease ease, float param, float period) const {
    if (TweenCore* c = Live()) {
        // Unset is resolved now, so a later SetDefaultEase does not alter this tween. Sequences
        // fall back to Linear, since any other curve would warp the timing of everything inside
        // them.
        if (ease == Ease::Unset) ease = c->kind == TweenCore::Kind::Sequence ? Ease::Linear : DefaultEase();
        c->ease = ease;
        // Stored unchecked on purpose, unlike the period: NaN is the marker for the curve's own
        // default.
        c->easeParam = param;
        c->easePeriod = std::isfinite(period) ? period : 0.f;
    }
    return *this;
}

Tween Tween::SetEase(std::string_view name) const {
    // Checked before parsing so that an inactive handle does not log a warning about an unknown
    // name.
    if (!Live()) return *this;
    return SetEase(ParseEase(name));
}

Tween Tween::SetDelay(float seconds) const {
    TweenCore* c = Live();
    if (!c) return *this;
    if (c->nested) {
        Debug::LogWarning("SetDelay on a tween inside a sequence is ignored");
        return *this;
    }
    c->delay = Seconds(seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenCore* c = Live();
    if (!c) return *this;
    if (c->nested) {
        Debug::LogWarning("SetLoops on a tween inside a sequence is ignored");
        return *this;
    }
    // Any negative count means endless and is stored as -1, and 0 becomes a single run: -5 gives
    // -1, 0 gives 1, 3 stays 3. Duration relies on the negative marker.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    // A timeline cannot add its change onto itself; it restarts instead.
    if (c->kind == TweenCore::Kind::Sequence && type == LoopType::Incremental) type = LoopType::Restart;
    c->loopType = type;
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    TweenCore* c = Live();
    if (!c) return *this;
    // Three cases are refused: sequences, nested tweens and tweens whose startup has already run.
    if (c->kind == TweenCore::Kind::Sequence || c->nested || c->startupDone) {
        Debug::LogWarning("SetSpeedBased only applies to a tween that has not started and is not nested");
        return *this;
    }
    c->speedBased = speedBased;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenCore* c = Live()) c->relative = relative;
    return *this;
}

Tween Tween::From(bool relative) const {
    if (TweenCore* c = Live()) TweenManager::From(*c, relative);
    return *this;
}

Tween Tween::SetUpdate(bool independentUpdate) const {
    if (TweenCore* c = Live()) c->independent = independentUpdate;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenCore* c = Live()) c->autoKill = autoKill;
    return *this;
}

// Each event has one slot, so a second call replaces the earlier callback. The same holds for the
// four setters that follow.
Tween Tween::OnStart(Callback<void()> fn) const {
    if (TweenCore* c = Live()) c->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(Callback<void()> fn) const {
    if (TweenCore* c = Live()) c->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnStepComplete(Callback<void()> fn) const {
    if (TweenCore* c = Live()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(Callback<void()> fn) const {
    if (TweenCore* c = Live()) c->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnKill(Callback<void()> fn) const {
    if (TweenCore* c = Live()) c->onKill = std::move(fn);
    return *this;
}

// ---- Sequences ----

Tween Tween::Append(Tween t) const {
    TweenCore* c = Live();
    TweenCore* child = t.Live();
    // The child starts at the sequence's present end: with a duration of 2 it goes in at 2. The
    // warning appears only when the sequence is live and the child is not; an inactive sequence is
    // skipped silently.
    if (c && child) TweenManager::Insert(*c, c->duration, *child);
    else if (c) Debug::LogWarning("Append of an inactive tween is ignored");
    return *this;
}

Tween Tween::Join(Tween t) const {
    TweenCore* c = Live();
    TweenCore* child = t.Live();
    // Starts together with the item added last, not at the end.
    if (c && child) TweenManager::Insert(*c, c->lastItemStart, *child);
    else if (c) Debug::LogWarning("Join of an inactive tween is ignored");
    return *this;
}

Tween Tween::Insert(float atSeconds, Tween t) const {
    TweenCore* c = Live();
    TweenCore* child = t.Live();
    if (c && child) TweenManager::Insert(*c, atSeconds, *child);
    else if (c) Debug::LogWarning("Insert of an inactive tween is ignored");
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    TweenCore* c = Live();
    if (!c) return *this;
    if (c->kind != TweenCore::Kind::Sequence || c->locked) {
        Debug::LogWarning("AppendInterval needs a sequence that has not started");
        return *this;
    }
    // Must be saved before the duration grows. With a duration of 2, an interval of 1 leaves
    // lastItemStart at 2 and the duration at 3, so a following Join starts with the gap and a
    // following Append starts after it.
    c->lastItemStart = c->duration;
    c->duration += Seconds(seconds);
    return *this;
}

Tween Tween::AppendCallback(Callback<void()> fn) const {
    // The callback is placed at the current end, so it follows everything appended so far.
    if (TweenCore* c = Live()) TweenManager::InsertCallback(*c, c->duration, std::move(fn));
    return *this;
}

Tween Tween::InsertCallback(float atSeconds, Callback<void()> fn) const {
    if (TweenCore* c = Live()) TweenManager::InsertCallback(*c, atSeconds, std::move(fn));
    return *this;
}

// ---- Control ----

void Tween::Kill(bool complete) const {
    if (TweenCore* c = Live()) TweenManager::Kill(*c, complete);
}

void Tween::Complete() const {
    if (TweenCore* c = Live()) TweenManager::Complete(*c);
}

void Tween::Pause() const {
    TweenCore* c = Live();
    if (!c) return;
    // A nested tween has no play state of its own to control; IsPlaying likewise asks the
    // outermost sequence.
    if (c->nested) Debug::LogWarning("Pause on a tween inside a sequence is ignored");
    else c->playing = false;
}

void Tween::Play() const {
    TweenCore* c = Live();
    if (!c) return;
    if (c->nested) Debug::LogWarning("Play on a tween inside a sequence is ignored");
    else c->playing = true;
}

void Tween::Restart(bool includeDelay) const {
    if (TweenCore* c = Live()) TweenManager::Restart(*c, includeDelay);
}

void Tween::Goto(float seconds, bool andPlay) const {
    if (TweenCore* c = Live()) TweenManager::Goto(*c, seconds, andPlay);
}

// ---- State ----

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    TweenCore* c = Live();
    if (!c) return false;
    while (c->nested && c->parent) c = c->parent;
    // By now c is the outermost sequence, or the tween itself if not nested. A child of a paused
    // sequence thus reports false, whatever its own flag says.
    return !c->killed && c->playing && !c->completeFired;
}

// A killed tween reports false even if it completed first, because Live no longer returns it.
bool Tween::IsComplete() const {
    TweenCore* c = Live();
    return c && c->completeFired;
}

bool Tween::IsSequence() const {
    TweenCore* c = Live();
    return c && c->kind == TweenCore::Kind::Sequence;
}

// The delay is not included. With loops, 0.5 seconds run 4 times gives 2; an endless tween gives
// -1, so check for that before doing arithmetic with the result.
float Tween::Duration(bool includeLoops) const {
    TweenCore* c = Live();
    if (!c) return 0.f;
    if (!includeLoops) return static_cast<float>(c->duration);
    if (c->loops < 0) return -1.f;
    return static_cast<float>(c->duration * c->loops);
}

float Tween::Elapsed() const {
    TweenCore* c = Live();
    if (!c) return 0.f;
    // The core's elapsed time includes the delay. With a delay of 1, an elapsed time of 0.4 gives
    // 0 and 1.5 gives 0.5.
    return static_cast<float>(std::max(0.0, c->elapsed - c->delay));
}

int Tween::CompletedLoops() const {
    TweenCore* c = Live();
    // Zero can mean either no finished loop or an inactive handle; IsActive tells them apart.
    return c ? c->completedLoops : 0;
}

}  // namespace engine
