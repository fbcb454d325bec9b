// Object lifecycle: Awake / OnEnable / Start / Update order, activation, Destroy and
// DestroyImmediate, callbacks that destroy things, and exceptions in callbacks.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <stdexcept>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;
using enginetest::TakeJournal;

namespace {

class Lifecycle : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
    // With an active parent, or none, Awake and OnEnable have already run when this returns. A
    // test can still set onStart, onUpdate or onDestroy on the result, but a hook for the first
    // two calls needs an object that was made inactive beforehand.
    static Probe* Make(const std::string& name, GameObject* parent = nullptr, bool logUpdates = false) {
        auto* go = GameObject::Create(name, parent);
        auto* p = go->AddComponent<Probe>();
        p->logUpdates = logUpdates;
        return p;
    }
};

TEST_F(Lifecycle, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("a", nullptr, true);
    EXPECT_EQ(TakeJournal(), "a.Awake a.OnEnable");
    Step();
    EXPECT_EQ(TakeJournal(), "a.Start a.Update a.LateUpdate");
    Step();
    EXPECT_EQ(TakeJournal(), "a.Update a.LateUpdate");
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationOnly) {
    // Two ways of being inactive are covered: c is active itself but sits under an inactive
    // parent, while o is switched off directly. Neither may awake during the three frames.
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = Make("c", parent)->gameObject();
    auto* own = GameObject::Create("o");
    own->SetActive(false);
    own->AddComponent<Probe>()->logUpdates = false;
    Steps(3);
    EXPECT_EQ(TakeJournal(), "");

    parent->SetActive(true);
    own->SetActive(true);
    EXPECT_EQ(TakeJournal(), "c.Awake c.OnEnable o.Awake o.OnEnable");
    Step();
    // Both objects run their first frame here, so Start comes now and not at activation.
    EXPECT_EQ(TakeJournal(), "c.Start o.Start");

    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(TakeJournal(), "c.OnDisable c.OnEnable");  // no second Awake or Start
    Step();
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(Lifecycle, ActivationWalksParentsBeforeChildren) {
    auto* root = Make("r")->gameObject();
    Make("c1", root);
    auto* c2 = Make("c2", root)->gameObject();
    Make("g", c2);
    TakeJournal();
    root->SetActive(false);
    // A parent gets its call before its children, and siblings follow in the order they were made.
    EXPECT_EQ(TakeJournal(), "r.OnDisable c1.OnDisable c2.OnDisable g.OnDisable");
    // No callback runs because c2 is already inactive through its parent, but its own flag is
    // stored. Activating the root below therefore stops at c2 and leaves out g as well.
    c2->SetActive(false);  // inside an inactive parent: nothing changes
    EXPECT_EQ(TakeJournal(), "");
    root->SetActive(true);
    EXPECT_EQ(TakeJournal(), "r.OnEnable c1.OnEnable");
    EXPECT_FALSE(c2->activeInHierarchy());
    EXPECT_FALSE(c2->activeSelf());
}

TEST_F(Lifecycle, DisabledInAwakeGetsNoEnableStartOrUpdateUntilEnabled) {
    auto* go = GameObject::Create("a");
    // Made inactive first so that the hook is in place before Awake runs.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->logUpdates = false;
    // Disabling in Awake comes before OnEnable, so neither OnEnable nor OnDisable is journaled.
    p->onAwake = [](Probe& self) { self.set_enabled(false); };
    go->SetActive(true);
    Step();
    EXPECT_EQ(TakeJournal(), "a.Awake");
    EXPECT_EQ(p->updates, 0);
    EXPECT_FALSE(p->isActiveAndEnabled());

    p->set_enabled(true);
    // Enabling calls OnEnable at once. Start was still owed and runs in the next frame, ahead of
    // that frame's Update.
    EXPECT_EQ(TakeJournal(), "a.OnEnable");
    Step();
    EXPECT_EQ(TakeJournal(), "a.Start");
    EXPECT_EQ(p->updates, 1);
    p->set_enabled(false);
    Step();
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(TakeJournal(), "a.OnDisable");
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Probe* spawned = nullptr;
    auto* maker = Make("m");
    // The pointer also serves as the guard: it is null on the first Update and stops later frames
    // from making another object.
    maker->onUpdate = [&](Probe& self) {
        if (spawned) return;
        spawned = Make("s");
        (void)self;
    };
    TakeJournal();
    Step();
    // Awake and OnEnable run inside the maker's Update, at the moment of creation. The new object
    // is not visited in this frame, so its counter is still 0.
    EXPECT_EQ(TakeJournal(), "m.Start s.Awake s.OnEnable");
    EXPECT_EQ(spawned->updates, 0);
    Step();
    EXPECT_EQ(TakeJournal(), "s.Start");
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndRunsOnce) {
    auto* victim = Make("v", nullptr, true);
    Ref<GameObject> ref(victim->gameObject());
    // Made after the victim, so the victim's Update comes before the Destroy calls in the same
    // frame.
    auto* killer = Make("k");
    // Gets both Starts out of the way before the hook is set and the journal is read.
    Step();
    TakeJournal();
    killer->onUpdate = [&](Probe&) {
        Destroy(ref.get());
        Destroy(ref.get());  // idempotent
    };
    Step();
    // The victim still gets its LateUpdate in the frame it was destroyed in.
    EXPECT_FALSE(ref);
    std::string j = TakeJournal();
    // Two Destroy calls still give one OnDisable and one OnDestroy, both after LateUpdate.
    EXPECT_EQ(j, "v.Update v.LateUpdate v.OnDisable v.OnDestroy") << j;
}

TEST_F(Lifecycle, DestroyBetweenFramesWaitsForTheNextFrameEnd) {
    auto* p = Make("a");
    Ref<Probe> ref(p);
    // Between frames this is just a request: the object stays usable until the end of the next
    // Step.
    Destroy(p->gameObject());
    EXPECT_TRUE(ref);
    EXPECT_EQ(p->name(), "a");  // still safe to use until the frame ends
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyImmediateIsImmediateAndEmptiesEveryRefOfTheTree) {
    auto* root = Make("r")->gameObject();
    auto* child = Make("c", root)->gameObject();
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Transform> childTransform(child->transform());
    Ref<Probe> childProbe(child->GetComponent<Probe>());
    TakeJournal();
    DestroyImmediate(root);
    // The whole tree is disabled before the first OnDestroy runs, and in both passes the parent
    // comes first.
    EXPECT_EQ(TakeJournal(), "r.OnDisable c.OnDisable r.OnDestroy c.OnDestroy");
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
    // The emptied ref yields null, so a repeated call through a ref has nothing to act on.
    DestroyImmediate(rootRef.get());  // null: nothing
}

// The object was never active, so its Probe never had Awake and must get no OnDestroy, nor an
// OnDisable.
TEST_F(Lifecycle, OnDestroyRunsOnlyForAwokenBehaviours) {
    auto* go = GameObject::Create("never");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Destroy(go);
    Step();
    EXPECT_EQ(TakeJournal(), "");
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* p = Make("a", nullptr, true);
    GameObject* go = p->gameObject();
    Step();
    TakeJournal();
    Destroy(p);
    // The component stays attached until the frame ends, which is why the journal below still
    // holds its Update and LateUpdate.
    EXPECT_EQ(go->GetComponent<Probe>(), p);
    Step();
    EXPECT_EQ(TakeJournal(), "a.Update a.LateUpdate a.OnDisable a.OnDestroy");
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    // The destroyed component must also be gone from the engine's update list, not just from its
    // object.
    EXPECT_EQ(Engine::UpdateCount(), 0u);
}

// The delay of 0.5 is used up by 0.4 seconds, then by nothing during the second at time scale 0,
// then by 0.12. The sum of 0.52 passes the delay in the last call.
TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Destroy(ref.get(), 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.f);
    StepSeconds(1.f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.f);
    StepSeconds(0.12f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, RefusedDestroysLogAndKeepTheObject) {
    auto* go = GameObject::Create("a");
    // An object cannot be without its Transform, so the request is refused with an error and the
    // pair stays linked.
    DestroyImmediate(go->transform());
    EXPECT_TRUE(Log().Contains("Transform", LogLevel::Error));
    EXPECT_EQ(go->transform()->gameObject(), go);

    auto prefab = GameObject::CreateDetached("prefab");
    Ref<GameObject> ref(prefab.get());
    // The detached tree belongs to the unique_ptr, so destroying it through the engine would leave
    // that owner with a dead pointer. Both calls are refused.
    Destroy(prefab.get());
    DestroyImmediate(prefab.get());
    // A frame is run because Destroy acts at the end of a frame; without it a wrongly accepted
    // request would go unnoticed.
    Step();
    EXPECT_TRUE(ref);
    EXPECT_TRUE(Log().Contains("detached", LogLevel::Error));
}

// Callbacks that destroy their own object, or a parent, at once must leave the engine sound
// (ASan watches the memory).
struct SelfDestroyCase {
    const char* name;
    const char* when;  // "Awake", "OnEnable", "Start", "Update"
    bool root;         // destroy the parent root instead of the own object
};
void PrintTo(const SelfDestroyCase& c, std::ostream* os) { *os << c.name; }

// Combines the helpers of the Lifecycle fixture with a test parameter.
class SelfDestroy : public Lifecycle, public ::testing::WithParamInterface<SelfDestroyCase> {};

TEST_P(SelfDestroy, LeavesTheEngineSound) {
    const auto& c = GetParam();
    auto* root = GameObject::Create("root");
    // Inactive until the hook is installed, so Awake and OnEnable can be the destroying callback
    // too.
    root->SetActive(false);
    auto* mid = GameObject::Create("mid", root);
    auto* p = mid->AddComponent<Probe>();
    // It comes right after the destroyer in the same object, so a loop over the components would
    // touch it next, after the object is gone.
    auto* after = mid->AddComponent<Probe>();  // a sibling component after the destroyer
    // Another child later in the walk, which matters when the callback destroys the root and this
    // object with it.
    Make("late", root);
    Probe::Action kill = [&c, root](Probe& self) {
        DestroyImmediate(c.root ? root : self.gameObject());
    };
    // At most one of the four hooks is set, so the destruction happens in the callback the case
    // names and nowhere else.
    const std::string when = c.when;
    if (when == "Awake") p->onAwake = kill;
    if (when == "OnEnable") p->onEnable = kill;
    if (when == "Start") p->onStart = kill;
    if (when == "Update") p->onUpdate = kill;
    // The refs are taken before activation because the raw pointers may dangle once the callback
    // has run.
    Ref<GameObject> midRef(mid), rootRef(root);
    Ref<Probe> afterRef(after);
    root->SetActive(true);
    Steps(2);
    EXPECT_FALSE(midRef);
    EXPECT_FALSE(afterRef);
    // The root outlives the test step exactly when the case destroys the own object and not the
    // root.
    EXPECT_EQ(static_cast<bool>(rootRef), !c.root);
    const std::string j = TakeJournal();
    // Holds for the Awake cases as well: a behaviour whose Awake has begun counts as awoken and
    // gets its OnDestroy.
    EXPECT_NE(j.find("mid.OnDestroy"), std::string::npos) << j;
    // Runs more frames after the destruction, so a stale entry in an engine list would be touched
    // here.
    Steps(2);
}

// The last argument names each test after its case, so a failure shows UpdateRoot and not an
// index.
INSTANTIATE_TEST_SUITE_P(Callbacks, SelfDestroy,
                         ::testing::Values(SelfDestroyCase{"AwakeSelf", "Awake", false},
                                           SelfDestroyCase{"AwakeRoot", "Awake", true},
                                           SelfDestroyCase{"OnEnableRoot", "OnEnable", true},
                                           SelfDestroyCase{"StartSelf", "Start", false},
                                           SelfDestroyCase{"UpdateSelf", "Update", false},
                                           SelfDestroyCase{"UpdateRoot", "Update", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DestroyInOnDestroyAndSpawningInOnDestroyAreSound) {
    auto* a = Make("a");
    auto* b = Make("b");
    Ref<GameObject> bRef(b->gameObject());
    Ref<GameObject> spawned;
    // This runs while the engine is already destroying at the end of the frame, so both the nested
    // destruction and the new object change the scene during that work.
    a->onDestroy = [&](Probe&) {
        DestroyImmediate(bRef.get());
        spawned = GameObject::Create("spawned");
    };
    Destroy(a->gameObject());
    Step();
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(spawned);
    // Objects a and b have left the scene and the spawned one is its single root.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    auto* bad = Make("bad");
    auto* good = Make("good");
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    // An int has no message to log, so this one is reported as an unknown exception, while a
    // std::exception is logged with its text.
    bad->onStart = [](Probe&) { throw 42; };
    Steps(2);
    EXPECT_EQ(good->updates, 2);
    // The throwing Start does not block the updates, and the throwing Update is called again in
    // the second frame.
    EXPECT_EQ(bad->updates, 2);  // still called every frame
    EXPECT_TRUE(Log().Contains("Exception in Probe.Update on 'bad': boom", LogLevel::Error));
    EXPECT_TRUE(Log().Contains("Exception in Probe.Start on 'bad': unknown exception", LogLevel::Error));
}

TEST_F(Lifecycle, ApplicationPauseAndFocusReachAwokenBehaviours) {
    struct Paused : Behaviour {
        ENGINE_COMPONENT(Paused)
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    auto* awake = GameObject::Create("a")->AddComponent<Paused>();
    auto* sleeping = GameObject::Create("s");
    sleeping->SetActive(false);
    auto* never = sleeping->AddComponent<Paused>();
    // Both messages are delivered during the call; no frame is stepped before the check.
    Engine::SendApplicationPause(true);
    Engine::SendApplicationFocus(false);
    EXPECT_EQ(awake->seen, (std::vector<std::string>{"pause", "blur"}));
    // Its object was never active, so Awake never ran and the messages pass it by.
    EXPECT_TRUE(never->seen.empty());
    EXPECT_FALSE(Engine::isFocused());
}

TEST_F(Lifecycle, ResetDestroysEverythingWithCallbacks) {
    // Taken before the test makes its objects, so that the final count can be compared with it.
    const size_t liveBefore = ObjectSlots::LiveCount();
    Make("a");
    auto* keep = Make("kept");
    // The mark protects an object from scene changes but not from Reset, which must destroy it
    // with its callbacks.
    SceneManager::DontDestroyOnLoad(keep->gameObject());
    Ref<Probe> ref(keep);
    TakeJournal();
    Engine::Reset();
    const std::string j = TakeJournal();
    EXPECT_NE(j.find("a.OnDestroy"), std::string::npos);
    EXPECT_NE(j.find("kept.OnDestroy"), std::string::npos);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Engine::UpdateCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(ObjectSlots::LiveCount(), liveBefore);  // every object freed
}

}  // namespace
