#include "app/Host.h"

#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/TcpClient.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "foundation/CanvasManager.h"
#include "foundation/KivPlayerFilter.h"
#include "foundation/SaveGameManager.h"
#include "services/AdsManager.h"
#include "services/AppLovinAdapter.h"
#include "services/GameServer.h"
#include "services/KivServer.h"
#include "services/UtcDateTime.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GameScene.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;
using KivFramework::KivPlayerFilter;
using KivFramework::SaveGameManager;
using KivFramework::Server::GameServer;
using KivFramework::Server::KivServer;
using KivFramework::UI::CanvasManager;

namespace {

constexpr float kFrame = 1.f / 60.f;
// However the game clock is paced, no wait of the host lasts longer than this in wall time.
constexpr double kWallCapSeconds = 120.0;

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

}  // namespace

Host::Host(HostOptions options, std::ostream& out) : opt_(std::move(options)), out_(out) {}

void Host::Say(const std::string& line) {
    out_ << line << '\n';
}

void Host::Configure() {
    LogLevel level = LogLevel::Warning;
    Debug::ParseLevel(opt_.logLevel, level);
    Debug::SetLevel(level);
    Random::InitState(opt_.seed);
    const auto config =
        opt_.configFile.empty() ? Settings::DefaultFile() : std::filesystem::path(opt_.configFile);
    Settings::Load(config);
    std::filesystem::create_directories(opt_.dataDir);
    Platform::SetPersistentDataPath(opt_.dataDir);
    // The headless device is online; with no endpoint configured nothing is sent anyway.
    Platform::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!opt_.resourcesDir.empty()) Resources::SetRoot(opt_.resourcesDir);
    sdk::RemoteConfigSdk::EnableAutomaticMode();
    sdk::AnalyticsSdk::EnableAutomaticMode(std::filesystem::path(opt_.dataDir) / "analytics.jsonl");
    sdk::MediationSdk::EnableAutomaticMode();
    Engine::Reset();
}

void Host::Frame() {
    if (opt_.realtime) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrame);
        Engine::Tick(kFrame);
        std::this_thread::sleep_until(next);
        return;
    }
    const bool busy = Http::ActiveCount() > 0 || TcpClient::ActiveCount() > 0;
    if (busy) Http::WaitForActivity(1);
    Engine::Tick(busy ? 0.f : kFrame);
}

bool Host::RunUntil(const std::function<bool()>& pred, float gameSeconds) {
    const double end = Time::unscaledTimeAsDouble() + gameSeconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallCapSeconds);
    while (!pred()) {
        if (Time::unscaledTimeAsDouble() >= end || std::chrono::steady_clock::now() >= wallEnd) return false;
        Frame();
    }
    return true;
}

bool Host::StartUpSettled() const {
    const GameRemoteConfig* rc = FindObjectOfType<GameRemoteConfig>();
    if (rc && (!rc->IsInited() || rc->IsLoading())) return false;
    if (Settings::IsConfigured("backend_url") && !KivServer::IsLoggedIn()) return false;
    if (Settings::IsConfigured("daytime_host") && !GameServer::hasGetTimeUtc) return false;
    // The first interstitial and rewarded video have loaded (the settle limit bounds a network
    // that never answers).
    if (KivFramework::Ads::AdsManager* ads = FindObjectOfType<KivFramework::Ads::AdsManager>()) {
        KivFramework::Ads::AppLovinAdapter* adapter = ads->Adapter();
        if (adapter && (!adapter->IsInited() || !adapter->IsInterstitialAdAvailable("", 0.f) ||
                        !adapter->IsRewardAdAvailable("", 0.f)))
            return false;
    }
    return true;
}

void Host::Collect() {
    report_.tables_loaded = ConfigDataManager::InitDone();
    SaveGameManager& saves = *SaveGameManager::I();
    report_.records = saves.mMandatory.Names();
    report_.new_player = saves.LastLoadSource(true) == KivFramework::SaveLoadSource::None;
    report_.save_file = saves.FilePath(SaveGameManager::MANDATORY_SAVE_NAME);
    const GameRemoteConfig* rc = FindObjectOfType<GameRemoteConfig>();
    report_.remote_values_fetched = rc && rc->HasUpdateParam();
    report_.screens_missing.clear();
    for (const std::string& id : GameManager::BootScreens())
        if (!CanvasManager::HasTemplate(id)) report_.screens_missing.push_back(id);
    report_.logged_in = KivServer::IsLoggedIn();
    report_.server_time_utc.reset();
    if (KivServer::HasServerTime())
        report_.server_time_utc = KivFramework::UtcDateTime::ToIso8601(KivServer::CurrentTimeUtc());
    report_.region_allowed = KivPlayerFilter::LastDecision() == KivPlayerFilter::Decision::Allowed;
    CollectAds();
}

void Host::CollectAds() {
    using KivFramework::Ads::AdsManager;
    AdsManager* ads = FindObjectOfType<AdsManager>();
    KivFramework::Ads::AppLovinAdapter* adapter = ads ? ads->Adapter() : nullptr;
    report_.ads_initialised = ads && ads->IsAdapterInited();
    report_.ads_interstitial_ready = adapter && adapter->IsInterstitialAdAvailable("", 0.f);
    report_.ads_rewarded_ready = adapter && adapter->IsRewardAdAvailable("", 0.f);
}

void Host::Transcript() {
    Say(std::string("start-up filter: ") +
        (report_.region_allowed ? "player allowed" : "player kept on the first scene"));
    Say(std::string("tables: ") + (report_.tables_loaded ? "every data table loaded" : "not all loaded"));
    Say("records: " + Join(report_.records) + (report_.new_player ? " (new player)" : " (existing player)"));
    Say(std::string("remote values: ") +
        (report_.remote_values_fetched ? "fetched values applied" : "saved or default values in use"));
    Say("screens pushed: " + Join(report_.screens_pushed));
    if (!report_.screens_missing.empty())
        Say("screens missing (not built yet): " + Join(report_.screens_missing));
    Say(std::string("backend: ") + (report_.logged_in ? "logged in" : "not logged in") + ", server clock " +
        report_.server_time_utc.value_or("unknown"));
    Say(std::string("adverts: ") + (report_.ads_initialised ? "network initialised" : "not initialised") +
        ", interstitial " + (report_.ads_interstitial_ready ? "ready" : "not ready") + ", rewarded " +
        (report_.ads_rewarded_ready ? "ready" : "not ready"));
    if (!report_.boot_ok)
        Say("save: " + report_.save_file + " not written (the boot did not finish)");
    else
        Say(std::string("save: ") + report_.save_file +
            (report_.save_written ? " written" : " unchanged since its last write"));
    if (!report_.errors.empty()) Say("errors logged: " + std::to_string(report_.errors.size()));
}

bool Host::WriteReport() {
    if (opt_.reportFile.empty()) return true;
    const std::string text = DumpJson(report_.ToJson()) + "\n";
    if (!Files::WriteAllBytesAtomic(opt_.reportFile, text)) {
        Say("report: could not write " + opt_.reportFile);
        return false;
    }
    Say("report: " + opt_.reportFile);
    return true;
}

int Host::Play() {
    report_ = {};
    Configure();
    LogCapture capture;
    Say("fuseclash play: seed " + std::to_string(opt_.seed) + ", data folder " + opt_.dataDir);
    Say(std::string("settings: backend ") +
        (Settings::IsConfigured("backend_url") ? "configured" : "offline") + ", time server " +
        (Settings::IsConfigured("daytime_host") ? "configured" : "offline") + ", geo-IP " +
        (Settings::IsConfigured("geoip_url") ? "configured" : "offline"));

    const uint64_t pushed =
        CanvasManager::EventOnMenuPushed.Add([this](KivFramework::UI::BaseUIMenu* screen) {
            if (screen) report_.screens_pushed.push_back(screen->UIIdentifier);
        });

    GameScene::Register();
    SceneManager::LoadScene(GameScene::kStartSceneIndex);

    auto restricted = [] { return KivPlayerFilter::LastDecision() == KivPlayerFilter::Decision::Restricted; };
    auto booted = [] {
        const GameManager* gm = GameManager::Live();
        return gm && gm->IsBootFinished();
    };
    RunUntil([&] { return booted() || restricted(); }, opt_.bootLimitSeconds);
    report_.boot_ok = booted();

    int code = 0;
    if (restricted()) {
        Say("start-up filter: this player is restricted; the game scene is not loaded");
        code = 3;
    } else if (!report_.boot_ok) {
        Say("boot: the hub was not reached within " +
            std::to_string(static_cast<int>(opt_.bootLimitSeconds)) + " s of game time");
        for (const std::string& e : capture.Errors()) Say("  cause: " + e);
        code = 1;
    } else {
        Say("boot: hub reached after " + std::to_string(Time::frameCount()) + " frames");
        if (!RunUntil([this] { return StartUpSettled(); }, opt_.settleLimitSeconds))
            Say("start-up work still under way after " +
                std::to_string(static_cast<int>(opt_.settleLimitSeconds)) + " s of game time");
        if (opt_.matches > 0)
            Say("matches: the battle loop is not built yet; " + std::to_string(opt_.matches) +
                " requested, 0 played");
        report_.save_written = SaveGameManager::I()->Save(true, true, true);
    }

    Collect();
    report_.errors = capture.Errors();
    Transcript();
    if (!WriteReport() && code == 0) code = 2;
    CanvasManager::EventOnMenuPushed.Remove(pushed);
    Engine::Reset();
    Say(code == 0 ? "done" : "failed");
    return code;
}
