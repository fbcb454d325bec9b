#pragma once
// The analytics tests' fixture: a hub in the scene with the simulated SDKs behind it, what each SDK
// received as name and parameter texts, and runs of the install across fresh engines.
#include "engine/core/Find.h"
#include "engine/core/Settings.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/testing/Harness.h"
#include "services/TrackingManager.h"

#include <charconv>
#include <map>
#include <string>
#include <vector>

namespace fctest {

// One delivered event: its name and its parameters as text (numbers in invariant form).
struct Delivered {
    std::string name;
    std::map<std::string, std::string> params;
    bool operator==(const Delivered&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Delivered& e) {
    os << e.name << " {";
    for (const auto& [k, v] : e.params) os << k << "=" << v << " ";
    return os << "}";
}

inline std::string ParameterText(const engine::sdk::EventParameter& p) {
    if (p.IsString()) return p.AsString();
    if (p.IsInt()) return std::to_string(p.AsInt());
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), p.AsDouble());
    return std::string(buf, res.ptr);
}

// What the analytics SDK logged, without its own login event; `withIds` keeps the ids the hub adds.
inline std::vector<Delivered> AnalyticsEvents(bool withIds = false) {
    std::vector<Delivered> out;
    for (const auto& e : engine::sdk::AnalyticsSdk::Events()) {
        if (e.name == "login") continue;
        Delivered d{e.name, {}};
        for (const auto& p : e.params)
            if (withIds || (p.name != "appsflyer_id" && p.name != "af_firebase_id")) d.params[p.name] = ParameterText(p);
        out.push_back(std::move(d));
    }
    return out;
}

inline std::vector<Delivered> AttributionEvents() {
    std::vector<Delivered> out;
    for (const auto& e : engine::sdk::AttributionSdk::Events()) out.push_back({e.name, e.params});
    return out;
}

inline std::vector<std::string> Names(const std::vector<Delivered>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

class TrackingTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* kKey = "Tk3yForTests00000000a";

    void SetUp() override {
        EngineTest::SetUp();
        engine::Settings::Set("attribution_key", kKey);
    }

    // A hub of type T in the scene, started (its first frame ran).
    template <typename T = KivFramework::Analytics::TrackingManager>
    T* Create() {
        T* t = engine::GameObject::Create("Tracking")->AddComponent<T>();
        hub = t;
        Step();
        return t;
    }
    // Frames until the installation id arrived; the buffer is replayed by then.
    bool Ready(float seconds = 1.f) {
        return RunUntil([this] { return hub->IsTrackingReady(); }, seconds);
    }
    // The next run of the same install: the preferences on disk stay, everything else is new.
    void NextRun() {
        engine::PlayerPrefs::Save();
        engine::Engine::Reset();
        hub = nullptr;
    }
    // Pause then resume, as the app going to the background and back.
    void PauseAndResume() {
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
    }

    KivFramework::Analytics::TrackingManager* hub = nullptr;
};

}  // namespace fctest
