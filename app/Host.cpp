#include "app/Host.h"

#include "app/GameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/SaveGameManager.h"
#include "foundation/TimeServer.h"
#include "foundation/Utility.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;

Host::Host(HostOptions options, std::ostream& out) : opt_(std::move(options)), out_(out) {}

void Host::Say(const std::string& line) { out_ << line << '\n'; }

void Host::Configure() {
    LogLevel level = LogLevel::Warning;
    Debug::ParseLevel(opt_.logLevel, level);
    Debug::SetLevel(level);
    Random::InitState(opt_.seed);
    const auto config = opt_.configFile.empty() ? Settings::DefaultFile() : std::filesystem::path(opt_.configFile);
    Settings::Load(config);
    Platform::SetPersistentDataPath(opt_.dataDir);
    if (!opt_.resourcesDir.empty()) Resources::SetRoot(opt_.resourcesDir);
    Engine::Reset();
}

void Host::RunFrames(float seconds) {
    constexpr float kFrame = 1.f / 60.f;
    const auto start = std::chrono::steady_clock::now();
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Engine::Tick(kFrame);
        if (opt_.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame * (i + 1)));
    }
}

int Host::Play() {
    Configure();
    Say("fuseclash play: seed " + std::to_string(opt_.seed) + ", data folder " + opt_.dataDir);

    RegisterGameScene();
    SceneManager::LoadScene(kGameSceneName);
    Scene* scene = SceneManager::GetActiveScene();
    Say("scene '" + scene->name() + "' loaded with " + std::to_string(scene->rootCount()) + " root objects");
    Say("time server: " + std::string(KivFramework::TimeServer::I() ? "present" : "missing"));

    auto& saves = *KivFramework::SaveGameManager::I();
    saves.Load(true, true, true);
    Say("save file: " + KivFramework::Utility::GetSavePath() + KivFramework::SaveGameManager::MANDATORY_SAVE_NAME);

    RunFrames(opt_.bootSeconds);
    Say("ran " + std::to_string(Time::frameCount()) + " frames (" + std::to_string(Time::time()).substr(0, 4) +
        " s of game time)");

    const bool wrote = saves.Save(true, true, true);
    Say(std::string("save: ") + (wrote ? "written" : "nothing changed, no write"));
    if (opt_.matches > 0)
        Say("matches: the battle loop is not built yet; " + std::to_string(opt_.matches) + " requested, 0 played");
    Say("done");
    Engine::Reset();
    return 0;
}
