/*
 * Owns every live tween and moves it through time. Slots own the tweens and a slot plus serial
 * finds one again, while a separate list keeps the top-level ones in creation order for the
 * frame's update. Update hands each playing tween to Render, which starts it up, locates the loop,
 * applies the value or walks a sequence's items, and fires callbacks. Callbacks may kill, move or
 * create tweens at any point, so each step reports whether its caller may go on. Killing only
 * marks a tween; its memory goes later in Sweep, once no update is running, so pointers held
 * further up the call stack stay valid.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace {

// Frame times add up in float steps; a boundary this close counts as reached.
constexpr double kEps = 1e-6;
// Guards against a huge frame over a tiny endless loop.
constexpr int kMaxStepCallbacks = 100;
// A sequence that moves more loops than this in one step jumps ahead instead of playing each loop
// through.
constexpr int kMaxLoopsWalked = 1000;
// Caps the loop number while it is still a double, so the cast to int in Locate cannot overflow.
constexpr double kMaxLoopIndex = 1 << 30;

struct State {
    std::vector<std::unique_ptr<TweenCore>> slots;
    std::vector<uint32_t> freeSlots;
    // Plain pointers into the tweens that `slots` owns. A killed or newly nested tween stays
    // listed until the next Sweep, so readers check both flags.
    std::vector<TweenCore*> active;  // top-level tweens in creation order
    // Tweens dropped by Clear while an update runs; freed when it ends.
    std::vector<std::unique_ptr<TweenCore>> graveyard;
    // Working lists kept between calls so a frame's bookkeeping reuses their storage. `lists` is a
    // stack: a by-target call may run callbacks that make another one.
    std::vector<TweenCore*> dead;
    std::vector<std::vector<TweenCore*>> lists;
    size_t listsInUse = 0;
    // Starts at 1 because Find treats serial 0, the value in an empty handle, as no tween.
    uint64_t nextSerial = 1;
    // Goes up with every Clear, so an update in progress can tell that the list it is walking was
    // emptied.
    uint64_t clears = 0;
    int depth = 0;  // > 0 while an update runs
    // Set when a tween is killed or nested; without it Sweep leaves the active list alone.
    bool dirty = false;
    bool installed = false;
};

State& S() {
    static State s;
    return s;
}

struct Where {
    int loop = 0;       // loop being played
    int completed = 0;  // loops finished
    double pos = 0;     // time into the loop
    double u = 1;       // pos as a fraction of the loop
    bool done = false;
};

// Turns a time past the delay into a place in the loops. With a duration of 0.5, 3 loops and t =
// 1.2, k is floor(2.4) = 2, so two loops are completed, loop 2 is playing, pos is 0.2 and u is
// 0.4.
Where Locate(const TweenCore& c, double t) {
    Where w;
    const int loops = c.loops < 0 ? -1 : std::max(c.loops, 1);
    // Written as a negated test so that a NaN duration also lands here. Such a tween is done at
    // once, with u left at 1 so that it shows its end.
    if (!(c.duration > 0.0)) {
        w.done = true;
        w.completed = loops < 0 ? 1 : loops;
        w.loop = w.completed - 1;
        return w;
    }
    // The end belongs to the last loop at full length rather than to the start of one more: 3
    // loops of 0.5 at t = 1.5 give loop 2 with pos 0.5.
    if (loops > 0 && t >= c.duration * loops - kEps) {
        w.done = true;
        w.completed = loops;
        w.loop = loops - 1;
        w.pos = c.duration;
        return w;
    }
    const double inv = 1.0 / c.duration;
    if (t < c.duration - kEps) {  // the first loop: the common case
        w.pos = t;
        w.u = t * inv;
        return w;
    }
    const double k = std::min(std::floor((t + kEps) * inv), kMaxLoopIndex);
    w.completed = static_cast<int>(k);
    w.loop = w.completed;
    // The tolerance in k can put t just short of the loop's start. For a duration of 1 and t =
    // 0.9999995, k is 1 and the difference is slightly negative, so it is clamped to 0.
    w.pos = std::clamp(t - k * c.duration, 0.0, c.duration);
    w.u = std::min(w.pos * inv, 1.0);
    return w;
}

// Measured like `elapsed`, with the delay included. Before startup a speed-based tween still holds
// its speed in `duration`, so the result means something only afterwards.
double EndTime(const TweenCore& c) {
    if (c.loops < 0) return std::numeric_limits<double>::infinity();
    return c.delay + std::max(c.duration, 0.0) * std::max(c.loops, 1);
}

// Odd loops of a yoyo run back: loop 0 goes forward, loop 1 back, loop 2 forward.
bool Backward(const TweenCore& c, int loop) { return c.loopType == LoopType::Yoyo && (loop & 1) != 0; }

double Eased(const TweenCore& c, double u) {
    if (c.ease == Ease::Linear) return std::clamp(u, 0.0, 1.0);
    return EaseEvaluate(c.ease, static_cast<float>(u), c.easeParam, c.easePeriod);
}

// A sequence's timeline position for a place in one of its loops.
double SeqPosAt(const TweenCore& c, int loop, double pos) {
    // For a linear yoyo of duration 2, half a second into loop 1 gives u = 0.25, turned round to
    // 0.75, so the timeline position is 1.5.
    const double d = c.duration;
    double u = d > 0.0 ? pos / d : 1.0;
    if (Backward(c, loop)) u = 1.0 - u;
    return d * Eased(c, u);
}

// Forgets how far the tween has played but keeps startupDone and startFired, so the captured start
// value survives. `elapsed` is left to the caller.
void ResetPlayState(TweenCore& c) {
    c.rendered = false;
    c.seqEntered = false;
    c.completeFired = false;
    c.completedLoops = 0;
    c.loopIndex = 0;
    c.seqPos = 0;
}

}  // namespace

// Create and Reserve both call this, so the hook and the reset listener are registered on first
// use and just once.
void TweenManager::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    // Room for a battle's worth of live tweens, so their lists do not grow during play.
    s.slots.reserve(256);
    s.freeSlots.reserve(256);
    s.active.reserve(256);
    s.dead.reserve(256);
    Engine::AddHook(Phase::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }, true);
    Engine::AddResetListener([] { Clear(); });
}

TweenCore* TweenManager::Create(TweenCore::Kind kind) {
    Install();
    State& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    auto core = std::make_unique<TweenCore>();
    core->slot = slot;
    // A reused slot gets a new serial, so handles to its former tween no longer match in Find.
    core->serial = s.nextSerial++;
    core->kind = kind;
    core->ease = kind == TweenCore::Kind::Sequence ? Ease::Linear : DefaultEase();
    TweenCore* p = core.get();
    s.slots[slot] = std::move(core);
    s.active.push_back(p);
    return p;
}

TweenCore* TweenManager::Find(uint32_t slot, uint64_t serial) {
    State& s = S();
    if (serial == 0 || slot >= s.slots.size()) return nullptr;
    TweenCore* c = s.slots[slot].get();
    return (c && c->serial == serial) ? c : nullptr;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    State& s = S();
    // Counts nested updates. Only the outermost one sweeps, since the outer passes still hold
    // pointers to tweens.
    ++s.depth;
    const uint64_t clears = s.clears;
    // Tweens created by callbacks during this pass sit past `n` and wait for the next frame.
    const size_t n = s.active.size();
    // The clear count is tested before the list is indexed, because a callback that leads to Clear
    // leaves `active` empty while `n` keeps the old size.
    for (size_t i = 0; i < n && s.clears == clears; ++i) {
        TweenCore* c = s.active[i];
        if (c->killed || c->nested) continue;
        if (c->TargetDead()) {
            KillCore(*c, false);
            continue;
        }
        if (!c->playing || c->completeFired) continue;
        const double dt = c->independent ? unscaledDt : scaledDt;
        // Zero, negative and NaN steps are dropped, so a time scale of 0 fires no OnUpdate either.
        if (!(dt > 0.0)) continue;
        Render(*c, c->elapsed + dt, false);
        FinishIfDone(*c);
    }
    --s.depth;
    if (s.depth == 0) Sweep();
}

// Runs a callback and tells the caller whether to carry on. False means the tween was killed or
// its elapsed time is no longer `to`: if Render is at 0.5 and the callback sends the tween to 0.2,
// the outer Render must stop or it would overwrite the newer state. An exception is logged and
// kills the tween without OnKill.
bool TweenManager::Call(TweenCore& c, const Callback<void()>& fn, double to) {
    if (!fn) return true;
    // A copy: the callback may replace its own slot.
    const Callback<void()> f = fn;
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogErrorf("Tween callback failed: {}", e.what());
        KillCore(c, false);
    } catch (...) {
        Debug::LogError("Tween callback failed");
        KillCore(c, false);
    }
    return !c.killed && c.elapsed == to;
}

// The setter is outside code just like a callback, so it gets the same treatment: exceptions kill
// the tween, and the result says whether it is still alive and at `to`.
bool TweenManager::SafeApply(TweenCore& c, float eased, int increments, double to) {
    try {
        c.value->Apply(eased, increments);
    } catch (const std::exception& e) {
        Debug::LogErrorf("Tween setter failed: {}", e.what());
        KillCore(c, false);
    } catch (...) {
        Debug::LogError("Tween setter failed");
        KillCore(c, false);
    }
    return !c.killed && c.elapsed == to;
}

// Runs when the delay is first over. Rewind and Restart leave startupDone set, so a replay uses
// the start value captured here rather than reading it again.
void TweenManager::Startup(TweenCore& c) {
    c.startupDone = true;
    if (c.kind == TweenCore::Kind::Sequence) {
        c.locked = true;
        return;
    }
    if (c.value) {
        try {
            c.value->Startup(c.relative);
        } catch (const std::exception& e) {
            Debug::LogErrorf("Tween getter failed: {}", e.what());
            KillCore(c, false);
            return;
        } catch (...) {
            Debug::LogError("Tween getter failed");
            KillCore(c, false);
            return;
        }
    }
    if (c.speedBased) {
        // The duration was a speed: units per second over the change's length.
        const double speed = c.duration;
        const double dist = c.value ? c.value->Distance() : 0.0;
        // A distance of 10 at speed 5 becomes a duration of 2 seconds. A speed of 0 gives duration
        // 0, which finishes at once.
        c.duration = speed > 0.0 ? dist / speed : 0.0;
        c.speedBased = false;
    }
    if (!(c.duration > 0.0) && c.loops < 0) c.loops = 1;  // an endless loop of nothing
}

// Moves a tween to time `to`, delay included, in either direction. `quiet` holds back the
// callbacks but still updates values and state. Returns false when the tween died or a callback
// moved it elsewhere, and the caller must then leave its play state alone.
bool TweenManager::Render(TweenCore& c, double to, bool quiet) {
    if (c.killed) return false;
    if (c.TargetDead()) {
        KillCore(c, false);
        return false;
    }
    const double from = c.elapsed;
    const bool backward = to < from;
    // Stored before any callback or setter runs, because Call and SafeApply compare against it to
    // notice a nested move.
    c.elapsed = to;
    if (c.kind == TweenCore::Kind::Sequence) c.locked = true;

    if (to < c.delay - kEps) {
        // Inside the delay. Rewound there from a played position, it shows its start again.
        if (backward && c.rendered && from >= c.delay - kEps) {
            Rewind(c);
            if (c.killed) return false;
            // Rewind has set the time to 0, so the place inside the delay is put back.
            c.elapsed = to;
        }
        // Waiting in the delay already counts as rendered, so from here on From and Insert turn
        // the tween down.
        c.rendered = true;
        return true;
    }

    if (!c.startupDone) {
        Startup(c);
        if (c.killed) return false;
    }
    // RunToEnd passes the largest double and relies on this clamp. It has to follow Startup, which
    // may turn a speed into the real duration.
    if (to > EndTime(c)) {
        to = EndTime(c);
        c.elapsed = to;
    }
    if (!c.startFired && !quiet && !backward) {
        c.startFired = true;
        if (!Call(c, c.onStart, to)) return false;
    }

    // The delay counts as over up to kEps early, so the difference can be slightly negative.
    const Where w = Locate(c, std::max(0.0, to - c.delay));
    const int prevCompleted = c.completedLoops;
    int stepsFired = 0;
    if (c.kind == TweenCore::Kind::Tweener) {
        if (c.value) {
            double u = w.u;
            if (Backward(c, w.loop)) u = 1.0 - u;
            const float e = c.ease == Ease::Linear ? static_cast<float>(std::clamp(u, 0.0, 1.0))
                                                   : EaseEvaluate(c.ease, static_cast<float>(u), c.easeParam,
                                                                  c.easePeriod);
            // An incremental tween adds one whole change for each loop before this one, so loop 2
            // is shown with two changes already added.
            const int inc = c.loopType == LoopType::Incremental ? w.loop : 0;
            if (!SafeApply(c, e, inc, to)) return false;
        }
    } else if (!RenderSequence(c, w.loop, w.pos, backward, quiet, stepsFired)) {
        return false;
    }
    c.completedLoops = w.completed;
    c.rendered = true;

    if (!quiet) {
        if (!Call(c, c.onUpdate, to)) return false;
        if (!backward) {
            // RenderSequence has already reported the loops it walked through, so only the rest
            // fire here. A three-loop sequence played in one step reports two on the way and the
            // last one here. A tweener reports all of its loops here.
            const int steps = std::min(w.completed - prevCompleted - stepsFired, kMaxStepCallbacks);
            for (int i = 0; i < steps; ++i)
                if (!Call(c, c.onStepComplete, to)) return false;
        }
    }
    if (w.done) {
        if (!c.completeFired) {
            // Set before the callback so that a Complete called from inside OnComplete returns
            // early. It is set in quiet mode too, which is how Goto learns that it reached the
            // end.
            c.completeFired = true;
            if (!quiet && !Call(c, c.onComplete, to)) return false;
        }
    } else {
        // Moving back from the end makes the tween able to complete again.
        c.completeFired = false;
    }
    return true;
}

// Plays the items from the last shown place to `pos` in `loop`. Time and timeline can run in
// opposite directions: on a yoyo's odd loop, moving forward in time walks the items back, and the
// other way round.
bool TweenManager::RenderSequence(TweenCore& c, int loop, double pos, bool backward, bool quiet,
                                  int& stepsFired) {
    const double target = SeqPosAt(c, loop, pos);
    const double to = c.elapsed;
    if (backward) {
        if (c.seqEntered && loop == c.loopIndex) {
            if (!RenderChildren(c, c.seqPos, target, false, quiet)) return false;
        } else {
            // Going back into an earlier loop does not unwind the loops between. The children
            // return to their starts and are played quietly from 0 to the target, so no callbacks
            // fire on the way.
            RewindChildren(c);
            if (c.killed || c.elapsed != to) return false;
            if (target > 0.0 && !RenderChildren(c, 0.0, target, true, true)) return false;
        }
        c.loopIndex = loop;
        c.seqPos = target;
        c.seqEntered = true;
        return true;
    }

    // Carries on from the last shown place. On first entry it starts at 0 with the start included,
    // so that a callback placed at 0 fires.
    int first = c.seqEntered ? c.loopIndex : 0;
    double q = c.seqEntered ? c.seqPos : 0.0;
    bool includeStart = !c.seqEntered;
    c.seqEntered = true;
    if (loop - first > kMaxLoopsWalked) {
        // Skip whole loops nobody could see; play the last one from its start.
        first = loop - 1;
        q = SeqPosAt(c, first, c.duration);
    }
    // Each pass plays one loop or the rest of one. With a duration of 2, going from 1.5 in loop 0
    // to 0.5 in loop 1 plays 1.5 to 2, reports the loop, rewinds the children and plays 0 to 0.5.
    for (int l = first;; ++l) {
        if (l > first) {
            // A yoyo turns round where it stands, so nothing is rewound, and the turning point is
            // left out so that a callback sitting there does not fire twice.
            if (c.loopType == LoopType::Yoyo) {
                q = SeqPosAt(c, l, 0.0);
                includeStart = false;
            } else {
                RewindChildren(c);
                if (c.killed || c.elapsed != to) return false;
                q = 0.0;
                includeStart = true;
            }
        }
        const double end = l == loop ? target : SeqPosAt(c, l, c.duration);
        if (!RenderChildren(c, q, end, includeStart, quiet)) return false;
        q = end;
        includeStart = false;
        // Saved before OnStepComplete runs, so a callback that moves the sequence starts from its
        // true place.
        c.loopIndex = l;
        c.seqPos = q;
        if (l == loop) break;
        ++stepsFired;
        if (!quiet && !Call(c, c.onStepComplete, to)) return false;
    }
    return true;
}

// Moves the timeline from `a` to `b`. Children stay in step through their own elapsed time, while
// callbacks fire by crossing. The sequence is checked after each child, because a child's setter
// or callback may kill or move it.
bool TweenManager::RenderChildren(TweenCore& seq, double a, double b, bool includeStart, bool quiet) {
    const double to = seq.elapsed;
    auto& items = seq.items;
    if (b >= a) {
        for (size_t i = 0; i < items.size(); ++i) {
            TweenCore::Item& it = items[i];
            if (!it.child) {
                // The range leaves out `a` and takes in `b`, so steps that meet share no callback:
                // one at 0.4 fires in the step 0 to 0.4 and not again in 0.4 to 0.8.
                const bool crossed = it.start > a + kEps || (includeStart && it.start >= a - kEps);
                if (crossed && it.start <= b + kEps && !quiet && !Call(seq, it.callback, to)) return false;
                continue;
            }
            TweenCore& ch = *it.child;
            if (ch.killed || b < it.start - kEps) continue;
            // A step that jumps past a child still shows its end: a child starting at 1 with
            // length 0.5 gets 0.5 when `b` is 2. Children already there are skipped below.
            const double local = std::clamp(b - it.start, 0.0, it.length);
            if (ch.rendered && local == ch.elapsed) continue;
            Render(ch, local, quiet);
            if (seq.killed || seq.elapsed != to) return false;
        }
    } else {
        // Backward runs in reverse item order, so where two children drive the same value the
        // earlier one is applied last and its value stands.
        for (size_t i = items.size(); i-- > 0;) {
            TweenCore::Item& it = items[i];
            if (!it.child) {
                // The mirror of the forward range: `b` is included and `a` is not.
                if (it.start >= b - kEps && it.start < a - kEps && !quiet && !Call(seq, it.callback, to)) return false;
                continue;
            }
            TweenCore& ch = *it.child;
            if (ch.killed || !ch.rendered) continue;
            if (b < it.start - kEps) {
                // Played back past its start: it shows its start value and will be entered again.
                Rewind(ch);
                if (seq.killed || seq.elapsed != to) return false;
                continue;
            }
            const double local = std::clamp(b - it.start, 0.0, it.length);
            // The position is still at or past the place this child has reached, so there is
            // nothing to take back.
            if (local >= ch.elapsed) continue;
            Render(ch, local, quiet);
            if (seq.killed || seq.elapsed != to) return false;
        }
    }
    return true;
}

// Last to first, so that a value driven by several children ends on the start of the earliest one.
// It returns nothing, so callers check for themselves whether the sequence was killed or moved.
void TweenManager::RewindChildren(TweenCore& seq) {
    const double to = seq.elapsed;
    for (size_t i = seq.items.size(); i-- > 0;) {
        TweenCore* ch = seq.items[i].child;
        if (!ch || ch->killed || !ch->rendered) continue;
        Rewind(*ch);
        if (seq.killed || seq.elapsed != to) return;
    }
}

// Back to the start value, ready to be entered again (start values and OnStart stay spent).
void TweenManager::Rewind(TweenCore& c) {
    if (c.killed) return;
    if (c.startupDone && !c.TargetDead()) {
        if (c.kind == TweenCore::Kind::Sequence) RewindChildren(c);
        else if (c.value) SafeApply(c, 0.f, 0, c.elapsed);
        if (c.killed) return;
    }
    ResetPlayState(c);
    c.elapsed = 0.0;
}

// Marks the tween and everything nested in it as dead. The flag goes up first, so a kill from
// inside OnKill returns at once, and nested tweens get their OnKill before the sequence does.
void TweenManager::KillCore(TweenCore& c, bool callbacks) {
    if (c.killed) return;
    c.killed = true;
    S().dirty = true;
    for (auto& it : c.items)
        if (it.child) KillCore(*it.child, callbacks);
    if (callbacks && c.onKill) {
        const Callback<void()> f = c.onKill;
        try {
            f();
        } catch (const std::exception& e) {
            Debug::LogErrorf("Tween callback failed: {}", e.what());
        } catch (...) {
            Debug::LogError("Tween callback failed");
        }
    }
}

// Update, Complete and Goto call this after rendering. A nested tween is left alone, since its
// sequence may still rewind and replay it.
void TweenManager::FinishIfDone(TweenCore& c) {
    if (c.killed || c.nested || !c.completeFired) return;
    if (c.autoKill) KillCore(c, true);
    else c.playing = false;
}

// An already completed tween is skipped so that OnComplete does not fire a second time.
void TweenManager::RunToEnd(TweenCore& c) {
    if (c.killed || c.completeFired) return;
    if (c.loops < 0 && !c.nested) return;  // an endless tween has no end to jump to
    Render(c, std::numeric_limits<double>::max(), false);
}

void TweenManager::Kill(TweenCore& c, bool complete) {
    if (c.killed) return;
    if (complete) {
        RunToEnd(c);
        if (c.killed) return;
    }
    // Runs even when the tween was kept alive at its end, so autoKill makes no difference here,
    // unlike in Complete.
    KillCore(c, true);
}

void TweenManager::Complete(TweenCore& c) {
    if (c.killed) return;
    if (c.nested) {
        Debug::LogWarning("Complete on a tween inside a sequence is ignored");
        return;
    }
    RunToEnd(c);
    FinishIfDone(c);
}

void TweenManager::Restart(TweenCore& c, bool includeDelay) {
    if (c.killed) return;
    if (c.nested) {
        Debug::LogWarning("Restart on a tween inside a sequence is ignored");
        return;
    }
    if (c.rendered) Rewind(c);
    if (c.killed) return;
    // Repeated for a tween that was never rendered and so skipped Rewind.
    ResetPlayState(c);
    // Without the delay, time starts exactly at its end, so the next update plays straight away.
    c.elapsed = includeDelay ? 0.0 : c.delay;
    c.startFired = false;
    c.playing = true;
}

void TweenManager::Goto(TweenCore& c, double position, bool andPlay) {
    if (c.killed) return;
    if (c.nested) {
        Debug::LogWarning("Goto on a tween inside a sequence is ignored");
        return;
    }
    // A NaN or infinite position counts as 0, the moment the delay is over.
    const double to = c.delay + (std::isfinite(position) ? std::max(0.0, position) : 0.0);
    if (!Render(c, to, true)) return;
    // The quiet render marked the end without calling anyone, so OnComplete is fired here.
    if (c.completeFired) {
        if (!Call(c, c.onComplete, c.elapsed)) return;
        FinishIfDone(c);
        return;
    }
    c.playing = andPlay;
}

void TweenManager::From(TweenCore& c, bool relative) {
    if (c.killed || c.TargetDead()) return;
    if (c.rendered || !c.value) {
        Debug::LogWarning("From needs a value tween that has not started");
        return;
    }
    try {
        if (!c.value->From(relative)) {
            Debug::LogWarning("From is not supported by this tween");
            return;
        }
    } catch (const std::exception& e) {
        Debug::LogErrorf("Tween getter failed: {}", e.what());
        KillCore(c, false);
        return;
    }
}

// Hands a fresh tween over to a sequence. The child's delay, duration and loops are measured now
// and fix its room on the timeline.
bool TweenManager::Insert(TweenCore& seq, double at, TweenCore& child) {
    if (seq.kind != TweenCore::Kind::Sequence || seq.killed) {
        Debug::LogWarning("Only a live sequence takes nested tweens");
        return false;
    }
    if (seq.locked || seq.nested) {
        Debug::LogWarning("A sequence that has started or is nested takes no more tweens");
        return false;
    }
    if (&child == &seq || child.killed || child.nested || child.rendered) {
        Debug::LogWarning("Only a fresh top-level tween can be added to a sequence");
        return false;
    }
    // An item needs a finite length, and endless loops have none.
    if (child.loops < 0) {
        Debug::LogWarning("An endless tween inside a sequence plays once");
        child.loops = 1;
    }
    if (child.speedBased) {
        Debug::LogWarning("Speed-based timing is ignored inside a sequence");
        child.speedBased = false;
    }
    at = std::isfinite(at) ? std::max(0.0, at) : 0.0;
    // With a delay of 0.5, a duration of 1 and 2 loops the child takes up 2.5 seconds.
    const double length = child.delay + std::max(child.duration, 0.0) * std::max(child.loops, 1);
    child.nested = true;
    child.parent = &seq;
    child.locked = true;
    // A child paused beforehand is set playing, since the sequence now decides when it moves.
    child.playing = true;
    TweenCore::Item item;
    item.start = at;
    item.length = length;
    item.child = &child;
    // upper_bound puts the new item after those with the same start, so equal starts run in the
    // order they were added.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                                [](double v, const TweenCore::Item& i) { return v < i.start; });
    seq.items.insert(pos, std::move(item));
    seq.duration = std::max(seq.duration, at + length);
    seq.lastItemStart = at;
    // Lets the next Sweep take the child out of the active list.
    S().dirty = true;
    return true;
}

// A callback has no length but can still stretch the timeline: one at 2 in a sequence that ends at
// 1.5 makes the duration 2.
bool TweenManager::InsertCallback(TweenCore& seq, double at, Callback<void()> fn) {
    if (seq.kind != TweenCore::Kind::Sequence || seq.killed || seq.locked || seq.nested) {
        Debug::LogWarning("A callback can only be added to a sequence that has not started");
        return false;
    }
    at = std::isfinite(at) ? std::max(0.0, at) : 0.0;
    TweenCore::Item item;
    item.start = at;
    item.callback = std::move(fn);
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                                [](double v, const TweenCore::Item& i) { return v < i.start; });
    seq.items.insert(pos, std::move(item));
    seq.duration = std::max(seq.duration, at);
    seq.lastItemStart = at;
    return true;
}

namespace {
// The live tweens bound to a target, in a list borrowed from the manager for as long as it lives.
class Matching {
public:
    explicit Matching(const Object* target) : s_(S()) {
        if (s_.listsInUse == s_.lists.size()) s_.lists.emplace_back();
        list_ = s_.listsInUse++;
        std::vector<TweenCore*>& out = s_.lists[list_];
        out.clear();
        if (!target) return;
        // Walks the slots rather than the active list, because nested tweens have left that list
        // after a Sweep.
        for (auto& slot : s_.slots) {
            TweenCore* c = slot.get();
            if (c && !c->killed && c->hasTarget && c->target.get() == target) out.push_back(c);
        }
    }
    // Lists are given back in reverse order of borrowing, as a call made from a callback ends
    // before the one around it.
    ~Matching() { --s_.listsInUse; }
    Matching(const Matching&) = delete;
    Matching& operator=(const Matching&) = delete;
    // By index: a callback may grow the stack of lists while this one is walked.
    size_t size() const { return s_.lists[list_].size(); }
    TweenCore* operator[](size_t i) const { return s_.lists[list_][i]; }
    bool empty() const { return size() == 0; }

private:
    State& s_;
    size_t list_ = 0;
};
}  // namespace

int TweenManager::KillTarget(const Object* target, bool complete) {
    // A snapshot first: callbacks may start new tweens on the same target, which must survive.
    int n = 0;
    const Matching found(target);
    for (size_t i = 0; i < found.size(); ++i) {
        TweenCore* c = found[i];
        // An earlier kill may have taken this one along. When a sequence comes up before its child
        // and both are bound to the target, the child is already dead and is not counted.
        if (c->killed) continue;
        ++n;
        Kill(*c, complete);
    }
    return n;
}

int TweenManager::CompleteTarget(const Object* target) {
    int n = 0;
    const Matching found(target);
    for (size_t i = 0; i < found.size(); ++i) {
        TweenCore* c = found[i];
        // Nested and endless tweens cannot be completed by themselves, so they are left running
        // and uncounted.
        if (c->killed || c->nested || c->loops < 0) continue;
        ++n;
        Complete(*c);
    }
    return n;
}

// Counts only the tweens whose state changes. Nested ones are passed over because their sequence
// drives them.
int TweenManager::SetPlayingTarget(const Object* target, bool playing) {
    int n = 0;
    const Matching found(target);
    for (size_t i = 0; i < found.size(); ++i) {
        TweenCore* c = found[i];
        if (c->nested || c->playing == playing) continue;
        ++n;
        c->playing = playing;
    }
    return n;
}

// Paused and nested tweens count as well.
bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& slot : S().slots) {
        const TweenCore* c = slot.get();
        if (c && !c->killed && c->hasTarget && c->target.get() == target) return true;
    }
    return false;
}

// Works on a copy of the top-level tweens, so those started by callbacks survive. Nested tweens
// die with their sequence and are not in the count.
int TweenManager::KillAll(bool complete) {
    std::vector<TweenCore*> roots;
    for (TweenCore* c : S().active)
        if (!c->killed && !c->nested) roots.push_back(c);
    for (TweenCore* c : roots) Kill(*c, complete);
    return static_cast<int>(roots.size());
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (TweenCore* c : S().active)
        if (!c->killed && !c->nested) ++n;
    return n;
}

void TweenManager::Reserve(int count) {
    if (count <= 0) return;
    Install();
    State& s = S();
    const auto n = static_cast<size_t>(count);
    for (auto* list : {&s.active, &s.dead})
        if (list->capacity() < n) list->reserve(n);
    if (s.slots.capacity() < n) s.slots.reserve(n);
    if (s.freeSlots.capacity() < n) s.freeSlots.reserve(n);
    BlockPool::Reserve(sizeof(TweenCore), n);
    // The value kinds the transform and UI tweens make, and the items of short sequences.
    BlockPool::Reserve(sizeof(tweenvalues::LerpValue<float>), n);
    BlockPool::Reserve(sizeof(tweenvalues::LerpValue<Vector2>), n);
    BlockPool::Reserve(sizeof(tweenvalues::LerpValue<Vector3>), n);
    BlockPool::Reserve(sizeof(tweenvalues::LerpValue<Color>), n);
    BlockPool::Reserve(sizeof(tweenvalues::JumpValue), n);
    // Storage for 1, 2 and 4 items, the steps of a list that doubles as it grows.
    for (size_t items = 1; items <= 4; items *= 2) BlockPool::Reserve(items * sizeof(TweenCore::Item), n / 2);
}

// Frees what was killed since the last pass. It runs once the outermost update has ended, as it
// destroys tweens that a running pass could still refer to.
void TweenManager::Sweep() {
    State& s = S();
    s.graveyard.clear();
    if (!s.dirty) return;
    s.dirty = false;
    std::vector<TweenCore*>& dead = s.dead;
    dead.clear();
    size_t w = 0;
    for (TweenCore* c : s.active) {
        if (c->nested) continue;  // owned by its sequence from now on
        if (c->killed) {
            dead.push_back(c);
            continue;
        }
        // Packs the survivors towards the front, which keeps creation order.
        s.active[w++] = c;
    }
    s.active.resize(w);
    // Frees a tween and what it nests.
    auto release = [&s](TweenCore* c, auto& self) -> void {
        // A killed child stays allocated until its sequence goes, because the items still point to
        // it.
        for (auto& it : c->items)
            if (it.child) self(it.child, self);
        // Read first, because the reset below destroys the tween.
        const uint32_t slot = c->slot;
        s.slots[slot].reset();
        s.freeSlots.push_back(slot);
    };
    for (TweenCore* c : dead) release(c, release);
}

// Drops every tween without callbacks. The flag makes any Render still on the stack stop at its
// next check, and during an update the tweens move to the graveyard so that those frames do not
// touch freed memory. Serials keep counting up, so old handles cannot match tweens created later
// in the same slots.
void TweenManager::Clear() {
    State& s = S();
    for (auto& slot : s.slots)
        if (slot) slot->killed = true;
    if (s.depth > 0) {
        for (auto& slot : s.slots)
            if (slot) s.graveyard.push_back(std::move(slot));
    }
    s.slots.clear();
    s.freeSlots.clear();
    s.active.clear();
    s.dirty = false;
    ++s.clears;
    SetDefaultEase(Ease::OutQuad);
}

}  // namespace engine
