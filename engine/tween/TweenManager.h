#pragma once
// Owns every tween and advances them once per frame in the tweens phase (scaled tweens by
// Time::deltaTime, unscaled ones by Time::unscaledDeltaTime). Game code goes through Tween.h;
// this is the layer's inside, plus Update for benchmarks.
//
// Safety rules: callbacks may create and kill tweens at any time; a tween is only freed by the
// sweep at the end of an update, so a tween touched by a callback stays valid until then. Tweens
// created during an update first advance in the next one. A tween bound to a target object is
// killed silently (no callbacks at all) once the target is destroyed.
#include "engine/tween/TweenCore.h"

#include <cstdint>

namespace engine {

class TweenManager {
public:
    static TweenCore* Create(TweenCore::Kind kind);
    static TweenCore* Find(uint32_t slot, uint64_t serial);

    // One tweens phase. The engine hook calls it with the frame's scaled and unscaled deltas.
    static void Update(float scaledDt, float unscaledDt);

    // Handle operations. Kill with `complete` first runs the tween to its end (finite loops).
    static void Kill(TweenCore& c, bool complete);
    static void Complete(TweenCore& c);
    static void Restart(TweenCore& c, bool includeDelay);
    static void Goto(TweenCore& c, double position, bool andPlay);
    static void From(TweenCore& c, bool relative);
    // Adds a tween to a sequence at `at` seconds. False (and a warning) when it cannot be nested.
    static bool Insert(TweenCore& seq, double at, TweenCore& child);
    static bool InsertCallback(TweenCore& seq, double at, Callback<void()> fn);

    // By target: every live tween bound to `target`, nested ones included. Returns the count.
    static int KillTarget(const Object* target, bool complete);
    static int CompleteTarget(const Object* target);
    static int SetPlayingTarget(const Object* target, bool playing);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete);
    // Live top-level tweens (nested ones are part of their sequence).
    static int ActiveCount();
    static void Reserve(int count);

    // Drops every tween without callbacks and restores the defaults (engine reset).
    static void Clear();

private:
    static void Install();
    static bool Render(TweenCore& c, double to, bool quiet);
    static bool RenderSequence(TweenCore& c, int loop, double pos, bool backward, bool quiet, int& stepsFired);
    static bool RenderChildren(TweenCore& seq, double a, double b, bool includeStart, bool quiet);
    static void RewindChildren(TweenCore& seq);
    static void Rewind(TweenCore& c);
    static void Startup(TweenCore& c);
    static bool Call(TweenCore& c, const Callback<void()>& fn, double to);
    static bool SafeApply(TweenCore& c, float eased, int increments, double to);
    static void KillCore(TweenCore& c, bool callbacks);
    static void FinishIfDone(TweenCore& c);
    static void RunToEnd(TweenCore& c);
    static void Sweep();
};

}  // namespace engine
