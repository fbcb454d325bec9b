// Ref<T> weak handles and Event<...> subscriptions that die with their owner.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <stdexcept>
#include <unordered_set>

using namespace engine;
using enginetest::Probe;

namespace {

using Refs = engine::testing::EngineTest;

TEST_F(Refs, ARefEmptiesWhenItsTargetDiesAndNeverSeesASlotReuse) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    Ref<Transform> rt(a->transform());
    Ref<Object> base(ra);  // converting
    EXPECT_TRUE(ra);
    EXPECT_EQ(ra, a);
    EXPECT_EQ(base, ra);
    const uint32_t idA = a->GetInstanceID();
    const uint32_t slotA = a->Slot();
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(base);
    EXPECT_EQ(ra, nullptr);
    EXPECT_EQ(ra.get(), nullptr);

    // The freed slot goes to the next object; the old Ref still tests empty.
    auto* b = GameObject::Create("b");
    EXPECT_EQ(b->Slot(), slotA);  // the generation tells them apart
    EXPECT_FALSE(ra);
    EXPECT_NE(ra, Ref<GameObject>(b));
    EXPECT_NE(b->GetInstanceID(), idA);  // ids are never reused

    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty, Ref<GameObject>(nullptr));
}

TEST_F(Refs, RefsHashByTheirLiveTarget) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    std::unordered_set<Ref<GameObject>> set{Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(a)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(Ref<GameObject>(b)), 1u);
}

TEST_F(Refs, CopiesAreNewObjects) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    auto copy = p->Clone();
    EXPECT_NE(copy->GetInstanceID(), p->GetInstanceID());
    EXPECT_NE(Ref<Component>(copy.get()), Ref<Component>(p));
    Ref<Component> rc(copy.get());
    copy.reset();
    EXPECT_FALSE(rc);
    EXPECT_TRUE(Ref<Probe>(p));
}

TEST_F(Refs, EventSubscriptionsDieWithTheirOwner) {
    Event<int> ev;
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    std::vector<std::string> calls;
    ev.Add(a, [&calls](int v) { calls.push_back("a" + std::to_string(v)); });
    ev.Add(b->gameObject(), [&calls](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Add([&calls](int v) { calls.push_back("free" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(ev.Count(), 3u);

    Destroy(a->gameObject());  // deferred: still subscribed in this frame
    ev.Invoke(2);
    Step();
    DestroyImmediate(b->gameObject());
    ev.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1", "a2", "b2", "free2", "free3"}));
    EXPECT_EQ(ev.Count(), 1u);

    // An owner destroyed earlier in this frame (its memory lives until the frame ends) adds nothing.
    auto* c = GameObject::Create("c");
    uint64_t id = 1;
    Engine::AddHook(Phase::Update, [&] {
        DestroyImmediate(c);
        id = ev.Add(c, [](int) {});
    });
    Step();
    EXPECT_EQ(id, 0u);
}

TEST_F(Refs, EventChangesDuringInvokeTakeEffectSafely) {
    Event<> ev;
    std::string trace;
    uint64_t second = 0;
    ev.Add([&] {
        trace += "1";
        ev.Remove(second);                       // removed before its turn: not called
        ev.Add([&] { trace += "new"; });       // added during the call: runs from the next Invoke
    });
    second = ev.Add([&] { trace += "2"; });
    ev.Add([&] { trace += "3"; });
    ev.Invoke();
    EXPECT_EQ(trace, "13");
    trace.clear();
    ev();
    EXPECT_EQ(trace, "13new");  // the handler added again during this call waits for the next
    EXPECT_EQ(ev.Count(), 4u);

    auto* owner = GameObject::Create("o");
    ev.Clear();
    ev.Add(owner, [&] { trace += "o"; });
    ev.RemoveAll(owner);
    EXPECT_TRUE(ev.Empty());
    ev.Remove(0);
}

TEST_F(Refs, AThrowingHandlerEndsThatInvokeButNotTheEvent) {
    Event<> ev;
    int after = 0;
    ev.Add([] { throw std::runtime_error("x"); });
    ev.Add([&] { ++after; });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    uint64_t id = ev.Add([&] { after += 10; });
    ev.Remove(id);  // compaction still works after the throw
    EXPECT_EQ(ev.Count(), 2u);
}

}  // namespace
