/*
 * Drives tween sequences frame by frame and checks where each nested tween, interval and callback
 * falls on the shared timeline. Tests build a sequence over local floats or a component's field,
 * advance it to absolute times with At, and compare values, event order and callback counts with
 * hand-worked results. Later tests cover loops, nesting, destroyed targets, kills, refused edits
 * and jumps along the timeline. The tweens write through captured references and pointers, so the
 * captured objects have to live as long as the tweens may run.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the tweened value on a component, so that destroying its GameObject takes the value away
// while a nested tween still points at it.
struct Box : Behaviour {
    ENGINE_COMPONENT(Box)
    float v = 0.f;
};

class SequenceTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 0.1f;

    // Holds v by reference for both getter and setter, so v must outlive the tween. Linear easing
    // makes the expected values simple proportions of the elapsed time.
    static Tween Lin(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Steps until `seconds` of tween time have passed (frames of kDt).
    void At(float seconds) {
        // The margin absorbs rounding in the running sum: ten additions of 0.1 may land just below
        // 1, and without it one frame too many would run. Times count from the start of the test,
        // so At(1.5f) after At(0.5f) plays one more second.
        while (played_ + 1e-4f < seconds) {
            Step(kDt);
            played_ += kDt;
        }
    }
    float played_ = 0.f;
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    float a = 0.f, b = 0.f, c = 0.f, d = -1.f;
    std::vector<std::string> events;
    Tween s = Tween::Sequence();
    s.Append(Lin(a, 1.f, 1.f))                                 // [0, 1]
        .Join(Lin(b, 1.f, 0.5f))                               // [0, 0.5]
        .AppendInterval(0.5f)                                  // [1, 1.5]
        .AppendCallback([&] { events.push_back("cb@1.5"); })   // 1.5
        .Insert(0.25f, Lin(c, 1.f, 0.5f).OnComplete([&] { events.push_back("c done"); }))  // [0.25, 0.75]
        .Append(Lin(d, 1.f, 1.f).OnStart([&] { events.push_back("d start"); }))           // [1.5, 2.5]
        .OnComplete([&] { events.push_back("seq done"); });
    // The appended parts set the length: 1 + 0.5 + 1 = 2.5. The joined and inserted tweens end at
    // 0.5 and 0.75, inside that span, and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    At(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.f);
    // c began at 0.25, so at 0.5 it is 0.25 / 0.5 = half-way.
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_EQ(d, -1.f);  // not reached: untouched
    At(1.4f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(c, 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"c done"}));
    At(1.5f);
    // The callback and the start of d share the time 1.5 and fire in the order they were appended.
    EXPECT_EQ(events, (std::vector<std::string>{"c done", "cb@1.5", "d start"}));
    EXPECT_NEAR(d, -1.f, 1e-4f);  // starts from its own value, read when reached
    At(2.f);
    // Half-way from -1 to 1. Reaching 0 here shows that the start value was -1.
    EXPECT_NEAR(d, 0.f, 1e-4f);
    At(2.5f);
    EXPECT_EQ(d, 1.f);
    EXPECT_EQ(events.back(), "seq done");
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinAfterIntervalAndCallbackStartsThere) {
    // Wait, announce, then count while the bar fills.
    float count = 0.f;
    int announced = 0;
    Tween s = Tween::Sequence()
                  .AppendInterval(0.5f)
                  .AppendCallback([&] { ++announced; })
                  .Join(Lin(count, 100.f, 1.f));
    // Join takes the position after the interval and callback as its start, so the bar fills over
    // [0.5, 1.5]. Starting at 0 would give a length of 1.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    At(0.4f);
    EXPECT_EQ(count, 0.f);
    EXPECT_EQ(announced, 0);
    At(1.f);
    EXPECT_EQ(announced, 1);
    // Half a second into a one-second fill: 100 * 0.5 = 50.
    EXPECT_NEAR(count, 50.f, 1e-2f);
    At(1.5f);
    EXPECT_EQ(count, 100.f);
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
    float v = 0.f;
    Tween::Sequence().Append(Lin(v, 1.f, 1.f)).Append(Lin(v, 3.f, 1.f));
    At(1.5f);
    // The second tween reads its start when it is reached: 1 + (3 - 1) * 0.5 = 2. A start of 0
    // captured while building would give 1.5.
    EXPECT_NEAR(v, 2.f, 1e-4f);
    At(2.f);
    EXPECT_EQ(v, 3.f);
}

TEST_F(SequenceTest, CallbacksAtTheEdgesFireOnceAndAfterTheDelay) {
    int first = 0, last = 0;
    Tween::Sequence()
        .InsertCallback(0.f, [&] { ++first; })
        .AppendInterval(0.3f)
        .AppendCallback([&] { ++last; })
        .SetDelay(0.2f);
    At(0.1f);
    // The delay shifts the whole timeline: the callback at 0 fires at 0.2 and the one at 0.3 fires
    // at 0.5.
    EXPECT_EQ(first, 0);
    At(0.2f);
    EXPECT_EQ(first, 1);
    At(0.5f);
    EXPECT_EQ(last, 1);
    At(1.f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);

    // A sequence of callbacks only.
    int only = 0;
    // This sequence has no length at all, yet its callback must still fire on the first step.
    Tween::Sequence().AppendCallback([&] { ++only; });
    Step(kDt);
    EXPECT_EQ(only, 1);
}

TEST_F(SequenceTest, EndlessRestartLoopReplaysFromTheStart) {
    // A pulse: scale up, then down, forever.
    float scale = 1.f;
    int pulses = 0, loops = 0, kills = 0;
    Tween s = Tween::Sequence()
                  .AppendCallback([&] { ++pulses; })
                  .Append(Lin(scale, 2.f, 0.5f))
                  .Append(Lin(scale, 1.5f, 0.5f))
                  .SetLoops(-1, LoopType::Restart)
                  .OnStepComplete([&] { ++loops; })
                  .OnKill([&] { ++kills; });
    At(0.3f);
    // 1 + 0.3 / 0.5 = 1.6 on the way up. The same value at 0.9 is on the way down: 2 - 0.5 * 0.8 =
    // 1.6.
    EXPECT_NEAR(scale, 1.6f, 1e-4f);
    At(0.9f);
    EXPECT_NEAR(scale, 1.6f, 1e-4f);
    EXPECT_EQ(pulses, 1);
    At(1.2f);
    EXPECT_NEAR(scale, 1.4f, 1e-4f);  // back at 1, on the way to 2 again
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(loops, 1);
    At(10.5f);
    // The callback sits at the start of each pass, at 0, 1, ... 10, which makes 11 calls by 10.5,
    // while only ten passes have ended.
    EXPECT_EQ(pulses, 11);
    EXPECT_EQ(loops, 10);
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardAndEndsAtTheStart) {
    float a = 0.f, b = 0.f;
    std::vector<std::string> events;
    Tween::Sequence()
        .Append(Lin(a, 1.f, 0.5f))
        .AppendCallback([&] { events.push_back("mid"); })
        .Append(Lin(b, 1.f, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { events.push_back("done"); });
    At(1.f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    At(1.2f);
    EXPECT_EQ(a, 1.f);
    // The second loop runs the timeline in reverse, so b goes back first: 1 - 0.2 / 0.5 = 0.6. a
    // stays at 1 until its own span is reached again at 1.5.
    EXPECT_NEAR(b, 0.6f, 1e-4f);
    At(2.f);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
    // The middle callback is crossed once forward at 0.5 and once backward at 1.5.
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "mid", "done"}));
}

TEST_F(SequenceTest, NestedTweenKeepsItsDelayLoopsAndEase) {
    float v = 0.f;
    Tween s = Tween::Sequence().Append(Lin(v, 1.f, 0.4f).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo));
    // The nested length includes the delay once and both loops: 0.2 + 2 * 0.4 = 1.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    At(0.2f);
    EXPECT_EQ(v, 0.f);
    At(0.4f);
    // 0.2 seconds after the delay, half of the first loop is done. At 0.8 the backward loop is
    // half done, which gives the same value.
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    At(0.8f);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    At(1.f);
    EXPECT_EQ(v, 0.f);
}

TEST_F(SequenceTest, NestedSequences) {
    float a = 0.f, b = 0.f;
    Tween inner = Tween::Sequence().Append(Lin(a, 1.f, 0.5f)).Append(Lin(b, 1.f, 0.5f));
    Tween outer = Tween::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Restart);
    // One pass is 0.5 + 1 = 1.5 seconds and the outer sequence plays it twice.
    EXPECT_FLOAT_EQ(outer.Duration(), 3.f);
    At(0.9f);
    EXPECT_EQ(b, 0.f);
    At(1.2f);
    EXPECT_EQ(a, 1.f);
    // The inner sequence is at 1.2 - 0.5 = 0.7, so b is 0.2 / 0.5 = 0.4 through.
    EXPECT_NEAR(b, 0.4f, 1e-4f);
    At(1.6f);  // second loop: rewound, in the interval again
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
    At(2.2f);
    // The second pass starts at 1.5 and its interval ends at 2, which leaves a 0.2 / 0.5 = 0.4
    // through.
    EXPECT_NEAR(a, 0.4f, 1e-4f);
    At(3.f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesIsSkippedSilently) {
    auto* box = GameObject::Create("box")->AddComponent<Box>();
    float other = 0.f;
    int boxCalls = 0, seqDone = 0;
    Tween::Sequence()
        .Append(Tween::To([box] { return box->v; }, [box](float x) { box->v = x; }, 1.f, 1.f)
                    .SetTarget(box)
                    .OnUpdate([&] { ++boxCalls; })
                    .OnKill([&] { ++boxCalls; }))
        .Join(Lin(other, 1.f, 1.f))
        .OnComplete([&] { ++seqDone; });
    At(0.3f);
    // Updates and kills share one counter, so either callback firing after the destruction would
    // change it.
    const int callsBefore = boxCalls;
    // The getter and setter hold the raw pointer, so the sequence must stop calling them from here
    // on, while the joined tween and its own completion carry on.
    DestroyImmediate(box->gameObject());
    At(1.f);
    EXPECT_EQ(boxCalls, callsBefore);
    EXPECT_EQ(other, 1.f);
    EXPECT_EQ(seqDone, 1);
}

TEST_F(SequenceTest, KillTargetReachesNestedTweens) {
    auto* box = GameObject::Create("box")->AddComponent<Box>();
    float other = 0.f;
    int boxDone = 0;
    Tween s = Tween::Sequence()
                  .Append(Tween::To([box] { return box->v; }, [box](float x) { box->v = x; }, 1.f, 1.f)
                              .SetTarget(box)
                              .OnComplete([&] { ++boxDone; }))
                  .Join(Lin(other, 1.f, 1.f));
    At(0.3f);
    // Only the nested tween is counted. Passing true moves it to its end value and fires its
    // OnComplete before it leaves the running sequence.
    EXPECT_EQ(Tween::KillTarget(box, true), 1);
    EXPECT_EQ(box->v, 1.f);
    EXPECT_EQ(boxDone, 1);
    EXPECT_TRUE(s.IsActive());
    // A value the tween would not write itself, so a single further setter call would be noticed.
    box->v = 5.f;
    At(1.f);
    EXPECT_EQ(box->v, 5.f);  // no longer driven
    EXPECT_EQ(other, 1.f);
}

TEST_F(SequenceTest, KillAndCompleteTheWholeSequence) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float a = 0.f, b = 0.f;
        int kills = 0, called = 0;
        Tween s = Tween::Sequence()
                      .Append(Lin(a, 1.f, 1.f).OnKill([&] { ++kills; }))
                      .AppendCallback([&] { ++called; })
                      .Append(Lin(b, 1.f, 1.f))
                      .OnKill([&] { ++kills; });
        Step(kDt);
        s.Kill(complete);
        EXPECT_FALSE(s.IsActive());
        // One kill comes from the nested tween and one from the sequence, with or without
        // completion.
        EXPECT_EQ(kills, 2);
        EXPECT_EQ(a, complete ? 1.f : 0.1f);
        EXPECT_EQ(b, complete ? 1.f : 0.f);
        // Completing runs through the rest of the timeline, including the callback and the tween
        // that had not been reached. A plain kill leaves a at its first step and b untouched.
        EXPECT_EQ(called, complete ? 1 : 0);
    }
}

TEST_F(SequenceTest, RefusedOperationsWarnAndChangeNothing) {
    float v = 0.f;
    Tween t = Lin(v, 1.f, 1.f);
    Tween s = Tween::Sequence().Append(t);
    Tween other = Tween::Sequence();
    other.Append(t);  // already nested
    other.Append(s);  // fine: a fresh sequence
    Tween endless = Lin(v, 1.f, 0.5f).SetLoops(-1);
    Tween third = Tween::Sequence().Append(endless);
    EXPECT_FLOAT_EQ(third.Duration(), 0.5f);  // plays once
    t.Pause();
    // A nested tween is controlled by its sequence, so pausing it directly is refused.
    EXPECT_TRUE(t.IsPlaying());
    // This step starts the third sequence, which is why the append to it below is refused.
    Step(kDt);
    Lin(v, 1.f, 1.f).SetLoops(1);
    third.Append(Lin(v, 2.f, 1.f));  // already started
    EXPECT_FLOAT_EQ(third.Duration(), 0.5f);
    Lin(v, 1.f, 1.f).Append(Lin(v, 1.f, 1.f));  // not a sequence
    // Five refusals: nesting a tween twice, nesting an endless one, pausing a nested one,
    // appending after the start, and appending to a plain tween. The check allows further lines.
    EXPECT_GE(Log().Lines().size(), 5u);
}

TEST_F(SequenceTest, RestartAndGotoMoveTheWholeTimeline) {
    float v = 0.f;
    int called = 0;
    Tween s = Tween::Sequence()
                  .Append(Lin(v, 1.f, 1.f))
                  .AppendCallback([&] { ++called; })
                  .Append(Lin(v, 3.f, 1.f));
    At(1.5f);
    EXPECT_NEAR(v, 2.f, 1e-4f);
    EXPECT_EQ(called, 1);
    s.Restart();
    EXPECT_EQ(v, 0.f);
    // At counts from the start of the test, not from the restart, so this plays 2 - 1.5 = 0.5
    // seconds of the restarted sequence.
    At(2.f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);

    s.Goto(1.75f);  // quiet: the callback it passes does not fire
    // 0.75 into the second tween: 1 + 2 * 0.75 = 2.5.
    EXPECT_NEAR(v, 2.5f, 1e-4f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s.IsPlaying());
    s.Goto(0.25f);  // backwards
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    // Goto left the sequence paused, so without this call At would advance nothing. From 0.25 the
    // remaining 1.75 seconds fit before 4 and cross the callback once more.
    s.Play();
    At(4.f);
    EXPECT_EQ(v, 3.f);
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(s.IsActive());
}
