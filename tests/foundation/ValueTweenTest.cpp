/*
 * Checks a tween preset in three steps: how it is written to JSON, how it is read back with a bad
 * value in it, and how it drives a running tween through Apply. The last part steps the engine
 * clock and samples the value on the way.
 */
#include "engine/core/Json.h"
#include "foundation/ValueTween.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ValueTweenTest : public engine::testing::EngineTest {};

TEST_F(ValueTweenTest, FieldsKeepDeclarationOrderAndDefaults) {
    ValueTween v;
    Json j = ToJson(v);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"V3End", "V2End", "IntEnd", "FloatEnd", "Duration", "ease", "Delay",
                                              "IsSpeedBased", "IsRelative", "IsLoop", "loopType", "TimePlay"}));
    EXPECT_EQ(j["TimePlay"], 1);
    EXPECT_EQ(j["ease"], 0);
}

TEST_F(ValueTweenTest, UnknownEaseKeepsDefault) {
    ValueTween v;
    ReadErrors errs;
    // One unknown value is reported by its field name and skipped; the fields after it are still
    // read.
    FromJsonText(R"({"ease": 999, "Duration": 0.5, "loopType": 1})", v, &errs);
    EXPECT_EQ(v.ease, Ease::Unset);
    EXPECT_FLOAT_EQ(v.Duration, 0.5f);
    EXPECT_EQ(v.loopType, LoopType::Yoyo);
    EXPECT_EQ(errs.First(), "ease");
}

// A preset drives loops, delay and ease the same way for every user.
TEST_F(ValueTweenTest, ApplyUsesLoopsDelayAndRelative) {
    struct Case {
        bool loop;
        int timePlay;
        int wantLoops;
    };
    // IsLoop wins over TimePlay and gives -1, a tween without end.
    for (const Case c : {Case{false, 1, 1}, Case{false, 3, 3}, Case{true, 3, -1}}) {
        ValueTween v;
        v.IsLoop = c.loop;
        v.TimePlay = c.timePlay;
        EXPECT_EQ(v.Loops(), c.wantLoops);
    }

    float value = 2.f;
    ValueTween v;
    v.FloatEnd = 1.f;
    v.Duration = 0.5f;
    v.Delay = 0.25f;
    v.IsRelative = true;
    v.ease = Ease::Linear;
    v.TimePlay = 2;
    // Relative, so the end is 2 + 1 = 3. The delay lasts until 0.25 s, the two plays until 0.75 s
    // and 1.25 s.
    v.Apply(Tween::To([&] { return value; }, [&](float x) { value = x; }, v.FloatEnd, v.Duration));
    StepSeconds(0.25f);
    EXPECT_NEAR(value, 2.f, 1e-4f);
    StepSeconds(0.25f);
    EXPECT_NEAR(value, 2.5f, 0.05f);
    StepSeconds(0.3f);
    // Second play restarts from the start value.
    EXPECT_LT(value, 2.8f);
    StepSeconds(1.f);
    EXPECT_NEAR(value, 3.f, 1e-4f);
}

}  // namespace
