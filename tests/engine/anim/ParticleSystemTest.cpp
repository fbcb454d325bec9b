// Particle systems as timed state: playing while emitting and while particles live.
#include "engine/anim/ParticleSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class ParticleSystemTest : public engine::testing::EngineTest {
protected:
    ParticleSystem* Make(float duration, bool loop, float lifetime) {
        GameObject* go = GameObject::Create("ps");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = duration;
        ps->loop = loop;
        ps->startLifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayingLastsTheEmissionPlusTheParticlesLife) {
    const struct {
        const char* what;
        bool loop;
        float stopAt;  // < 0: never stopped
        bool clear;
        // Seconds since Play and the expected state, in rising order because the clock is never
        // turned back.
        std::vector<std::pair<float, bool>> playingAt;
    } cases[] = {
        {"a burst lives duration plus lifetime", false, -1.f, false, {{0.5f, true}, {1.4f, true}, {1.6f, false}}},
        {"stopped early, the particles out live on", false, 0.3f, false, {{0.5f, true}, {0.85f, false}}},
        {"stopped and cleared ends at once", false, 0.3f, true, {{0.35f, false}}},
        {"a loop plays until stopped", true, 2.f, false, {{1.9f, true}, {2.4f, true}, {2.6f, false}}},
    };
    // Emission end plus 0.5 s of life: the burst ends at 1 + 0.5 = 1.5 s, the one stopped at 0.3 s
    // ends at 0.8 s, and the loop stopped at 2 s ends at 2.5 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make(1.f, c.loop, 0.5f);
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        float t = 0.f;
        for (auto [at, playing] : c.playingAt) {
            // The small margin keeps rounding in the summed 0.05 s steps from adding one step too
            // many.
            while (t + 1e-4f < at) {
                // The step that would reach the stop time is cut to end on it. Setting t to stopAt
                // makes this branch run once per case.
                if (c.stopAt >= 0.f && t < c.stopAt && t + 0.05f >= c.stopAt) {
                    StepSeconds(c.stopAt - t);
                    t = c.stopAt;
                    ps->Stop(true, c.clear);
                    continue;
                }
                StepSeconds(0.05f);
                t += 0.05f;
            }
            EXPECT_EQ(ps->isPlaying(), playing) << at;
        }
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildrenAndKeepTheStartSize) {
    // With no lifetime nothing lives on after a stop, so isPlaying turns false without a further
    // step.
    ParticleSystem* root = Make(1.f, true, 0.f);
    GameObject* child = GameObject::Create("child", root->gameObject());
    auto* sub = child->AddComponent<ParticleSystem>();
    sub->loop = true;
    root->startSize.x = 7.f;
    root->Play(true);
    EXPECT_TRUE(sub->isPlaying());
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(sub->isPlaying());
    // The child's lifetime was left at its default, so clearing makes it end at once whatever that
    // is.
    root->Stop(true, true);
    EXPECT_FALSE(sub->isPlaying());
    root->Play(false);
    EXPECT_FALSE(sub->isPlaying());
    child->SetActive(false);
    EXPECT_FALSE(sub->isPlaying());
    const ParticleSystem copy(*root);
    EXPECT_FLOAT_EQ(copy.startSize.x, 7.f);
}

}  // namespace
