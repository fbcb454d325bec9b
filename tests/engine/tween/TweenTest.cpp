/*
 * Tests single tweens through their whole life: creation, delay, start, updates, loops, completion
 * and kill. Helpers build tweens over local floats or a component's field, and a set of counters
 * records which callbacks fired. Tests then step fixed frames and compare values and counts with
 * hand-worked results. Much of the rest concerns control from outside: pausing and jumping, time
 * scale, destroyed targets, and callbacks that create, kill or throw in the middle of a tween
 * pass. The engine reset at the end checks that old handles stay dead.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A tween target whose value lives on a scene object, so a late setter call is a use after free.
struct Box : Behaviour {
    ENGINE_COMPONENT(Box)
    float v = 0.f;
};

// One set per watched tween. A test compares the fields to tell a silent drop, with no complete or
// kill, from a normal end.
struct Counts {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
};

// The callbacks hold c by reference, so the counters must outlive the tween. The returned handle
// refers to the same tween as the one passed in.
Tween Watch(Tween t, Counts& c) {
    return t.OnStart([&c] { ++c.start; })
        .OnUpdate([&c] { ++c.update; })
        .OnStepComplete([&c] { ++c.step; })
        .OnComplete([&c] { ++c.complete; })
        .OnKill([&c] { ++c.kill; });
}

class TweenTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 0.1f;

    // Sets no ease, so these tweens follow the default one. Tests that expect proportional values
    // add Linear themselves.
    Tween Float(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    Box* MakeBox(float v = 0.f) {
        auto* b = GameObject::Create("box")->AddComponent<Box>();
        b->v = v;
        return b;
    }
    // The getter and setter hold a raw pointer. SetTarget ties the tween to the box, which is what
    // stops those calls once the box is destroyed.
    Tween BoxTween(Box* b, float end, float duration) {
        return Tween::To([b] { return b->v; }, [b](float x) { b->v = x; }, end, duration).SetTarget(b);
    }
};

}  // namespace

TEST_F(TweenTest, FloatTweenRunsItsDurationAndEndsExactly) {
    float v = 0.f;
    Counts c;
    Tween t = Watch(Float(v, 10.f, 1.f).SetEase(Ease::Linear), c);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Steps(5, kDt);
    EXPECT_NEAR(v, 5.f, 1e-4f);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.update, 5);
    Steps(5, kDt);
    // Exact: the last frame has to write the end value itself, whatever rounding the ten time
    // steps left.
    EXPECT_EQ(v, 10.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.kill, 1);
    Steps(3, kDt);
    // One update per frame, the final frame included, and none in the three frames after the kill.
    EXPECT_EQ(c.update, 10);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueKindsInterpolate) {
    int i = 0;
    Vector2 v2(0.f);
    Vector3 v3(1.f, 1.f, 1.f);
    Color col = Color::white();
    Tween::To([&i] { return i; }, [&i](int x) { i = x; }, 5, 1.f).SetEase(Ease::Linear);
    Tween::To([&v2] { return v2; }, [&v2](Vector2 x) { v2 = x; }, Vector2(4.f, -2.f), 1.f).SetEase(Ease::Linear);
    Tween::To([&v3] { return v3; }, [&v3](Vector3 x) { v3 = x; }, Vector3(3.f), 1.f).SetEase(Ease::Linear);
    Tween::To([&col] { return col; }, [&col](Color x) { col = x; }, Color::clear(), 1.f).SetEase(Ease::Linear);
    Steps(5, kDt);
    EXPECT_EQ(i, 2);  // 2.5 rounds to the even neighbour
    EXPECT_NEAR(v2.x, 2.f, 1e-4f);
    EXPECT_NEAR(v2.y, -1.f, 1e-4f);
    EXPECT_NEAR(v3.z, 2.f, 1e-4f);
    // White to clear fades all the channels, alpha as well as colour, from 1 to 0.
    EXPECT_NEAR(col.a, 0.5f, 1e-4f);
    EXPECT_NEAR(col.r, 0.5f, 1e-4f);
    Steps(5, kDt);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(v3, Vector3(3.f));
    EXPECT_EQ(col, Color::clear());
}

TEST_F(TweenTest, IntCounterWritesPlainDigits) {
    std::string text = "25";
    // Counts down one unit per second, so after 10 seconds it shows 15. The later 16 seconds run
    // past the end, and the text must stop at 0.
    Tween::Value(25, 0, 25.f, [&text](int v) { text = std::to_string(v); }).SetEase(Ease::Linear);
    StepSeconds(10.f);
    EXPECT_EQ(text, "15");
    StepSeconds(16.f);
    EXPECT_EQ(text, "0");
}

TEST_F(TweenTest, EaseDefaultsToOutQuadAndCanBeNamed) {
    float a = 0.f, b = 0.f, c = 0.f;
    Float(a, 1.f, 1.f);
    Float(b, 1.f, 1.f).SetEase("InQuad");
    Float(c, 1.f, 1.f).SetEase("Wobbly");
    Steps(5, kDt);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and InQuad is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(a, 0.75f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    // An unknown name gives Linear, not the default ease, which would show 0.75 here.
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_EQ(Log().Count("Wobbly"), 1u);

    SetDefaultEase(Ease::Linear);
    float d = 0.f;
    Float(d, 1.f, 1.f);
    Steps(2, kDt);
    // Linear gives 0.2 after two frames, where the former OutQuad default would give 0.36.
    EXPECT_NEAR(d, 0.2f, 1e-4f);
}

TEST_F(TweenTest, DelayThenOnStartOnceAndStartValueReadAtStart) {
    float v = 0.f;
    Counts c;
    Watch(Float(v, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f), c);
    Steps(4, kDt);
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.update, 0);
    v = 4.f;  // changed during the delay: the tween starts from here
    // The fifth frame uses up the delay exactly: the tween starts, but no time is left over, so v
    // stays at 4.
    Step(kDt);
    EXPECT_EQ(c.start, 1);
    EXPECT_NEAR(v, 4.f, 1e-4f);
    Steps(5, kDt);
    // 4 + (10 - 4) * 0.5 = 7. A start of 0 read at creation would give 5.
    EXPECT_NEAR(v, 7.f, 1e-3f);
    Steps(5, kDt);
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, DelayRemainderCarriesIntoTheTween) {
    float v = 0.f;
    Float(v, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.25f);
    Steps(3, kDt);
    // Three frames make 0.3 seconds, and the 0.05 beyond the delay goes to the tween. Starting
    // only on the next frame would leave v at 0.
    EXPECT_NEAR(v, 0.05f, 1e-4f);
}

TEST_F(TweenTest, LoopsCountAndEndWhereTheLoopTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float midOfLoop2;  // value half-way through the second loop
        float end;
    };
    // Yoyo ends at the start value after an even number of loops and at the end value after an odd
    // number. Incremental adds 10 per loop: half-way through the second it is at 10 + 5 = 15, and
    // after three it is at 30.
    const Case cases[] = {
        {3, LoopType::Restart, 5.f, 10.f},
        {2, LoopType::Yoyo, 5.f, 0.f},
        {3, LoopType::Yoyo, 5.f, 10.f},
        {3, LoopType::Incremental, 15.f, 30.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.loops);
        float v = 0.f;
        Counts c;
        Tween t = Watch(Float(v, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(k.loops, k.type), c);
        Steps(15, kDt);
        EXPECT_NEAR(v, k.midOfLoop2, 1e-3f);
        EXPECT_EQ(c.step, 1);
        // Runs ten frames longer than the loops need, 40 in all for three loops, so a surplus loop
        // would show up in the step count.
        Steps(15 + 10 * (k.loops - 2), kDt);
        EXPECT_EQ(v, k.end);
        EXPECT_EQ(c.step, k.loops);
        EXPECT_EQ(c.complete, 1);
        EXPECT_EQ(c.start, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, YoyoGoesBackAlongTheMirroredCurve) {
    float v = 0.f;
    Float(v, 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Steps(15, kDt);
    EXPECT_NEAR(v, 0.25f, 1e-3f);  // InQuad(1 - 0.5)
    Steps(4, kDt);
    // At 1.9 seconds the way back has 0.1 left: InQuad(0.1) = 0.01. Easing the return trip afresh
    // would give 1 - 0.81 = 0.19.
    EXPECT_NEAR(v, 0.01f, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float v = 0.f;
    Counts c;
    Tween t = Watch(Float(v, 1.f, 0.5f).SetLoops(-1, LoopType::Yoyo), c);
    StepSeconds(10.f);
    EXPECT_TRUE(t.IsActive());
    // Ten seconds hold 20 loops of half a second. Each one reports a step, but none reports
    // completion.
    EXPECT_EQ(c.step, 20);
    EXPECT_EQ(c.complete, 0);
    t.Complete();  // no end to jump to
    EXPECT_TRUE(t.IsActive());
    // Asking for completion does not help an endless tween: it is killed with OnKill alone.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.f, unscaled = 0.f;
    int scaledCalls = 0, unscaledCalls = 0;
    Float(scaled, 1.f, 1.f).SetEase(Ease::Linear);
    Float(unscaled, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    // A delayed call ignores the time scale unless told otherwise, so this one fires while the
    // game is frozen. The next one passes false to follow scaled time.
    Tween::DelayedCall(0.5f, [&] { ++unscaledCalls; });
    Tween::DelayedCall(0.5f, [&] { ++scaledCalls; }, /*ignoreTimeScale=*/false);
    Time::SetTimeScale(0.f);
    Steps(6, kDt);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-4f);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaledCalls, 0);

    Time::SetTimeScale(0.5f);
    // Ten frames at half speed give 0.5 scaled seconds, just enough for the scaled call. The
    // unscaled tween has had 1.6 seconds and is finished.
    Steps(10, kDt);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaled, 1.f);
}

TEST_F(TweenTest, KillByHandleAndTargetWithOrWithoutComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Box* a = MakeBox();
        Box* b = MakeBox();
        Counts ca1, ca2, cb;
        Watch(BoxTween(a, 10.f, 1.f).SetEase(Ease::Linear), ca1);
        // The setter does nothing, so this endless tween shares the target without disturbing the
        // value that the first tween writes.
        Watch(Tween::To([a] { return a->v; }, [](float) {}, 1.f, 1.f).SetTarget(a).SetLoops(-1), ca2);
        Watch(BoxTween(b, 10.f, 1.f).SetEase(Ease::Linear), cb);
        Steps(2, kDt);
        EXPECT_TRUE(Tween::IsTweening(a));
        // Both tweens on the target are counted in both modes, even though only the finite one can
        // complete.
        EXPECT_EQ(Tween::KillTarget(a, complete), 2);
        EXPECT_FALSE(Tween::IsTweening(a));
        EXPECT_EQ(a->v, complete ? 10.f : 2.f);
        EXPECT_EQ(ca1.complete, complete ? 1 : 0);
        EXPECT_EQ(ca2.complete, 0);  // endless: killed only
        EXPECT_EQ(ca1.kill, 1);
        EXPECT_EQ(ca2.kill, 1);
        Steps(2, kDt);
        EXPECT_EQ(a->v, complete ? 10.f : 2.f);
        // Four frames at 1 per frame: the other box's tween went on undisturbed.
        EXPECT_NEAR(b->v, 4.f, 1e-4f);
        EXPECT_EQ(cb.kill, 0);
        EXPECT_EQ(Tween::KillTarget(a), 0);
    }
}

TEST_F(TweenTest, KillTargetLeavesTweensStartedByItsCallbacks) {
    Box* a = MakeBox();
    Tween fresh;
    // Starts a new tween on the same target while KillTarget is still at work. Only tweens that
    // existed at the call may be killed, so the count is 1 and the new one survives.
    BoxTween(a, 1.f, 1.f).OnKill([&] { fresh = BoxTween(a, 5.f, 1.f); });
    EXPECT_EQ(Tween::KillTarget(a), 1);
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsSilently) {
    struct Case {
        const char* name;
        float delay;
        int framesBefore;
    };
    // The target dies at three stages: while values are being written, before the delay has
    // passed, and before the tween has seen a single frame.
    for (const Case& k : {Case{"running", 0.f, 3}, Case{"in delay", 1.f, 2}, Case{"never advanced", 0.f, 0}}) {
        SCOPED_TRACE(k.name);
        Box* b = MakeBox();
        Counts c;
        Tween t = Watch(BoxTween(b, 10.f, 1.f).SetDelay(k.delay), c);
        // A second tween on the same box, nested in a sequence that has no target of its own, so
        // the nested path is covered too.
        Tween seq = Tween::Sequence().Append(Tween::DelayedCall(5.f, [&c] { ++c.complete; }).SetTarget(b));
        Steps(k.framesBefore, kDt);
        // Updates before the destruction are legitimate, so only an increase after this copy
        // counts as a failure.
        const Counts before = c;
        DestroyImmediate(b->gameObject());
        Steps(3, kDt);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(c.update, before.update);
        EXPECT_EQ(c.complete, 0);
        EXPECT_EQ(c.kill, 0);
        // Both tweens tied to the box are gone by now, so there is nothing left to count.
        EXPECT_EQ(Tween::KillTarget(b), 0);
        // The sequence is not bound to the box and may still be running, so it is ended before the
        // counters go out of scope.
        seq.Kill();
    }
}

TEST_F(TweenTest, TargetDestroyedByAnEarlierCallbackInTheSameFrame) {
    Box* b = MakeBox();
    int calls = 0;
    // Created before the box's tween, so it runs first in the pass. The target was alive when the
    // frame began, so the check must be made just before each tween advances.
    Tween::DelayedCall(0.1f, [b] { DestroyImmediate(b->gameObject()); }, false);
    BoxTween(b, 10.f, 1.f).OnUpdate([&calls] { ++calls; }).OnKill([&calls] { ++calls; });
    Step(kDt);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, SetTargetWithAnEmptyRefDropsTheTween) {
    float v = 0.f;
    // Holds no object. Such a target counts as a dead one, not as having no target, so the tween
    // is dropped before it writes v.
    Ref<Box> gone;
    Tween t = Float(v, 1.f, 1.f).SetTarget(gone);
    Step(kDt);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 0.f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensWhileTheyRun) {
    float a = 0.f, b = 0.f, c = 0.f;
    Tween late;
    std::vector<Tween> many;
    Tween victim;
    // Lasts a single frame, so its callback runs inside the first pass.
    Float(a, 1.f, 0.1f).OnComplete([&] {
        late = Float(b, 1.f, 1.f).SetEase(Ease::Linear);
        // Adds many tweens in the middle of the pass. A reference held into a growing container
        // would become invalid here.
        for (int i = 0; i < 200; ++i) many.push_back(Float(c, 1.f, 1.f));
    });
    // Takes victim by reference because it is assigned only on the next line. Being created first,
    // this tween updates first and kills victim before its turn.
    Tween killer = Float(a, 1.f, 1.f).OnUpdate([&] { victim.Kill(); });
    victim = Float(c, 5.f, 1.f).OnUpdate([] { FAIL() << "killed earlier in the same pass"; });
    Tween self = Float(a, 1.f, 1.f);
    // The callback is added in a second statement because it copies the handle, which must already
    // refer to the tween.
    self.OnUpdate([self] { self.Kill(); });
    Step(kDt);
    EXPECT_TRUE(late.IsActive());
    EXPECT_EQ(b, 0.f);  // created during the pass: advances from the next one
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    killer.Kill();
    Step(kDt);
    EXPECT_NEAR(b, 0.1f, 1e-4f);
    // The 200 added tweens and late remain. The first completed, and killer, victim and self were
    // killed.
    EXPECT_EQ(Tween::ActiveCount(), 201);
}

// A tween created in Update is already there when the tween phase of that frame begins, so it
// moves in the same frame. One created by a tween callback waits for the next frame.
TEST_F(TweenTest, TweenCreatedInUpdateAdvancesInThatFramesTweenPhase) {
    struct Starter : Behaviour {
        ENGINE_COMPONENT(Starter)
        float* v = nullptr;
        void Update() override {
            // Runs on the first Update only. Repeating it would start a competing tween on the
            // same value each frame.
            if (!started) Tween::Value(0.f, 1.f, 1.f, [this](float x) { *v = x; }).SetEase(Ease::Linear);
            started = true;
        }
        bool started = false;
    };
    float v = -1.f;
    // The pointer is set before the first step, because the tween writes through it. v starts at
    // -1, so a setter that was not called would be noticed.
    GameObject::Create("s")->AddComponent<Starter>()->v = &v;
    Step(kDt);
    EXPECT_NEAR(v, 0.1f, 1e-4f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    float rel = 2.f, from = 10.f, fromRel = 10.f;
    // The end value is an offset here: 2 + 3 = 5.
    Float(rel, 3.f, 1.f).SetRelative();
    // From swaps the ends: v jumps to 0 at once and then travels back to 10, the value it had.
    Float(from, 0.f, 1.f).SetEase(Ease::Linear).From();
    EXPECT_EQ(from, 0.f);  // applied at once
    // With true the given value is an offset from the current one: it starts at 10 - 4 = 6 and
    // returns to 10, passing 8 half-way.
    Float(fromRel, -4.f, 1.f).SetEase(Ease::Linear).From(true);
    EXPECT_EQ(fromRel, 6.f);
    Steps(5, kDt);
    EXPECT_NEAR(from, 5.f, 1e-4f);
    EXPECT_NEAR(fromRel, 8.f, 1e-4f);
    Steps(5, kDt);
    EXPECT_EQ(rel, 5.f);
    EXPECT_EQ(from, 10.f);
    EXPECT_EQ(fromRel, 10.f);
}

TEST_F(TweenTest, SpeedBasedTurnsDistanceIntoDuration) {
    float v = 0.f;
    Vector2 p(0.f);
    float still = 3.f;
    int stillDone = 0;
    Tween t = Float(v, 10.f, 5.f).SetSpeedBased().SetEase(Ease::Linear);
    // Distance is the length of the vector: (3, 4) is 5 units, at speed 5 one second.
    Tween::To([&p] { return p; }, [&p](Vector2 x) { p = x; }, Vector2(3.f, 4.f), 5.f).SetSpeedBased();
    // Zero distance at zero speed must not turn into a division of 0 by 0. It completes on the
    // first step.
    Float(still, 3.f, 0.f).SetSpeedBased().OnComplete([&] { ++stillDone; });  // no speed: done at once
    Step(kDt);
    // 10 units at speed 5 take 2 seconds, so the first frame moves 0.5. The duration is read after
    // that frame.
    EXPECT_FLOAT_EQ(t.Duration(), 2.f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(stillDone, 1);
    Steps(9, kDt);
    EXPECT_EQ(p, Vector2(3.f, 4.f));
    EXPECT_TRUE(t.IsActive());
    Steps(10, kDt);
    EXPECT_EQ(v, 10.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausePlayGotoRestartComplete) {
    float v = 0.f;
    Counts c;
    Tween t = Watch(Float(v, 10.f, 1.f).SetEase(Ease::Linear), c);
    Steps(2, kDt);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Steps(3, kDt);
    // The paused frames do not count: v is still where two frames left it, and playing resumes
    // from there.
    EXPECT_NEAR(v, 2.f, 1e-4f);
    t.Play();
    Step(kDt);
    EXPECT_NEAR(v, 3.f, 1e-4f);

    const int updates = c.update;
    // Jumps and leaves the tween paused, so the next step changes nothing. Passing true below
    // keeps it playing after the jump.
    t.Goto(0.5f);
    EXPECT_NEAR(v, 5.f, 1e-4f);
    EXPECT_EQ(c.update, updates);  // quiet
    EXPECT_FALSE(t.IsPlaying());
    Step(kDt);
    EXPECT_NEAR(v, 5.f, 1e-4f);
    t.Goto(0.2f, true);
    EXPECT_NEAR(v, 2.f, 1e-4f);
    Step(kDt);
    EXPECT_NEAR(v, 3.f, 1e-4f);

    t.Restart();
    EXPECT_EQ(v, 0.f);
    Step(kDt);
    EXPECT_NEAR(v, 1.f, 1e-4f);
    // A restart counts as a new start, so OnStart fires a second time.
    EXPECT_EQ(c.start, 2);

    t.Complete();
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // inactive: nothing
    EXPECT_EQ(v, 10.f);
}

TEST_F(TweenTest, GotoTheEndCompletes) {
    float v = 0.f;
    Counts c;
    Tween t = Watch(Float(v, 10.f, 1.f).SetLoops(2, LoopType::Yoyo), c);
    // 5 lies past the total of 2 seconds, so the jump stops at the end. After two Yoyo loops that
    // is the start value 0, and reaching it completes and kills the tween.
    t.Goto(5.f);
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(c.complete, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenCanRestart) {
    float v = 0.f;
    Counts c;
    Tween t = Watch(Float(v, 1.f, 0.2f).SetAutoKill(false), c);
    Steps(3, kDt);
    // Finished but kept: the handle stays active and complete, is not playing, and OnKill waits
    // for the explicit Kill below.
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 0);
    t.Restart();
    EXPECT_EQ(v, 0.f);
    Steps(2, kDt);
    EXPECT_EQ(v, 1.f);
    // Each full run after a restart reports its own completion.
    EXPECT_EQ(c.complete, 2);
    t.Kill();
    EXPECT_EQ(c.kill, 1);
}

TEST_F(TweenTest, DelayedCallCanBeKilled) {
    int calls = 0;
    Tween d = Tween::DelayedCall(3.f, [&] { ++calls; });
    StepSeconds(2.f);
    d.Kill();
    // Goes well past the original 3 seconds, so a call that had survived the kill would have
    // fired.
    StepSeconds(2.f);
    EXPECT_EQ(calls, 0);
    Tween::DelayedCall(3.f, [&] { ++calls; });
    // 2.9 and then 3.1 seconds bracket the due time without depending on the exact frame.
    StepSeconds(2.9f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsTween) {
    float a = 0.f, b = 0.f;
    Tween bad = Float(a, 1.f, 1.f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Created after the throwing tween, so it is updated only if the exception does not break off
    // the whole pass.
    Tween good = Float(b, 1.f, 1.f);
    Step(kDt);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    // The exception is caught by the tween layer and its message ends up in the log as an error,
    // so the test itself does not see it.
    EXPECT_TRUE(Log().Contains("boom", LogLevel::Error));
    Step(kDt);
    EXPECT_GT(b, 0.f);
}

TEST_F(TweenTest, ResetDropsEverythingSilentlyAndTheLayerKeepsWorking) {
    float v = 0.f;
    int kills = 0;
    Tween t = Float(v, 1.f, 1.f).OnKill([&] { ++kills; });
    SetDefaultEase(Ease::InQuad);
    // Drops tweens without calling OnKill and also puts the default ease back to OutQuad, so no
    // state carries over.
    Engine::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Tween u = Float(v, 1.f, 1.f);
    // The handle from before the reset must not match a new tween, even if that one takes over its
    // place.
    EXPECT_FALSE(t == u);
    Step(kDt);
    EXPECT_GT(v, 0.f);
}
