/*
 * Runs the whole game headless for the play command: it prepares the process, boots the game,
 * plays the requested matches, saves and reports. Play drives the sequence, and every wait goes
 * through RunUntil, which advances the game with Frame until a condition holds or a limit is
 * reached. Results gather in report_, which Collect fills and which Transcript prints and
 * WriteReport stores as JSON. Engine, settings and canvas state is static, so Configure sets it up
 * first and Release clears up at the end, giving back the folder lock last.
 */
#include "app/Host.h"

#include "app/CommandLine.h"
#include "app/GameHalves.h"
#include "app/Wording.h"
#include "app/MenuAutoPlayer.h"
#include "combat/BattleHudTemplate.h"
#include "combat/BattleMenu.h"
#include "combat/FighterAssets.h"
#include "combat/IntroInGameController.h"
#include "combat/MapSceneBuilder.h"
#include "combat/TutorialBattleMenu.h"
#include "data/ConfigDataManager.h"
#include "menus/BoosterFindingPopup.h"
#include "menus/ResultTournamentPopup.h"
#include "menus/TournamentConfirmPopup.h"
#include "menus/TournamentMenu.h"
#include "menus/TournamentPopup.h"
#include "menus/WorldTournamentPopup.h"
#include "features/LivePopups.h"
#include "tools/ContentCheck.h"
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
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "foundation/CanvasManager.h"
#include "foundation/KivPlayerFilter.h"
#include "foundation/SaveGameManager.h"
#include "menus/MatchScreens.h"
#include "foundation/UiDriver.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "services/AdsManager.h"
#include "services/AppLovinAdapter.h"
#include "services/GameServer.h"
#include "services/KivServer.h"
#include "services/TrackingManager.h"
#include "services/UtcDateTime.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GameScene.h"
#include "state/GlobalInfo.h"

#include <algorithm>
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

// Game time handed to the engine in every frame, whether or not the frame is paced to the wall
// clock.
constexpr float kFrame = 1.f / 60.f;
// However the game clock is paced, no wait of the host lasts longer than this in wall time.
constexpr double kWallCapSeconds = 120.0;
// Content problems listed in the transcript; the report's errors hold all of them.
constexpr size_t kShownContentProblems = 20;

// An empty list reads "none", so a transcript line is never left blank after its colon.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

// Who the records belong to, and how the save was found.
std::string PlayerNote(const BootReport& r) {
    using KivFramework::SaveFileState;
    using KivFramework::SaveLoadSource;
    const auto& l = r.save_loaded;
    // The source that was loaded decides first. The state of the main file then only tells why the
    // backup had to be used.
    if (l.source == SaveLoadSource::Main) return "existing player";
    if (l.source == SaveLoadSource::Backup)
        return l.main == SaveFileState::Unreadable
                   ? "existing player, read from the backup: the save file was unreadable"
                   : "existing player, recovered from the backup: the save file was missing";
    // Nothing was loaded, yet a file was there that could not be read; this is kept apart from a
    // true first start, where neither file is unreadable.
    if (l.main == SaveFileState::Unreadable || l.backup == SaveFileState::Unreadable)
        return "new player: the save file could not be read";
    return "new player";
}

}  // namespace

// Only the options are taken over; the stream is referred to, so it has to outlive the host.
Host::Host(HostOptions options, std::ostream& out) : opt_(std::move(options)), out_(out) {}

Host::~Host() {
    sdk::RemoteConfigSdk::DisableAutomaticMode();
    sdk::AnalyticsSdk::DisableAutomaticMode();
    sdk::AttributionSdk::DisableAutomaticMode();
    sdk::MediationSdk::DisableAutomaticMode();
}

void Host::Say(const std::string& line) {
    out_ << line << '\n';
}

// Returns an empty string when the run can start, or one sentence for the user. The checks come
// first and the folder is locked after them; the services are switched on only once the lock is
// held. Play calls Release even after a refusal, since some static state has been changed by then.
std::string Host::Configure() {
    namespace fs = std::filesystem;
    LogLevel level = LogLevel::Warning;
    Debug::ParseLevel(opt_.logLevel, level);
    Debug::SetLevel(level);
    // Seeded before StartGame, so the game's start-up draws already follow the seed.
    Random::InitState(opt_.seed);
    // An empty clock option does not parse, and so selects the system clock.
    if (const auto start = CommandLine::ParseClock(opt_.clock)) Clock::SetUtcNow(*start, /*followFrames=*/true);
    else Clock::UseSystemClock();

    if (opt_.dataDir.empty()) return "the data folder (--data-dir) is empty: name a folder for the save file";
    std::error_code ec;
    const fs::path dataDir(opt_.dataDir);
    // Caught separately because the message can then name the real obstacle, a file standing where
    // the folder should be.
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        return "the data folder " + opt_.dataDir + " exists but is not a folder";
    // Creates missing parent folders too and reports no error when the folder already exists, so
    // first and later runs take the same path.
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir))
        return "the data folder " + opt_.dataDir + " cannot be created" + (ec ? ": " + ec.message() : "");

    // Set before the check below, which looks at whatever root is in force: the one given or the
    // default.
    if (!opt_.resourcesDir.empty()) Resources::SetRoot(opt_.resourcesDir);
    if (!fs::is_directory(Resources::Root(), ec))
        return "the content folder " + Resources::Root().string() +
               " does not exist (the default is the resources/ folder of the source tree this program was "
               "built from); pass --resources DIR";

    const fs::path config = opt_.configFile.empty() ? Settings::DefaultFile() : fs::path(opt_.configFile);
    if (!Settings::Load(config)) {
        // Without the packaged file every endpoint is unset: the game runs offline, as it would with it.
        if (!opt_.configFile.empty() || fs::exists(config, ec))
            return "the settings file " + config.string() + " cannot be read as a JSON object";
        // Reached only when no settings file was named and the default one does not exist. A named
        // file, or a default that exists but does not load, has been refused above.
        Say("settings: " + config.string() + " not found; every endpoint is off");
    }
    // Needs the loaded settings, and stands before the lock so that a bad value is refused without
    // taking it.
    if (std::string bad = SettingsProblem(); !bad.empty()) return bad;
    // Two runs on one folder would write over each other's progress. Taken once everything else
    // is known to be usable, so a refused run leaves no lock file behind.
    lock_ = std::make_unique<FolderLock>(opt_.dataDir, kLockFile);
    if (lock_->state() == FolderLock::State::InUse)
        return "the data folder " + opt_.dataDir +
               " is in use by another run of fuseclash; wait for it to end or pass another --data-dir";
    // Covers the remaining failures, for which why() supplies the reason; a folder used by another
    // run was answered above with its own advice.
    if (lock_->state() != FolderLock::State::Held)
        return "the data folder " + opt_.dataDir + " cannot be locked: " + lock_->why();

    // From here on the engine's persistent files go to the folder that the lock now guards.
    Platform::SetPersistentDataPath(opt_.dataDir);
    // Each data folder is a device of its own to the services, on this machine's network.
    Platform::AdoptDeviceIds(opt_.dataDir);
    Platform::Facts().localIPv4 = Platform::SystemIPv4Addresses();
    // The headless device is online; with no endpoint configured nothing is sent anyway.
    Platform::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // RemoteValuesFile reads a setting, so this call has to come after Settings::Load.
    sdk::RemoteConfigSdk::EnableAutomaticMode(RemoteValuesFile(config));
    sdk::AnalyticsSdk::EnableAutomaticMode(dataDir / "analytics.jsonl");
    sdk::AttributionSdk::EnableAutomaticMode(dataDir / "attribution.jsonl");
    sdk::MediationSdk::EnableAutomaticMode();
    Engine::Reset();
    return {};
}

std::filesystem::path Host::RemoteValuesFile(const std::filesystem::path& settingsFile) {
    // The stand-in's remote file goes with the settings: the setting "remote_values_file" (relative
    // to the settings file's folder), else "remote_config.json" beside the settings file.
    const std::filesystem::path named = Settings::Get("remote_values_file");
    const std::filesystem::path folder = settingsFile.parent_path();
    if (named.empty()) return folder / "remote_config.json";
    // With the settings file conf/settings.json, the value "live/values.json" becomes
    // conf/live/values.json, while an absolute path is used as it is.
    return named.is_absolute() ? named : folder / named;
}

std::string Host::SettingsProblem() {
    // The value itself is not kept; only whether a usable one comes back matters here. A bad
    // number thus stops the run with the name of its setting, before the game starts.
    if (!Settings::GetIntInRange("daytime_port", 13, 1, 65535))
        return "the setting \"daytime_port\" must be a whole number from 1 to 65535, not \"" +
               Settings::Get("daytime_port") + "\"";
    for (const char* key : {"daytime_timeout_seconds", "geoip_timeout_seconds", "backend_timeout_seconds"})
        if (!Settings::GetPositive(key, 1))
            return std::string("the setting \"") + key + "\" must be a number of seconds above 0, not \"" +
                   Settings::Get(key) + "\"";
    return {};
}

void Host::Frame() {
    // While an exchange is under way frames keep the wall clock's pace: game time never stands
    // still, and a silent peer costs the game the time it costs the player.
    const bool busy = Http::ActiveCount() > 0 || TcpClient::ActiveCount() > 0;
    // Remembered so that the end of the frame can tell whether the tick moved game time. `busy` is
    // likewise sampled before the tick, so an exchange that begins during it sets the pace from
    // the next frame on.
    const double before = Time::timeAsDouble();
    if (opt_.realtime || busy) {
        // The deadline is taken before the tick, so the tick's own work counts towards the frame
        // and does not lengthen it.
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrame);
        Engine::Tick(kFrame);
        // Truncated to 16 ms, just under the frame's 16.7. Network activity can end this wait
        // early, and sleep_until then fills what is left of the frame.
        if (busy) Http::WaitForActivity(static_cast<int>(kFrame * 1000));
        std::this_thread::sleep_until(next);
    } else {
        Engine::Tick(kFrame);
    }
    // Counts consecutive frames in which game time stood still; a single frame that advances it
    // starts the count again from 0.
    frozenFrames_ = Time::timeAsDouble() > before ? 0 : frozenFrames_ + 1;
}

std::string Host::FrozenCause() {
    return "game time has not advanced for " + std::to_string(kFrozenFrames) + " frames (10 s of frames) at time scale " +
           std::to_string(Time::timeScale());
}

// The condition is tested before the first frame, so a wait that is already over costs none, and
// again after each frame ahead of the limits, so success on the last frame still counts. The game
// limit uses unscaled time, so it does not depend on the time scale. False means a limit was
// reached or game time is frozen.
bool Host::RunUntil(const std::function<bool()>& pred, float gameSeconds) {
    const double end = Time::unscaledTimeAsDouble() + gameSeconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallCapSeconds);
    while (!pred()) {
        if (Time::unscaledTimeAsDouble() >= end || std::chrono::steady_clock::now() >= wallEnd || GameTimeFrozen())
            return false;
        Frame();
    }
    return true;
}

// Names the requests that are still open, for the places in Play that report a wait that ran out.
void Host::SayPending() {
    for (const std::string& r : Http::Pending()) Say("  cause: request still waiting for its reply: " + r);
}

bool Host::PlayMatches() {
    // Lets the UI driver advance the game while it works through the menus. The function holds
    // `this`, so it is taken out again below, before this method returns.
    KivFramework::UI::UiDriver::SetFrame([this] { Frame(); });
    MenuAutoPlayer player(*this, opt_.seed, out_);
    bool ok = true;
    int played = 0;
    for (int i = 0; i < opt_.matches; ++i) {
        Say("match " + std::to_string(i + 1) + ":");
        MenuAutoPlayer::Match match;
        std::string why;
        const MenuAutoPlayer::Outcome outcome = player.PlayMatch(match, why);
        // A match with fighters in fused_from goes into the report even if it stopped later on, so
        // `played` can count one whose outcome is not Played.
        if (!match.fused_from.empty()) {
            report_.matches.push_back(match.ToJson());
            ++played;
        }
        if (outcome == MenuAutoPlayer::Outcome::Played) {
            // After the last match asked for, the loop simply ends and no "stopped" line is
            // printed.
            if (i + 1 == opt_.matches) continue;
            // The end popups are open but nothing answers them yet, so no second match can start.
            Say("matches: " + std::to_string(played) + " of " + std::to_string(opt_.matches) + " played; stopped: " +
                (match.end_screen ? "the end screen " + *match.end_screen : std::string("the end screen")) +
                " is open and answering it is not built yet");
            break;
        }
        // Stopping at a missing screen is a known limit and not a failure; any other outcome that
        // is not Played makes the run fail.
        ok = outcome == MenuAutoPlayer::Outcome::MissingScreen;
        Say("matches: " + std::to_string(played) + " of " + std::to_string(opt_.matches) + " played; stopped: " + why);
        break;
    }
    // Taken after the loop, so the counts are reported however it ended.
    report_.live = player.LiveCounts().ToJson();
    KivFramework::UI::UiDriver::SetFrame(nullptr);
    return ok;
}

// Each part counts as settled when it is absent or not configured, so an offline run does not wait
// for a login or a server time that cannot come.
bool Host::StartUpSettled() const {
    const GameRemoteConfig* rc = FindObjectOfType<GameRemoteConfig>();
    if (rc && (!rc->IsInited() || rc->IsLoading())) return false;
    if (Settings::IsConfigured("backend_url") && !KivServer::IsLoggedIn()) return false;
    if (Settings::IsConfigured("daytime_host") && !GameServer::hasGetTimeUtc) return false;
    // The first interstitial and rewarded video have loaded (the settle limit bounds a network
    // that never answers).
    if (KivFramework::Ads::AdsManager* ads = FindObjectOfType<KivFramework::Ads::AdsManager>()) {
        KivFramework::Ads::AppLovinAdapter* adapter = ads->Adapter();
        // Both kinds of advert are required, and only after the adapter is initialised; without an
        // adapter there is nothing to wait for.
        if (adapter && (!adapter->IsInited() || !adapter->IsInterstitialAdAvailable("", 0.f) ||
                        !adapter->IsRewardAdAvailable("", 0.f)))
            return false;
    }
    return true;
}

void Host::WaitForAnalyticsPosts() {
    const auto* tracking = KivFramework::Analytics::TrackingManager::Find();
    // Returns at once when there is no tracker or its collector is idle, so the usual exit is not
    // delayed.
    if (!tracking || !tracking->CollectorBusy()) return;
    // A collector that accepts and never answers must not hold the exit for its post time-out.
    if (RunUntil([tracking] { return !tracking->CollectorBusy(); }, kAnalyticsExitWaitSeconds)) return;
    // Read after the wait has run out, so it names only the events still queued at that point.
    const std::vector<std::string> queued = tracking->CollectorQueue();
    Say("analytics: the office collector did not answer within " + std::to_string(static_cast<int>(kAnalyticsExitWaitSeconds)) +
        " s; " + std::to_string(queued.size()) + " event(s) not posted to it are dropped: " + Join(queued));
}

// Problems found here do not change the exit code. They are kept in contentProblems_, and Play
// later adds them to the report's errors.
void Host::CheckContent() {
    contentProblems_ = ContentCheck::Run();
    if (contentProblems_.empty()) {
        Say("content: every check passed");
        return;
    }
    Say("content: " + Counted(static_cast<long long>(contentProblems_.size()), "problem", "problems") + " in " +
        Resources::Root().string());
    for (size_t i = 0; i < contentProblems_.size() && i < kShownContentProblems; ++i)
        Say("  " + contentProblems_[i]);
    // With 25 problems the transcript shows 20 and then a line for the other 5.
    if (contentProblems_.size() > kShownContentProblems)
        Say("  ... and " + std::to_string(contentProblems_.size() - kShownContentProblems) +
            " more (all of them are in the report's errors)");
}

// Reads the final state out of the live game objects, so it must run before Release resets the
// engine. It runs after a failed boot as well, when some of those objects may not exist, hence the
// null checks.
void Host::Collect() {
    report_.tables_loaded = ConfigDataManager::InitDone();
    SaveGameManager& saves = *SaveGameManager::I();
    report_.records = saves.mMandatory.Names();
    report_.new_player = saves.LastLoadSource(true) == KivFramework::SaveLoadSource::None;
    report_.save_loaded = saves.LastLoadInfo(true);
    report_.save_file = saves.FilePath(SaveGameManager::MANDATORY_SAVE_NAME);
    report_.save_set_aside = saves.SetAsideFiles();
    const GameRemoteConfig* rc = FindObjectOfType<GameRemoteConfig>();
    // A fetch that ended with a file problem does not count, even if the game regards its
    // parameters as updated.
    report_.remote_values_fetched = rc && rc->HasUpdateParam() && sdk::RemoteConfigSdk::LastFileProblem().empty();
    report_.screens_missing.clear();
    for (const std::string& id : GameManager::BootScreens())
        if (!CanvasManager::HasTemplate(id)) report_.screens_missing.push_back(id);
    report_.logged_in = KivServer::IsLoggedIn();
    // Cleared first so the field stays empty, and prints as "unknown", when no server time has
    // arrived.
    report_.server_time_utc.reset();
    if (KivServer::HasServerTime())
        report_.server_time_utc = KivFramework::UtcDateTime::ToIso8601(KivServer::CurrentTimeUtc());
    report_.region_allowed = KivPlayerFilter::LastDecision() == KivPlayerFilter::Decision::Allowed;
    if (const auto* tracking = KivFramework::Analytics::TrackingManager::Find()) {
        report_.analytics_ready = tracking->IsTrackingReady();
        report_.analytics_events_sent = tracking->EventsSent();
        report_.analytics_offline_buffered = static_cast<int>(tracking->OfflineEvents().events.size());
    }
    CollectAds();
}

void Host::CollectAds() {
    using KivFramework::Ads::AdsManager;
    // A missing manager leaves the adapter null as well, and the three flags below then come out
    // false.
    AdsManager* ads = FindObjectOfType<AdsManager>();
    KivFramework::Ads::AppLovinAdapter* adapter = ads ? ads->Adapter() : nullptr;
    report_.ads_initialised = ads && ads->IsAdapterInited();
    report_.ads_interstitial_ready = adapter && adapter->IsInterstitialAdAvailable("", 0.f);
    report_.ads_rewarded_ready = adapter && adapter->IsRewardAdAvailable("", 0.f);
}

// Prints what Collect and FinalSave have stored, so it has to follow both, and the error list must
// be filled by then for the count at the end to be right.
void Host::Transcript() {
    Say(std::string("start-up filter: ") +
        (report_.region_allowed ? "player allowed" : "player kept on the first scene"));
    Say(std::string("tables: ") + (report_.tables_loaded ? "every data table loaded" : "not all loaded"));
    Say("records: " + Join(report_.records) + " (" + PlayerNote(report_) + ")");
    // The remote-config service is the engine's stand-in: its "fetch" reads a local file.
    const std::string remoteFile = sdk::RemoteConfigSdk::AutomaticFile().string();
    const std::string& remoteProblem = sdk::RemoteConfigSdk::LastFileProblem();
    // A problem with the file is tested before the fetched flag, so a damaged file is named and
    // not described as simply not fetched.
    Say(std::string("remote values: ") +
        (!remoteProblem.empty()
             ? remoteFile + " " + remoteProblem + "; nothing taken from it (the fetch of the offline stand-in " +
                   "counts as empty), default values in use"
         : report_.remote_values_fetched
             ? "fetched from " + remoteFile + " (the offline stand-in of the remote-config service) and applied"
             : "none fetched; saved or default values in use"));
    Say("screens pushed: " + Join(report_.screens_pushed));
    if (!report_.screens_missing.empty())
        Say("notice: screens not built yet, skipped: " + Join(report_.screens_missing));
    Say(std::string("backend: ") +
        (report_.logged_in                       ? "logged in"
         : Settings::IsConfigured("backend_url") ? "not logged in"
                                                 : "not logged in (offline)") +
        ", server clock " + report_.server_time_utc.value_or("unknown"));
    Say("analytics: " + std::string(report_.analytics_ready ? "ready" : "not ready") + ", " +
        Counted(report_.analytics_events_sent, "event", "events") + " sent, " +
        std::to_string(report_.analytics_offline_buffered) + " buffered");
    Say(std::string("adverts: ") + (report_.ads_initialised ? "network initialised" : "not initialised") +
        ", interstitial " + (report_.ads_interstitial_ready ? "ready" : "not ready") + ", rewarded " +
        (report_.ads_rewarded_ready ? "ready" : "not ready"));
    // The save is attempted only after a finished boot; without one save_result says nothing, so
    // this case comes first.
    if (!report_.boot_ok)
        Say("save: " + report_.save_file + " not written (the boot did not finish)");
    else if (report_.save_result == KivFramework::SaveResult::Failed)
        Say("save: " + report_.save_failure + "; the previous save stays");
    else
        Say(std::string("save: ") + report_.save_file +
            (report_.save_result == KivFramework::SaveResult::Written ? " written" : " unchanged since its last write"));
    for (const std::string& kept : report_.save_set_aside)
        Say("save: a file that could not be read was kept as " + kept);
    if (!report_.errors.empty()) Say("errors logged: " + std::to_string(report_.errors.size()));
}

std::string Host::FinalSave() {
    SaveGameManager& saves = *SaveGameManager::I();
    // Collect sets this path too, but it runs later and the failure text below already needs it.
    report_.save_file = saves.FilePath(SaveGameManager::MANDATORY_SAVE_NAME);
    report_.save_result = saves.SaveGroups(true, true, true);
    report_.save_failure.clear();
    if (report_.save_result == KivFramework::SaveResult::Failed)
        report_.save_failure = report_.save_file + " could not be written: " + saves.LastSaveFailure();
    // Without the preferences (the device id among them) the save cannot be read.
    if (!PlayerPrefs::Save()) {
        // A preferences failure turns even a written save into a failed one. The save's own
        // failure text is kept if there is one, so the first cause is the one reported.
        report_.save_result = KivFramework::SaveResult::Failed;
        if (report_.save_failure.empty()) report_.save_failure = PlayerPrefs::LastWriteFailure();
    }
    if (report_.save_failure.empty()) return {};
    return "save: " + report_.save_failure + "; the previous save stays";
}

// Used on both ways out of Play, so it has to work after a refused Configure too, when the lock
// may not have been taken.
void Host::Release() {
    CanvasManager::NotBuiltYet.clear();
    Engine::Reset();
    // A run that set the device clock hands the process back on the system clock.
    if (!opt_.clock.empty()) Clock::UseSystemClock();
    // Given back last, so another run cannot enter the folder while this one is still being taken
    // down.
    lock_.reset();
}

bool Host::WriteReport() {
    // Not asking for a report counts as success; false is kept for a write that failed, which Play
    // can turn into exit code 2.
    if (opt_.reportFile.empty()) return true;
    const std::string text = DumpJson(report_.ToJson()) + "\n";
    if (!Files::WriteAllBytesAtomic(opt_.reportFile, text)) {
        Say("report: could not write " + opt_.reportFile);
        return false;
    }
    Say("report: " + opt_.reportFile);
    return true;
}

// Everything is registered before the scene is loaded, because the boot looks up templates and
// hooks as it goes. The method returns nothing: Play examines the game afterwards to learn how the
// boot ended.
void Host::StartGame() {
    GameHalves::Wire();
    GameScene::Register();
    FighterAssets::Register();
    MapSceneBuilder::Register();
    IntroInGameController::Register();
    BattleHudTemplate::Register();
    BattleMenu::RegisterPrefab();
    TutorialBattleMenu::RegisterPrefab();
    MatchScreens::RegisterPrefabs();
    TournamentMenu::RegisterPrefab();
    WorldTournamentPopup::RegisterPrefab();
    ResultTournamentPopup::RegisterPrefab();
    BoosterFindingPopup::RegisterPrefab();
    TournamentPopup::RegisterPrefab();
    TournamentConfirmPopup::RegisterPrefab();
    LivePopups::RegisterPrefabs();
    ChooseFighterMenu_Merge::RegisterPrefab();
    // The screens the game does not provide yet are a notice, not an error.
    CanvasManager::NotBuiltYet.clear();
    // Must follow the registrations above, or screens that do have a template would be listed as
    // not built. The search keeps an id that appears in more than one list from being entered
    // twice.
    for (const auto& list : {GameManager::BootScreens(), BattleMenu::EndScreens(), ChooseFighterMenu_Merge::PushedScreens(),
                             std::vector<std::string>{GlobalInfo::UIFindingMenu, GlobalInfo::UIBoosterPopupNew}})
        for (const std::string& id : list)
            if (!CanvasManager::HasTemplate(id) &&
                std::find(CanvasManager::NotBuiltYet.begin(), CanvasManager::NotBuiltYet.end(), id) ==
                    CanvasManager::NotBuiltYet.end())
                CanvasManager::NotBuiltYet.push_back(id);
    SceneManager::LoadScene(GameScene::kStartSceneIndex);
    // Three things end this wait: a finished boot, a restricted player, or one of RunUntil's
    // limits. The result is ignored because Play tells these cases apart itself.
    RunUntil(
        [] {
            const GameManager* gm = GameManager::Live();
            return (gm && gm->IsBootFinished()) ||
                   KivPlayerFilter::LastDecision() == KivPlayerFilter::Decision::Restricted;
        },
        opt_.bootLimitSeconds);
}

// Returns 0 on success, 1 when the boot, the game clock or a match failed, 2 when only the report
// could not be written and 3 for a restricted player. A refused start and a failed save have codes
// of their own.
int Host::Play() {
    report_ = {};
    contentProblems_.clear();
    // Created before Configure so that errors logged during the set-up also reach the report.
    LogCapture capture;
    // A refused start still writes its report, with the reason as the last error, but skips
    // Collect since no game was started.
    if (const std::string problem = Configure(); !problem.empty()) {
        Say("start-up: " + problem);
        report_.errors = capture.Errors();
        report_.errors.push_back("start-up: " + problem);
        WriteReport();
        Release();
        Say("failed");
        return kStartUpFailed;
    }
    Say("fuseclash play: seed " + std::to_string(opt_.seed) + (opt_.clock.empty() ? "" : ", clock " + opt_.clock) +
        ", data folder " + opt_.dataDir);
    Say(std::string("settings: backend ") +
        (Settings::IsConfigured("backend_url") ? "configured" : "offline") + ", time server " +
        (Settings::IsConfigured("daytime_host") ? "configured" : "offline") + ", geo-IP " +
        (Settings::IsConfigured("geoip_url") ? "configured" : "offline"));

    // Subscribed before StartGame, so the screens pushed during the boot are recorded. The handler
    // holds `this`, and the returned id is needed to remove it at the end.
    const uint64_t pushed =
        CanvasManager::EventOnMenuPushed.Add([this](KivFramework::UI::BaseUIMenu* screen) {
            if (screen) report_.screens_pushed.push_back(screen->UIIdentifier);
        });

    StartGame();
    auto restricted = [] { return KivPlayerFilter::LastDecision() == KivPlayerFilter::Decision::Restricted; };
    auto booted = [] {
        const GameManager* gm = GameManager::Live();
        return gm && gm->IsBootFinished();
    };
    report_.boot_ok = booted();

    int code = 0;
    std::string frozen;
    // Tested ahead of boot_ok, so that a restricted player gets code 3 and not the boot failure's
    // 1.
    if (restricted()) {
        Say("start-up filter: this player is restricted; the game scene is not loaded");
        code = 3;
    } else if (!report_.boot_ok) {
        Say("boot: the hub was not reached within " +
            std::to_string(static_cast<int>(opt_.bootLimitSeconds)) + " s of game time");
        for (const std::string& e : capture.Errors()) Say("  cause: " + e);
        if (GameTimeFrozen()) Say("  cause: " + FrozenCause());
        SayPending();
        code = 1;
    } else {
        const bool hubBuilt = CanvasManager::HasTemplate(GlobalInfo::UIChooseFighterMenu);
        Say("boot: finished after " + std::to_string(Time::frameCount()) + " frames" +
            (hubBuilt ? ", hub open" : "; the hub screen is not built yet"));
        // The tables the boot needs have loaded; the check covers what it reads only later.
        CheckContent();
        // Running out of time here is only reported; the code stays 0 and the run goes on to its
        // matches.
        if (!RunUntil([this] { return StartUpSettled(); }, opt_.settleLimitSeconds)) {
            Say("start-up work still under way after " +
                std::to_string(static_cast<int>(opt_.settleLimitSeconds)) + " s of game time");
            SayPending();
        }
        if (GameTimeFrozen()) {
            // Kept in a variable because report_.errors is assigned from the log capture later,
            // which would wipe out an entry made now.
            frozen = "start-up: " + FrozenCause();
            Say(frozen);
            code = 1;
        }
        WaitForAnalyticsPosts();
        // The matches are played even if the code is already 1, because PlayMatches stands before
        // the test of the code.
        if (opt_.matches > 0 && !PlayMatches() && code == 0) code = 1;
        // A failed save replaces an earlier code of 1. Only emptiness is tested here, since
        // Transcript prints the failure from the report.
        if (!FinalSave().empty()) code = kSaveFailed;
    }

    Collect();
    // This assignment replaces the whole list, so the frozen clock and the content problems have
    // to be appended after it.
    report_.errors = capture.Errors();
    if (!frozen.empty()) report_.errors.push_back(frozen);
    for (const std::string& p : contentProblems_) report_.errors.push_back("content check: " + p);
    Transcript();
    // The report's own failure yields to an earlier code, so 2 means that nothing else went wrong.
    if (!WriteReport() && code == 0) code = 2;
    CanvasManager::EventOnMenuPushed.Remove(pushed);
    Release();
    Say(code == 0 ? "done" : "failed");
    return code;
}
