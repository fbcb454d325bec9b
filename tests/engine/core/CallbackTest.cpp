// Stored callbacks: empty forms, calls, copies and moves of small (inline) and big (pooled)
// callables, each captured object destroyed exactly once.
#include "engine/core/BlockPool.h"
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

using engine::Callback;

namespace {

int gAlive = 0;

// Counts live copies, so a leak or a double destruction shows.
struct Tracked {
    Tracked() { ++gAlive; }
    Tracked(const Tracked&) { ++gAlive; }
    Tracked(Tracked&&) noexcept { ++gAlive; }
    ~Tracked() { --gAlive; }
};

int Twice(int v) { return 2 * v; }

TEST(CallbackTest, EmptyFormsAreEmptyAndCallingOneThrows) {
    std::function<void()> none;
    void (*null)() = nullptr;
    const Callback<void()> cases[] = {Callback<void()>(), Callback<void()>(nullptr), Callback<void()>(none),
                                      Callback<void()>(null)};
    for (const auto& c : cases) {
        EXPECT_FALSE(c);
        EXPECT_THROW(c(), std::bad_function_call);
    }
    Callback<void()> set = [] {};
    EXPECT_TRUE(set);
    set = nullptr;
    EXPECT_FALSE(set);
}

TEST(CallbackTest, ForwardsArgumentsAndResultsOfAnyCallable) {
    Callback<int(int)> fn = &Twice;
    EXPECT_EQ(fn(4), 8);
    std::function<int(int)> wrapped = [](int v) { return v + 1; };
    fn = wrapped;
    EXPECT_EQ(fn(4), 5);
    std::string seen;
    Callback<void(const std::string&)> sink = [&seen](const std::string& s) { seen = s; };
    sink("hit");
    EXPECT_EQ(seen, "hit");
    // A result the signature does not want is dropped.
    Callback<void()> dropped = [] { return 3; };
    dropped();
}

// The same checks for a capture that fits inside and one that goes to the block pool.
template <size_t Extra>
void CopiesAndMovesKeepTheirOwnState() {
    gAlive = 0;
    {
        Tracked t;
        std::array<char, Extra> pad{};
        int calls = 0;
        Callback<int()> a = [t, pad, calls]() mutable { return ++calls + pad[0]; };
        EXPECT_EQ(gAlive, 2);
        EXPECT_EQ(a(), 1);
        Callback<int()> b = a;  // a copy carries the state so far, then goes its own way
        EXPECT_EQ(gAlive, 3);
        EXPECT_EQ(b(), 2);
        EXPECT_EQ(a(), 2);
        Callback<int()> c = std::move(a);
        EXPECT_FALSE(a);  // NOLINT: moved-from is empty by contract
        EXPECT_EQ(c(), 3);
        EXPECT_EQ(gAlive, 3);
        b = c;
        EXPECT_EQ(b(), 4);
        EXPECT_EQ(gAlive, 3);
        c = std::move(b);
        EXPECT_EQ(gAlive, 2);
        Callback<int()>& same = c;
        c = same;  // self-assignment keeps it
        EXPECT_EQ(c(), 5);
    }
    EXPECT_EQ(gAlive, 0);
}

TEST(CallbackTest, SmallCapturesCopyAndMoveWithTheirState) { CopiesAndMovesKeepTheirOwnState<8>(); }

TEST(CallbackTest, BigCapturesCopyAndMoveWithTheirStateAndReuseTheirBlocks) {
    CopiesAndMovesKeepTheirOwnState<200>();
    // Dropping a big callback gives its block back: the next one of that size takes it.
    std::array<char, 200> pad{};
    const size_t before = engine::BlockPool::SpareBlocks();
    {
        Callback<void()> big = [pad] { (void)pad; };
        EXPECT_LE(engine::BlockPool::SpareBlocks(), before);
    }
    EXPECT_GE(engine::BlockPool::SpareBlocks(), before);
}

}  // namespace
