/*
 * Runs a remote configuration against scripted neighbours, a fixed clock and chosen remote values.
 * The hooks read their answers from fixture members and write what they receive back into them, so
 * a test sets members, loads or fetches, then inspects the members or the call list. Booting loads
 * the saved text before any frame runs, so the first fetch lands on top of it. Both fetch steps
 * wait on the counter that rises after each applied fetch. Answers needed during a load have to be
 * set before it.
 */
#pragma once
// Shared by the remote-configuration tests: a config that counts the fetches it applied, hooks that
// record what the configuration hands its neighbours, and the boot and fetch steps.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "engine/testing/Harness.h"
#include "state/GameRemoteConfig.h"
#include "state/RemoteConfigHooks.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CountingRemoteConfig : public GameRemoteConfig {
    ENGINE_COMPONENT(CountingRemoteConfig)
    void UpdateGameParams() override {
        // The base class runs first, so once the counter has moved the fetched values are already
        // in place for the waiting test.
        GameRemoteConfig::UpdateGameParams();
        ++applied;
    }
    int applied = 0;
};

class RemoteConfigFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace std::chrono;
        // Wednesday, 10:00 UTC. A fixed start keeps date results repeatable and lets later steps
        // advance the clock by exact amounts.
        engine::Clock::SetUtcNow(engine::Clock::TimePoint(sys_days(year{2026} / 3 / 4)) + hours(10));
        RemoteConfigHooks::Clear();
        // The hooks capture the fixture and read the member when called, so a test can change an
        // answer even after creating the configuration.
        RemoteConfigHooks::IsChina = [this] { return china; };
        RemoteConfigHooks::IsInsertLevelBoss = [this] { return insertLevelBoss; };
        RemoteConfigHooks::GetStoryModeProgress = [this] { return storyProgress; };
        RemoteConfigHooks::GetNumberAdsUnlockVip = [this] { return adsWatchedForVip; };
        RemoteConfigHooks::SetUseVipBattlePassNew = [this] { calls.push_back("SetUseVipBattlePassNew"); };
        RemoteConfigHooks::SetLevelShowEventNoel = [this](int v) {
            levelShowEventNoel = v;
            calls.push_back("SetLevelShowEventNoel " + std::to_string(v));
        };
        RemoteConfigHooks::SetHasSnowInMain = [this](bool v) { snowInMain = v; };
        RemoteConfigHooks::SetHasSnowInUINotMain = [this](bool v) { snowInUINotMain = v; };
        RemoteConfigHooks::GetDataShowAdsInterrup = [this] { calls.push_back("GetDataShowAdsInterrup"); };
        RemoteConfigHooks::SetHeroGroupFromRemote = [this](bool a) {
            calls.push_back(std::string("SetHeroGroupFromRemote ") + (a ? "true" : "false"));
        };
        RemoteConfigHooks::SetPriceUnlockHeroFromRemote_ = [this](bool a, bool b) {
            calls.push_back(std::string("SetPriceUnlockHeroFromRemote_ ") + (a ? "true" : "false") + " " +
                            (b ? "true" : "false"));
        };
        RemoteConfigHooks::SetConfigGroupFollowLevelAndGroupMain = [this] {
            calls.push_back("SetConfigGroupFollowLevelAndGroupMain");
        };
        RemoteConfigHooks::GetDataSegmentAdsRV = [this] { calls.push_back("GetDataSegmentAdsRV"); };
        RemoteConfigHooks::GetDataSegmentAdsIs = [this] { calls.push_back("GetDataSegmentAdsIs"); };
        RemoteConfigHooks::GetDataShowAdsInter = [this] { calls.push_back("GetDataShowAdsInter"); };
        RemoteConfigHooks::GetDailyRewardLayoutChoice = [this] { return dailyRewardChoice; };
        RemoteConfigHooks::ServerTimeUtc = [this] { return serverTime; };
    }
    void TearDown() override {
        // The hooks point into this fixture, which is destroyed after the test, so they must not
        // outlive it.
        RemoteConfigHooks::Clear();
        EngineTest::TearDown();
    }

    // A configuration in the scene; its service starts on the next frame.
    CountingRemoteConfig* Create() {
        config = engine::GameObject::Create("RemoteConfig")->AddComponent<CountingRemoteConfig>();
        return config;
    }
    // Loads the saved text, then starts the service and applies its first fetch of `remote`.
    void BootWith(std::map<std::string, std::string> remote, const std::string& saved = "") {
        engine::sdk::RemoteConfigSdk::SetRemoteValues(std::move(remote));
        Create();
        config->SetData(saved);
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(RunUntil([&] { return config->applied == 1; }, 2.f));
    }
    // A later fetch of `remote`, on the resume 12 hours on.
    void FetchAgain(std::map<std::string, std::string> remote) {
        engine::sdk::RemoteConfigSdk::SetRemoteValues(std::move(remote));
        const int before = config->applied;
        engine::Engine::SendApplicationPause(true);
        // The clock moves while the application is paused, so the resume finds 12 hours gone and
        // fetches again.
        engine::Clock::Advance(std::chrono::hours(12));
        engine::Engine::SendApplicationPause(false);
        ASSERT_TRUE(RunUntil([&] { return config->applied == before + 1; }, 2.f));
    }
    std::vector<std::string> TakeCalls() {
        auto out = std::move(calls);
        // A moved-from vector has unspecified contents; clearing it makes the next take return
        // only newer calls.
        calls.clear();
        return out;
    }

    // Null until Create or BootWith has run.
    CountingRemoteConfig* config = nullptr;
    bool china = false;
    bool insertLevelBoss = false;
    int storyProgress = 0;
    int adsWatchedForVip = 0;
    int levelShowEventNoel = -1;
    bool snowInMain = false, snowInUINotMain = false;
    std::optional<bool> dailyRewardChoice;
    // Empty means that the server time is not known yet.
    std::optional<engine::Clock::TimePoint> serverTime;
    std::vector<std::string> calls;
};
