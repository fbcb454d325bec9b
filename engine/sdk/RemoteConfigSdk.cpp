/*
 * Simulates a remote configuration service held in one process-wide State. The asynchronous calls
 * log themselves, hand a completion to SdkScheduler and return a task; the completion changes
 * State in a later frame. Values travel from the remote map or the automatic-mode file into the
 * fetched snapshot, and on activation into the active map. Scripts are bound to a fetch when it is
 * called, so they must be queued first, while remote values are read only when it completes.
 */
#include "engine/sdk/RemoteConfigSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/sdk/SdkScheduler.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

namespace engine::sdk {
namespace {

constexpr size_t kMaxFileBytes = 1u << 20;
// Members are written back out as text, which recurses per level, so deep text is refused
// before it is parsed.
constexpr size_t kMaxDepth = 64;

using Values = std::map<std::string, std::string>;

struct State {
    std::vector<SdkCall> calls;
    Values defaults;
    Values remote;     // what the "server" holds
    Values fetched;    // the last successful fetch's snapshot
    // Set by each successful fetch, even one whose snapshot is empty or unchanged, so the next
    // activation reports true.
    bool hasUnactivated = false;
    Values active;
    ConfigInfo info;
    std::deque<FetchScript> fetchScripts;
    std::string fileProblem;  // why the last fetch in automatic mode read no file; "" when it read one
};

// Host configuration: survives Engine::Reset.
struct Automatic {
    bool on = false;
    std::filesystem::path file;
};

// A reset assigns a fresh State into this same object, so references handed out by Info() and
// Calls() stay valid but show cleared contents.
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

std::string DefaultText(const ConfigDefault& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        // std::to_chars would write "inf" or "nan", which the number conversions in
        // RemoteConfigValue reject.
        if (!std::isfinite(*d)) return "0";
        char buf[64];
        // With no precision given, this is the shortest text that reads back as the same double:
        // 0.1 gives "0.1" and 2.0 gives "2".
        auto res = std::to_chars(buf, buf + sizeof(buf), *d);
        return std::string(buf, res.ptr);
    }
    return std::get<std::string>(v);
}

// Every problem yields an empty map, which CompleteFetch still stores as a successful snapshot;
// activating it removes the earlier remote values, and GetValue falls back to the defaults.
Values ReadRemoteFile(const std::filesystem::path& file) {
    Values out;
    S().fileProblem.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        S().fileProblem = "cannot be read";
        Debug::LogWarning("RemoteConfigSdk: cannot read " + file.string() + "; no remote values");
        return out;
    }
    if (size > kMaxFileBytes) {
        S().fileProblem = "is larger than 1 MiB";
        Debug::LogError("RemoteConfigSdk: " + file.string() + " is larger than 1 MiB; no remote values");
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in || !RemoteConfigSdk::ParseRemoteValues(ss.str(), out)) {
        S().fileProblem = "is not a JSON object";
        Debug::LogError("RemoteConfigSdk: " + file.string() + " is not a JSON object; no remote values");
    }
    return out;
}

// Info and the log are updated before the result is set, so code reacting to the task sees both. A
// failed or pending outcome leaves the fetched snapshot and its flag alone, so an earlier success
// can still be activated.
void CompleteFetch(const FetchScript& script, const TaskCompletionSource<LastFetchStatus>& done) {
    ConfigInfo& info = S().info;
    std::string detail;
    switch (script.outcome) {
        case FetchOutcome::Success:
            // The mode is tested now, not when FetchAsync was called, so switching it affects
            // fetches already under way.
            S().fetched = A().on ? ReadRemoteFile(A().file) : S().remote;
            S().hasUnactivated = true;
            info.lastFetchStatus = LastFetchStatus::Success;
            info.fetchTime = Clock::UtcNow();
            detail = "Success " + std::to_string(S().fetched.size()) + " values";
            break;
        case FetchOutcome::Failure:
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = script.reason;
            if (script.reason == LastFetchFailureReason::Throttled)
                info.throttledEndTime = script.throttledEnd ? *script.throttledEnd : Clock::UtcNow() + std::chrono::hours(1);
            detail = std::string("Failure ") + LastFetchFailureReasonName(script.reason);
            break;
        case FetchOutcome::Pending:
            info.lastFetchStatus = LastFetchStatus::Pending;
            detail = "Pending";
            break;
        case FetchOutcome::Never: return;
    }
    Record("FetchAsync:done", detail);
    auto tcs = done;
    tcs.SetResult(info.lastFetchStatus);
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

const char* LastFetchFailureReasonName(LastFetchFailureReason reason) {
    switch (reason) {
        case LastFetchFailureReason::Invalid: return "Invalid";
        case LastFetchFailureReason::Throttled: return "Throttled";
        case LastFetchFailureReason::Error: return "Error";
    }
    return "Unknown";
}

// The static's initializer runs once per process, so the repeated calls register a single reset
// listener.
void RemoteConfigSdk::Install() {
    static const bool installed = [] {
        Engine::AddResetListener([] { S() = State{}; });
        return true;
    }();
    (void)installed;
}

// Values become text at once, but the old defaults keep answering GetValue until the completion
// swaps in the whole new map.
Task<bool> RemoteConfigSdk::SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults) {
    Install();
    Values texts;
    std::string keys;
    for (const auto& [k, v] : defaults) {
        texts[k] = DefaultText(v);
        keys += (keys.empty() ? "" : ",") + k;
    }
    Record("SetDefaultsAsync", keys);
    TaskCompletionSource<bool> tcs;
    SdkScheduler::After(1, [tcs, texts = std::move(texts)]() mutable {
        S().defaults = std::move(texts);
        Record("SetDefaultsAsync:done", std::to_string(S().defaults.size()) + " defaults");
        tcs.SetResult(true);
    });
    return tcs.GetTask();
}

// Since the script is taken here, completions can overtake each other: with Succeeds(5) and then
// Fails(LastFetchFailureReason::Error) queued, two calls in one frame finish as the failure after
// 1 frame and the success after 5.
Task<LastFetchStatus> RemoteConfigSdk::FetchAsync() {
    Install();
    FetchScript script;
    if (!S().fetchScripts.empty()) {
        script = S().fetchScripts.front();
        S().fetchScripts.pop_front();
    }
    Record("FetchAsync", "");
    TaskCompletionSource<LastFetchStatus> tcs;
    // Never still uses up its script and is logged, but with nothing scheduled the task stays
    // unfinished.
    if (script.outcome != FetchOutcome::Never)
        SdkScheduler::After(script.frames, [script, tcs] { CompleteFetch(script, tcs); });
    return tcs.GetTask();
}

Task<bool> RemoteConfigSdk::ActivateAsync() {
    Install();
    Record("ActivateAsync", "");
    TaskCompletionSource<bool> tcs;
    // The flag is read in the callback, and callbacks due together run in queue order. With the
    // default script, FetchAsync and then ActivateAsync in frame 10 both complete in frame 11; in
    // the reverse order the activation misses that fetch.
    SdkScheduler::After(1, [tcs]() mutable {
        const bool activated = S().hasUnactivated;
        if (activated) {
            S().active = S().fetched;
            S().hasUnactivated = false;
        }
        Record("ActivateAsync:done", activated ? "true" : "false");
        tcs.SetResult(activated);
    });
    return tcs.GetTask();
}

const ConfigInfo& RemoteConfigSdk::Info() { return S().info; }

// Reads are logged too, hits and misses alike. Presence decides, not content: an empty remote text
// still hides the default.
RemoteConfigValue RemoteConfigSdk::GetValue(const std::string& key) {
    Install();
    Record("GetValue", key);
    if (auto it = S().active.find(key); it != S().active.end()) return {it->second, ValueSource::Remote};
    if (auto it = S().defaults.find(key); it != S().defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

std::vector<std::string> RemoteConfigSdk::Keys() {
    std::set<std::string> keys;
    for (const auto& [k, v] : S().active) keys.insert(k);
    for (const auto& [k, v] : S().defaults) keys.insert(k);
    return {keys.begin(), keys.end()};
}

const std::vector<SdkCall>& RemoteConfigSdk::Calls() { return S().calls; }

// Changes the server side only; GetValue shows it once a fetch has completed and been activated.
void RemoteConfigSdk::SetRemoteValues(std::map<std::string, std::string> values) {
    Install();
    S().remote = std::move(values);
}

void RemoteConfigSdk::SetRemoteValue(const std::string& key, std::string value) {
    Install();
    S().remote[key] = std::move(value);
}

void RemoteConfigSdk::ScriptFetch(FetchScript script) {
    Install();
    S().fetchScripts.push_back(script);
}

void RemoteConfigSdk::EnableAutomaticMode(std::filesystem::path file) {
    Install();
    A() = Automatic{true, file.empty() ? DefaultRemoteValuesFile() : std::move(file)};
}

void RemoteConfigSdk::DisableAutomaticMode() { A() = Automatic{}; }
const std::filesystem::path& RemoteConfigSdk::AutomaticFile() { return A().file; }
const std::string& RemoteConfigSdk::LastFileProblem() { return S().fileProblem; }
bool RemoteConfigSdk::IsAutomaticMode() { return A().on; }

std::filesystem::path RemoteConfigSdk::DefaultRemoteValuesFile() {
    return std::filesystem::path(FUSECLASH_SOURCE_DIR) / "config" / "remote_config.json";
}

// Clearing `out` first leaves it empty on every false return. For example
// {"a":"x","b":1,"c":[1,2]} gives a = x, b = 1 and c = [1,2].
bool RemoteConfigSdk::ParseRemoteValues(std::string_view text, std::map<std::string, std::string>& out) {
    out.clear();
    if (text.size() > kMaxFileBytes || !JsonNestingWithin(text, kMaxDepth)) return false;
    auto j = ParseJson(text, kMaxFileBytes);
    if (!j || !j->is_object()) return false;
    for (auto it = j->begin(); it != j->end(); ++it)
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : DumpJson(it.value());
    return true;
}

}  // namespace engine::sdk
