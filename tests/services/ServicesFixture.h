#pragma once
// The shared fixture of the services tests: a fresh engine with network reachability, the
// server statics cleared, analytics events captured, and a way to wait for a task while the
// loopback servers answer in wall time.
#include "engine/core/Settings.h"
#include "engine/os/Platform.h"
#include "engine/tasks/Task.h"
#include "engine/testing/Harness.h"
#include "engine/testing/NetPump.h"
#include "services/KivServer.h"
#include "services/TrackingManager.h"

#include <functional>

#include <map>
#include <string>
#include <vector>

namespace fctest {

struct TrackedEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

// Records the analytics events the services send, parameters as their text; it has no back-ends.
struct RecordingTracking : KivFramework::Analytics::TrackingManager {
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> onEvent;
    void Start() override {}
    using TrackingManager::TrackEvent;
    void TrackEvent(const std::string& name, KivFramework::Analytics::ParameterMap& params) override {
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] : params) texts[key] = value.Text();
        if (onEvent) onEvent(name, texts);
    }
};

class ServicesTest : public engine::testing::EngineTest {
protected:
    RecordingTracking* trackingComponent = nullptr;
    RecordingTracking& tracking() { return *trackingComponent; }
    void SetUp() override {
        EngineTest::SetUp();
        trackingComponent = engine::GameObject::Create("Tracking")->AddComponent<RecordingTracking>();
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        KivFramework::Server::KivServer::ResetState();
        tracking().onEvent = [this](const std::string& name, const std::map<std::string, std::string>& params) {
            events.push_back({name, params});
        };
    }

    // Runs frames (the clock standing still) until the task is done; fails the test after 5 s.
    template <typename T>
    T Await(const engine::Task<T>& task, double wallSeconds = 5.0) {
        EXPECT_TRUE(engine::testing::NetPump::Until([&] { return task.IsDone(); }, wallSeconds));
        return task.Result();
    }

    std::vector<TrackedEvent> events;
};

}  // namespace fctest
