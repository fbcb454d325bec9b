// Recycled blocks: a freed block of a size class is the next one handed out for that class, so
// steady frames making and dropping tweens and routines stop reaching the heap.
#include "engine/core/BlockPool.h"
#include "engine/tasks/Routine.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <cstring>
#include <vector>

using namespace engine;

namespace {

using BlockPoolTest = engine::testing::EngineTest;

TEST_F(BlockPoolTest, AFreedBlockIsHandedOutAgainForItsSizeClassOnly) {
    struct Case {
        std::size_t freed, asked;
        bool reused;
    };
    const Case cases[] = {
        {24, 24, true},     // same size
        {40, 64, true},     // same 32-byte class
        {32, 33, false},    // next class up
        {1024, 1000, true}, // a middle class
        {4096, 4080, true}, // the largest class
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freed);
        void* a = BlockPool::Allocate(c.freed);
        std::memset(a, 0xab, c.freed);  // the whole asked size is usable
        const std::size_t spare = BlockPool::SpareBlocks();
        BlockPool::Free(a, c.freed);
        EXPECT_EQ(BlockPool::SpareBlocks(), spare + 1);
        void* b = BlockPool::Allocate(c.asked);
        std::memset(b, 0xcd, c.asked);
        EXPECT_EQ(a == b, c.reused);
        BlockPool::Free(b, c.asked);
    }
    // Above the largest class a block goes back to the heap.
    const std::size_t spare = BlockPool::SpareBlocks();
    BlockPool::Free(BlockPool::Allocate(4097), 4097);
    EXPECT_EQ(BlockPool::SpareBlocks(), spare);
}

// A reserve tops a class up to the count asked, so blocks taken within it never reach the heap;
// asking again for what is already spare adds nothing.
TEST_F(BlockPoolTest, AReserveTopsUpOneSizeClass) {
    constexpr std::size_t kBytes = 3000;
    // Empties the class first: earlier tests may have left blocks of it.
    std::vector<void*> drained;
    for (;;) {
        const std::size_t before = BlockPool::SpareBlocks();
        drained.push_back(BlockPool::Allocate(kBytes));
        if (BlockPool::SpareBlocks() == before) break;
    }
    const std::size_t spare = BlockPool::SpareBlocks();
    BlockPool::Reserve(kBytes, 6);
    EXPECT_EQ(BlockPool::SpareBlocks(), spare + 6);
    BlockPool::Reserve(kBytes, 6);
    BlockPool::Reserve(kBytes - 20, 4);  // the same class, already covered
    EXPECT_EQ(BlockPool::SpareBlocks(), spare + 6);
    BlockPool::Reserve(kBytes, 8);
    EXPECT_EQ(BlockPool::SpareBlocks(), spare + 8);

    void* taken[8];
    for (void*& p : taken) p = BlockPool::Allocate(kBytes);
    EXPECT_EQ(BlockPool::SpareBlocks(), spare);  // all eight came off the list
    for (void* p : taken) BlockPool::Free(p, kBytes);
    for (void* p : drained) BlockPool::Free(p, kBytes);

    const std::size_t before = BlockPool::SpareBlocks();
    BlockPool::Reserve(5000, 3);  // above the largest class: the heap serves it as usual
    EXPECT_EQ(BlockPool::SpareBlocks(), before);
}

// Objects live in recycled blocks, so a new object often takes the very memory of one just freed:
// a Ref to the old one must still test empty, and the new one must start clean.
TEST_F(BlockPoolTest, ARecycledObjectIsANewIdentityAndARefToTheOldOneStaysEmpty) {
    GameObject* first = GameObject::Create("a tree whose name does not fit in place");
    first->AddComponent<enginetest::Probe>()->logUpdates = false;
    GameObject::Create("child", first);
    const Ref<GameObject> old(first);
    const Ref<enginetest::Probe> oldProbe(first->GetComponent<enginetest::Probe>());
    const uint32_t oldId = first->GetInstanceID();
    DestroyImmediate(first);
    Step();  // memory of a destroyed tree goes back once the frame is over
    ASSERT_FALSE(old);

    const std::size_t spare = BlockPool::SpareBlocks();
    GameObject* second = GameObject::Create("a tree whose name does not fit in place");
    auto* probe = second->AddComponent<enginetest::Probe>();
    probe->logUpdates = false;
    GameObject::Create("child", second);
    EXPECT_LT(BlockPool::SpareBlocks(), spare);  // the freed blocks were taken again
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldProbe);
    EXPECT_NE(second->GetInstanceID(), oldId);
    EXPECT_EQ(second->childCount(), 1);
    EXPECT_EQ(second->GetComponent<enginetest::Probe>(), probe);
    EXPECT_TRUE(Ref<GameObject>(second));
}

Routine WaitAFrame(int* ended) {
    co_await NextFrame{};
    ++*ended;
}

TEST_F(BlockPoolTest, RoutinesStartedAndEndedFrameAfterFrameReuseTheirBlocks) {
    int ended = 0;
    auto* owner = GameObject::Create("owner")->AddComponent<enginetest::Probe>();
    owner->logUpdates = false;
    owner->StartCoroutine(WaitAFrame(&ended));
    Step();
    const std::size_t spare = BlockPool::SpareBlocks();
    for (int i = 0; i < 20; ++i) {
        owner->StartCoroutine(WaitAFrame(&ended));
        Step();
        EXPECT_EQ(BlockPool::SpareBlocks(), spare) << i;
    }
    EXPECT_EQ(ended, 21);
}

}  // namespace
