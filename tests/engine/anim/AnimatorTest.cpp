/*
 * Checks the animator as a playhead over named clips: which state plays, how far it has run, which
 * events fire on the way and which clip data is accepted. The fixture puts an event probe and an
 * animator on one object, so clip events arrive at the probe as the same named messages that the
 * last test sends by hand. Tests move the playhead directly with Advance, or step whole frames
 * where time scale, speed or the IK pass matter.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <fstream>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Records every message it answers, with the playhead when it came.
class EventProbe : public Behaviour, public MessageTarget {
    ENGINE_COMPONENT(EventProbe)
    struct Call {
        std::string name, arg;
        float at;
    };
    std::vector<Call> calls;
    // Null in the message test, where no animator exists; the handlers then record time 0.
    Animator* animator = nullptr;
    std::string playOnHit;  // plays this state from the Hit handler

    void Hit(const std::string& arg) {
        calls.push_back({"Hit", arg, animator ? animator->time() : 0.f});
        // The call is recorded first, so it carries the playhead of the old clip. Forced, so that
        // naming the state already playing restarts it.
        if (!playOnHit.empty() && animator) animator->Play(playOnHit, true);
    }
    void Step() { calls.push_back({"Step", "", animator ? animator->time() : 0.f}); }
    std::span<const Entry> MessageHandlers() const override {
        // Static because the span handed out must still point at the table after the return. A
        // message name missing from the table gets no answer, whatever methods the class has.
        static const Entry t[] = {{"Hit", &MessageArg<EventProbe, &EventProbe::Hit>},
                                  {"Step", &MessageNoArg<EventProbe, &EventProbe::Step>}};
        return t;
    }
};

class LookAtProbe : public Behaviour, public IAnimatorIKHandler {
    ENGINE_COMPONENT(LookAtProbe)
    int passes = 0;
    // Runs inside the animator's IK pass, on the same object, so GetComponent finds the animator
    // that is calling.
    void OnAnimatorIK(int) override {
        ++passes;
        auto* a = GetComponent<Animator>();
        a->SetLookAtWeight(0.5f);
        a->SetLookAtPosition({1.f, 2.f, 3.f});
    }
};

AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = std::make_unique<AnimatorController>();
        // Event times cover the edge cases: at 0, in the middle, and at the exact end of a
        // one-shot.
        controller->clips = {Clip("Idle", 1.f, true, {{0.f, "Step", ""}, {0.5f, "Hit", "mid"}}),
                             Clip("Punch", 0.5f, false, {{0.2f, "Hit", "jab"}, {0.5f, "Hit", "end"}}),
                             Clip("Land", 0.25f, false)};
        ASSERT_TRUE(controller->Build());
        go = GameObject::Create("Model");
        probe = go->AddComponent<EventProbe>();
        animator = go->AddComponent<Animator>();
        animator->controller = controller.get();
        probe->animator = animator;
    }
    std::vector<std::string> Args() const {
        std::vector<std::string> out;
        for (auto& c : probe->calls) out.push_back(c.name + ":" + c.arg);
        return out;
    }
    std::unique_ptr<AnimatorController> controller;
    GameObject* go = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayRulesForForceSameStateAndUnknownNames) {
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.f);
    ASSERT_TRUE(animator->Play("Idle"));
    animator->Advance(0.4f);
    EXPECT_TRUE(animator->Play("Idle"));  // unforced, same state: goes on
    EXPECT_FLOAT_EQ(animator->time(), 0.4f);
    EXPECT_TRUE(animator->Play("Idle", true));  // forced: restarts
    EXPECT_FLOAT_EQ(animator->time(), 0.f);
    animator->Advance(0.3f);
    EXPECT_TRUE(animator->Play(StringToHash("Punch")));  // another state by hash starts at 0
    EXPECT_EQ(animator->currentStateName(), "Punch");
    EXPECT_FLOAT_EQ(animator->time(), 0.f);

    // Even a forced Play of an unknown name leaves the current state alone; "idle" shows that
    // state names are case-sensitive.
    for (const char* bad : {"", "Kick", "idle"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(animator->Play(bad, true));
        EXPECT_EQ(animator->currentStateName(), "Punch");
    }
    EXPECT_FALSE(animator->Play(StringToHash("Kick")));
    // Each unknown name is logged once.
    EXPECT_FALSE(animator->Play("Kick"));
    EXPECT_EQ(Log().Count("no state 'Kick'"), 1u);
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndCrossFadeStartsWhereAsked) {
    animator->Play("Punch");
    Steps(45, 0.02f);  // 0.9 s of a 0.5 s clip, advanced by the frame loop
    EXPECT_NEAR(animator->normalizedTime(), 1.8f, 1e-4f);
    animator->Play("Idle");
    Steps(125, 0.02f);
    EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-4f);  // a loop is not wrapped either

    // The second argument is a fraction of the clip, not seconds: 0.5 of Land's 0.25 s. The new
    // state is current at once.
    ASSERT_TRUE(animator->CrossFade("Land", 0.5f));
    EXPECT_EQ(animator->currentStateName(), "Land");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    // The frame's scaled time times the speed; a disabled animator stands still.
    animator->speed = 2.f;
    Time::SetTimeScale(0.5f);
    animator->Play("Idle", true);
    Step(0.1f);
    // 0.1 s * time scale 0.5 * speed 2 = 0.1 s.
    EXPECT_NEAR(animator->time(), 0.1f, 1e-5f);
    animator->set_enabled(false);
    Step(0.1f);
    EXPECT_NEAR(animator->time(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireEachTimeThePlayheadCrossesThemEveryLoop) {
    animator->Play("Idle");
    // The playhead ends at 2.4 s: Step fires at 0, 1 and 2, Hit at 0.5 and 1.5, and the Hit at 2.5
    // is not reached.
    for (int i = 0; i < 120; ++i) animator->Advance(0.02f);  // 2.4 loops
    EXPECT_EQ(Args(), (std::vector<std::string>{"Step:", "Hit:mid", "Step:", "Hit:mid", "Step:"}));
    // Large steps cross several loops at once and still fire every event in order.
    probe->calls.clear();
    // Idle is still playing, so without force the playhead would go on from 2.4 s.
    animator->Play("Idle", true);
    animator->Advance(2.25f);
    EXPECT_EQ(Args(), (std::vector<std::string>{"Step:", "Hit:mid", "Step:", "Hit:mid", "Step:"}));

    // A one-shot clip fires its events once, the one at its very end included.
    probe->calls.clear();
    animator->Play("Punch", true);
    // The first step crosses 0.2, the second lands exactly on the end at 0.5, and the third must
    // fire nothing more.
    animator->Advance(0.25f);
    animator->Advance(0.25f);
    animator->Advance(1.f);
    EXPECT_EQ(Args(), (std::vector<std::string>{"Hit:jab", "Hit:end"}));
}

TEST_F(AnimatorTest, AHandlerThatChangesTheStateStopsTheOldClipsEvents) {
    probe->playOnHit = "Land";
    animator->Play("Punch");
    animator->Advance(0.6f);  // crosses both events, but the first one switches to Land
    EXPECT_EQ(Args(), (std::vector<std::string>{"Hit:jab"}));
    EXPECT_EQ(animator->currentStateName(), "Land");
    // The rest of the 0.6 s step is not carried over into Land.
    EXPECT_FLOAT_EQ(animator->time(), 0.f);
}

TEST_F(AnimatorTest, OverridesReplaceTheClipAStatePlays) {
    AnimationClip longPunch = Clip("Punch", 1.f, false, {{0.9f, "Hit", "heavy"}});
    ASSERT_TRUE(longPunch.Validate());
    animator->SetOverride("Punch", &longPunch);
    // Lengths are looked up by name without regard to case, and report the replacement.
    EXPECT_FLOAT_EQ(animator->GetClipLength("punch"), 1.f);
    animator->Play("Punch");
    animator->Advance(0.5f);
    // Half of the replacement's 1 s; the base clip would already be at 1.0. The base events at 0.2
    // and 0.5 do not fire either.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->Advance(0.5f);
    EXPECT_EQ(Args(), (std::vector<std::string>{"Hit:heavy"}));
    animator->SetOverride("Punch", nullptr);
    EXPECT_EQ(animator->overrideCount(), 0u);
    EXPECT_FLOAT_EQ(animator->GetClipLength("PUNCH"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("Kick"), -1.f);
    // A replacement that dies falls back to the base clip.
    {
        AnimationClip gone = Clip("Land", 3.f, false);
        // The clip dies at the end of this block while still set as the override, so the next
        // lookup must not touch it.
        animator->SetOverride("Land", &gone);
        EXPECT_FLOAT_EQ(animator->GetClipLength("Land"), 3.f);
    }
    EXPECT_FLOAT_EQ(animator->GetClipLength("Land"), 0.25f);
}

TEST_F(AnimatorTest, TheIkPassRecordsTheLookAt) {
    auto* ik = go->AddComponent<LookAtProbe>();
    animator->Play("Idle");
    Step(0.02f);
    EXPECT_EQ(ik->passes, 1);
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.5f);
    EXPECT_EQ(animator->lookAtPosition(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(AnimatorTest, ControllersAndClipsLoadFromJsonAndBadOnesAreRefused) {
    const auto root = DataDir() / "res";
    std::filesystem::create_directories(root / "Anim");
    // The temporary stream closes the file at the end of the statement, so the text is written out
    // before the load.
    auto write = [&](const char* name, const char* text) { std::ofstream(root / "Anim" / name) << text; };
    // The events are listed out of order, 0.7 before 0.1, to show the sorting.
    write("Good.json", R"({"$class":"AnimatorController","clips":[
        {"name":"B","length":1,"loop":true,"events":[{"time":0.7,"functionName":"Hit"},{"time":0.1,"functionName":"Step"}]},
        {"name":"A","length":0.5}]})");
    write("Dup.json", R"({"$class":"AnimatorController","clips":[{"name":"A","length":1},{"name":"A","length":2}]})");
    write("NoName.json", R"({"$class":"AnimatorController","clips":[{"length":1}]})");
    write("BadLen.json", R"({"$class":"AnimatorController","clips":[{"name":"A","length":-1}]})");
    // No name is given here: the clip takes it from the file, "Kick".
    write("Kick.json", R"({"$class":"AnimationClip","length":0.75,"loop":false})");
    Resources::SetRoot(root);
    AnimatorController::RegisterLoader();
    AnimationClip::RegisterLoader();
    auto* good = Resources::Load<AnimatorController>("Anim/Good");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(good->Find("B"), nullptr);
    EXPECT_EQ(good->Find("B")->events.front().functionName, "Step");  // sorted by time
    for (const char* bad : {"Anim/Dup", "Anim/NoName", "Anim/BadLen"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Resources::Load<AnimatorController>(bad), nullptr);
    }
    auto* kick = Resources::Load<AnimationClip>("Anim/Kick");
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->name, "Kick");
    EXPECT_FLOAT_EQ(kick->length, 0.75f);
}

class MessageTest : public EngineTest {};

TEST_F(MessageTest, OnlyListedHandlersRunAndUnansweredNamesAreLoggedOnce) {
    GameObject* go = GameObject::Create("Target");
    auto* a = go->AddComponent<EventProbe>();
    auto* b = go->AddComponent<EventProbe>();
    // Both probes on the object answer the one message, not just the first found.
    EXPECT_TRUE(SendMessage(go, "Hit", "x"));
    EXPECT_EQ(a->calls.size(), 1u);
    EXPECT_EQ(b->calls.size(), 1u);
    EXPECT_EQ(a->calls[0].arg, "x");
    EXPECT_TRUE(SendMessage(go, "Step"));
    // Names are matched exactly: a trailing space, another case or an empty name gets no answer.
    // Each is sent twice so that the log can be seen to hold it once.
    for (const char* unknown : {"Destroy", "Hit ", "hit", ""}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(SendMessage(go, unknown));
        EXPECT_FALSE(SendMessage(go, unknown));
    }
    EXPECT_EQ(Log().Count("answers 'Destroy'"), 1u);
    // One Hit and one Step; none of the unknown names added a call.
    EXPECT_EQ(a->calls.size(), 2u);
    EXPECT_FALSE(SendMessage(nullptr, "Hit"));
}

}  // namespace
