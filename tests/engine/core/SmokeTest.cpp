/*
 * Drives the engine by hand, without the test harness, to show that one tick runs both a
 * behaviour's Update and a coroutine it started.
 */
#include "engine/core/Engine.h"
#include "engine/tasks/Routine.h"
#include <gtest/gtest.h>
using namespace engine;
namespace {
struct Counter : Behaviour {
    ENGINE_COMPONENT(Counter)
    int updates = 0;
    void Update() override { ++updates; }
};
Routine Wait2(int* out) {
    co_await NextFrame{};
    *out = 1;
    co_await WaitForSeconds(0.1f);
    *out = 2;
}
}
TEST(Smoke, TickAndRoutine) {
    Engine::Reset();
    auto* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    int v = 0;
    c->StartCoroutine(Wait2(&v));
    Engine::Tick(1.f / 60);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(v, 1);
    // Ten ticks are about 0.167 s, comfortably past the 0.1 s wait.
    for (int i = 0; i < 10; ++i) Engine::Tick(1.f / 60);
    EXPECT_EQ(v, 2);
}
