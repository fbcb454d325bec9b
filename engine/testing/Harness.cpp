#include "engine/testing/Harness.h"

#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

#include <random>

namespace engine::testing {

void EngineTest::SetUp() {
    log_ = std::make_unique<LogCapture>();
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("fuseclash-test-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    Platform::Reset();
    Platform::SetPersistentDataPath(dataDir_.string());
    Resources::Reset();
    Settings::Clear();
    Clock::UseSystemClock();
    Random::InitState(0x5eed5eedULL);  // the generator's start-up seed: every test draws the same
    Engine::Reset();
    // Games register their scenes once at boot and a reset keeps them; a test starts with none, so
    // names and build indexes of an earlier test in the same process cannot collide with its own.
    SceneManager::ClearRegistry();
}

void EngineTest::TearDown() {
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    log_.reset();
}

void EngineTest::Step(float dt) { Engine::Tick(dt); }

void EngineTest::Steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::Tick(dt);
}

void EngineTest::StepSeconds(float seconds) {
    const double end = Time::unscaledTimeAsDouble() + seconds - 1e-6;
    while (Time::unscaledTimeAsDouble() < end) Engine::Tick(1.f / 60.f);
}

bool EngineTest::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    const double end = Time::unscaledTimeAsDouble() + maxSeconds;
    while (!pred()) {
        if (Time::unscaledTimeAsDouble() >= end) return false;
        Engine::Tick(1.f / 60.f);
    }
    return true;
}

}  // namespace engine::testing
