/*
 * Keeps analytics calls, events and user data in memory for later inspection and, in automatic
 * mode, also appends them to a file as one JSON object per line. Asynchronous requests are
 * answered from queues of scripts: each request takes the front script, or a default one when the
 * queue is empty, and SdkScheduler completes it after the script's frame count. State is wiped on
 * every engine reset through a listener that Install adds, while the automatic mode settings are
 * held apart and kept.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/sdk/SdkScheduler.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <stdexcept>

namespace engine::sdk {
namespace {

// Replaced as a whole on reset, so a field added here is cleared without further code.
struct State {
    std::vector<SdkCall> calls;
    std::vector<LoggedEvent> events;
    std::string userId;
    bool collectionEnabled = true;
    std::map<std::string, std::string> userProperties;
    std::shared_ptr<const AnalyticsApp> app;
    std::deque<DependencyCheckScript> checkScripts;
    std::deque<InstallationIdScript> idScripts;
    std::string installationId;  // empty: derived
};

// Host configuration: survives Engine::Reset.
struct Automatic {
    bool on = false;
    std::filesystem::path file;
    bool warned = false;  // one warning per file that cannot be written
};

State& S() {
    static State s;
    return s;
}

Automatic& A() {
    static Automatic a;
    return a;
}

void Record(std::string name, std::string detail) {
    S().calls.push_back({std::move(name), std::move(detail), Time::frameCount()});
}

// Gives the shortest text that reads back as the same double, such as 0.1 for 0.1. The 64 byte
// buffer is ample for that form, so the conversion result is not checked.
std::string NumberText(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

std::string ValueText(const EventParameter& p) {
    if (p.IsString()) return p.AsString();
    if (p.IsInt()) return std::to_string(p.AsInt());
    return NumberText(p.AsDouble());
}

// JSON has no NaN or infinity, so those become null here, whereas ValueText shows them as 0 in the
// call record.
Json ValueJson(const EventParameter& p) {
    if (p.IsString()) return p.AsString();
    if (p.IsInt()) return p.AsInt();
    const double d = p.AsDouble();
    return std::isfinite(d) ? Json(d) : Json(nullptr);
}

// Does nothing unless automatic mode is on. The file is opened and closed for each line, so
// earlier lines are already handed over if the process stops.
void AppendLine(Json line) {
    Automatic& a = A();
    if (!a.on) return;
    Json out = Json::object();
    out["frame"] = Time::frameCount();
    for (auto it = line.begin(); it != line.end(); ++it) out[it.key()] = it.value();
    std::error_code ec;
    // The error code is ignored on purpose here: if the directory is missing, opening the file
    // fails and the warning below covers it.
    if (a.file.has_parent_path()) std::filesystem::create_directories(a.file.parent_path(), ec);
    std::ofstream f(a.file, std::ios::binary | std::ios::app);
    if (f) f << DumpJson(out) << '\n';
    if (!f && !a.warned) {
        a.warned = true;
        Debug::LogWarning("AnalyticsSdk: cannot write " + a.file.string());
    }
}

// FNV-1a, 64 bits: a stable id per device and package without storing anything.
std::string DerivedInstallationId() {
    const auto& facts = Platform::Facts();
    // The separator keeps pairs such as "ab" with "c" and "a" with "bc" from giving the same seed.
    const std::string seed = facts.deviceUniqueIdentifier + "|" + facts.packageId;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : seed) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* kHex = "0123456789abcdef";
    std::string id = "install-";
    // Writes 16 hex digits from the highest four bits down, keeping leading zeros, so the id has a
    // fixed length of 8 + 16 = 24 characters.
    for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(h >> shift) & 0xF];
    return id;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Missing: return "Missing";
        case DependencyStatus::UpdateRequired: return "UpdateRequired";
        case DependencyStatus::Updating: return "Updating";
        case DependencyStatus::Disabled: return "Disabled";
        case DependencyStatus::Error: return "Error";
    }
    return "Unknown";
}

// Returns the first match, or null. The pointer refers into params and lasts only as long as this
// event's list is unchanged.
const EventParameter* LoggedEvent::Find(std::string_view param) const {
    for (const auto& p : params)
        if (p.name == param) return &p;
    return nullptr;
}

void AnalyticsSdk::Install() {
    // The static initialiser runs once per process, so repeated calls add a single reset listener.
    static const bool installed = [] {
        Engine::AddResetListener([] { S() = State{}; });
        return true;
    }();
    (void)installed;
}

// The script is taken when the request is made, not when it completes, so overlapping requests get
// their scripts in call order.
Task<DependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    Install();
    DependencyCheckScript script;
    if (!S().checkScripts.empty()) {
        script = S().checkScripts.front();
        S().checkScripts.pop_front();
    }
    Record("CheckAndFixDependenciesAsync", "");
    TaskCompletionSource<DependencyStatus> tcs;
    SdkScheduler::After(script.frames, [tcs, status = script.status]() mutable {
        // The app is created before the result is set, so code resumed by the task already finds
        // DefaultApp filled. A later successful check keeps the same app.
        if (status == DependencyStatus::Available && !S().app) S().app = std::make_shared<AnalyticsApp>();
        Record("CheckAndFixDependenciesAsync:done", DependencyStatusName(status));
        tcs.SetResult(status);
    });
    return tcs.GetTask();
}

std::shared_ptr<const AnalyticsApp> AnalyticsSdk::DefaultApp() { return S().app; }

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, {}); }

// The call is recorded even with collection off, but then no event is stored and no line written.
// Level 3 on level_start gives the detail "level_start level=3".
void AnalyticsSdk::LogEvent(const std::string& name, std::vector<EventParameter> params) {
    Install();
    std::string detail = name;
    for (const auto& p : params) detail += " " + p.name + "=" + ValueText(p);
    if (!S().collectionEnabled) {
        Record("LogEvent", detail + " (collection off)");
        return;
    }
    Record("LogEvent", detail);
    Json ps = Json::object();
    // Must run before params is moved into the event below. If a name occurs twice the JSON keeps
    // the last value, while LoggedEvent::Find returns the first.
    for (const auto& p : params) ps[p.name] = ValueJson(p);
    S().events.push_back({name, std::move(params), Time::frameCount()});
    Json line = Json::object();
    line["type"] = "event";
    line["name"] = name;
    line["params"] = std::move(ps);
    AppendLine(std::move(line));
}

void AnalyticsSdk::SetUserId(const std::string& id) {
    Install();
    Record("SetUserId", id);
    S().userId = id;
    AppendLine(Json{{"type", "user_id"}, {"value", id}});
}

// Affects LogEvent only: user ids and properties are still stored and written while collection is
// off.
void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    Install();
    Record("SetAnalyticsCollectionEnabled", enabled ? "true" : "false");
    S().collectionEnabled = enabled;
    AppendLine(Json{{"type", "collection_enabled"}, {"value", enabled}});
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    Install();
    Record("SetUserProperty", name + "=" + value);
    S().userProperties[name] = value;
    AppendLine(Json{{"type", "user_property"}, {"name", name}, {"value", value}});
}

// Works on the TaskState directly so that it can end in a value, an exception or not at all. With
// the Never outcome the task stays pending, so code awaiting it does not resume.
Task<std::string> AnalyticsSdk::GetInstallationIdAsync() {
    Install();
    InstallationIdScript script;
    if (!S().idScripts.empty()) {
        script = S().idScripts.front();
        S().idScripts.pop_front();
    }
    Record("GetInstallationIdAsync", "");
    auto state = std::make_shared<TaskState<std::string>>();
    Task<std::string> task(state);
    switch (script.outcome) {
        case InstallationIdOutcome::Never: break;
        case InstallationIdOutcome::Fail:
            SdkScheduler::After(script.frames, [state] {
                Record("GetInstallationIdAsync:done", "failed");
                state->error = std::make_exception_ptr(std::runtime_error("installation id request failed"));
                // Set after the error, as done marks the result as ready to read.
                state->done = true;
            });
            break;
        case InstallationIdOutcome::Complete:
            SdkScheduler::After(script.frames, [state, id = script.id] {
                // A script without an id uses InstallationId at completion time, so a
                // SetInstallationId made while the request is pending still counts.
                std::string value = id.empty() ? InstallationId() : id;
                Record("GetInstallationIdAsync:done", value);
                state->value = std::move(value);
                state->done = true;
            });
            break;
    }
    return task;
}

// This and Events return references to the live lists, which grow with later calls and are emptied
// on reset. EventsNamed returns copies that are unaffected.
const std::vector<SdkCall>& AnalyticsSdk::Calls() { return S().calls; }
const std::vector<LoggedEvent>& AnalyticsSdk::Events() { return S().events; }

std::vector<LoggedEvent> AnalyticsSdk::EventsNamed(std::string_view name) {
    std::vector<LoggedEvent> out;
    for (const auto& e : S().events)
        if (e.name == name) out.push_back(e);
    return out;
}

const std::string& AnalyticsSdk::UserId() { return S().userId; }
bool AnalyticsSdk::CollectionEnabled() { return S().collectionEnabled; }
const std::map<std::string, std::string>& AnalyticsSdk::UserProperties() { return S().userProperties; }

std::string AnalyticsSdk::InstallationId() {
    return S().installationId.empty() ? DerivedInstallationId() : S().installationId;
}

void AnalyticsSdk::ScriptDependencyCheck(DependencyCheckScript script) {
    Install();
    S().checkScripts.push_back(script);
}

void AnalyticsSdk::ScriptInstallationId(InstallationIdScript script) {
    Install();
    S().idScripts.push_back(std::move(script));
}

// An empty id removes the override and brings back the derived one.
void AnalyticsSdk::SetInstallationId(std::string id) {
    Install();
    S().installationId = std::move(id);
}

// An empty path selects analytics.jsonl in the persistent data directory. Replacing the whole
// record also allows one new warning for the new file.
void AnalyticsSdk::EnableAutomaticMode(std::filesystem::path eventsFile) {
    Install();
    if (eventsFile.empty()) eventsFile = std::filesystem::path(Platform::persistentDataPath()) / "analytics.jsonl";
    A() = Automatic{true, std::move(eventsFile), false};
}

// Clears the file path as well, so EventsFile is empty afterwards.
void AnalyticsSdk::DisableAutomaticMode() { A() = Automatic{}; }
bool AnalyticsSdk::IsAutomaticMode() { return A().on; }
const std::filesystem::path& AnalyticsSdk::EventsFile() { return A().file; }

}  // namespace engine::sdk
