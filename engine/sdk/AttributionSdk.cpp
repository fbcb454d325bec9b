/*
 * Plays an attribution service inside the process: calls are written to a log, and answers come
 * back through SdkScheduler instead of from within the call. State lives in two function-local
 * singletons, one that a reset replaces wholesale and one for the automatic mode that a reset
 * leaves alone. Init stores the receiver, and Deliver looks it up again when the scheduled answer
 * runs. Events and impressions are accepted whether or not Init or Start came first; only the
 * attribution id depends on Init.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/sdk/SdkScheduler.h"

#include <fstream>

namespace engine::sdk {
namespace {

struct State {
    std::vector<SdkCall> calls;
    std::vector<AttributionEvent> events;
    std::vector<CrossPromoteImpression> impressions;
    AttributionReceiver receiver;
    std::string appId;
    bool hasKey = false;
    bool initialised = false;
    bool started = false;
};

// Kept apart from State so that assigning State{} on reset cannot switch the mode off or lose the
// path.
struct Automatic {
    bool on = false;
    std::filesystem::path file;
    // Limits the write warning to one until the mode is enabled again, so an unwritable path does
    // not log once per event.
    bool warned = false;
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

// Each pair brings its own leading space, so callers append the result directly: a=1 and b=2 give
// " a=1 b=2", and an empty map adds nothing. The map's key order keeps the text the same however
// the caller filled it.
std::string MapText(const std::map<std::string, std::string>& params) {
    std::string out;
    for (const auto& [k, v] : params) out += " " + k + "=" + v;
    return out;
}

void AppendLine(const std::string& name, const std::map<std::string, std::string>& params) {
    Automatic& a = A();
    if (!a.on) return;
    Json line = Json::object();
    line["frame"] = Time::frameCount();
    line["type"] = "attribution_event";
    line["name"] = name;
    Json ps = Json::object();
    for (const auto& [k, v] : params) ps[k] = v;
    line["params"] = std::move(ps);
    std::error_code ec;
    // The error code overload does not throw on a file system error; a folder that could not be
    // made shows up below as a stream that failed to open.
    if (a.file.has_parent_path()) std::filesystem::create_directories(a.file.parent_path(), ec);
    // Opened in append mode for each event, so earlier lines are kept and the file is closed again
    // between events.
    std::ofstream f(a.file, std::ios::binary | std::ios::app);
    if (f) f << DumpJson(line) << '\n';
    if (!f && !a.warned) {
        a.warned = true;
        Debug::LogWarning("AttributionSdk: cannot write " + a.file.string());
    }
}

// FNV-1a over the device and the application: the same id on every run of this install.
std::string DerivedId() {
    // The application id is part of the seed, so a later Init with another id changes the result.
    const std::string seed = Platform::Facts().deviceUniqueIdentifier + "|" + S().appId;
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : seed) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string digits = std::to_string(h % 10000000000000ull);
    // The remainder has at most 13 digits, so the padding count cannot go negative: 42 becomes
    // "0000000000042". The second part is not padded.
    return std::string(13 - digits.size(), '0') + digits + "-" + std::to_string((h >> 13) % 10000000000000000000ull);
}

// Takes a pointer to the receiver's member, not the function itself, so the callback is chosen
// when the answer runs. An Init made between the call and the delivery therefore gets the answer,
// and an unset member drops it.
void Deliver(std::function<void(const std::string&)> AttributionReceiver::*member, std::string text) {
    SdkScheduler::After(1, [member, text = std::move(text)] {
        const auto& fn = S().receiver.*member;
        if (fn) fn(text);
    });
}

}  // namespace

void AttributionSdk::Install() {
    // The static initialiser runs once, so repeated calls from the public methods do not add more
    // reset listeners.
    static const bool installed = [] {
        Engine::AddResetListener([] { S() = State{}; });
        return true;
    }();
    (void)installed;
}

void AttributionSdk::Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver) {
    Install();
    Record("Init", "<key> " + appId);
    // Only whether a key was given is kept, not its text.
    S().hasKey = !devKey.empty();
    S().appId = appId;
    S().receiver = std::move(receiver);
    S().initialised = true;
}

void AttributionSdk::Start() {
    Install();
    Record("Start", "");
    // Later Start calls are logged but do not deliver conversion data again; a reset makes the
    // next Start count as the first.
    const bool first = !S().started;
    S().started = true;
    if (first && A().on)
        Deliver(&AttributionReceiver::onConversionDataSuccess,
                R"({"af_status":"Organic","media_source":"","is_first_launch":true})");
}

std::string AttributionSdk::GetAttributionId() { return S().initialised ? DerivedId() : std::string(); }
bool AttributionSdk::IsInitialised() { return S().initialised; }
bool AttributionSdk::IsStarted() { return S().started; }

void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    Install();
    Record("SendEvent", name + MapText(params));
    S().events.push_back({name, params, Time::frameCount()});
    AppendLine(name, params);
}

void AttributionSdk::RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                  const std::map<std::string, std::string>& params) {
    Install();
    Record("RecordCrossPromoteImpression", appId + " " + campaign + MapText(params));
    S().impressions.push_back({appId, campaign, params});
}

void AttributionSdk::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                           const std::map<std::string, std::string>& params,
                                           AttributionReceiver receiver) {
    Install();
    Record("AttributeAndOpenStore", appId + " " + campaign + MapText(params));
    const std::string link = "https://play.google.com/store/apps/details?id=" + appId;
    // This receiver travels with the scheduled answer and is separate from the one stored by Init,
    // so neither replaces the other.
    SdkScheduler::After(1, [receiver = std::move(receiver), link] {
        if (receiver.onOpenStoreLinkGenerated) receiver.onOpenStoreLinkGenerated(link);
    });
}

const std::vector<SdkCall>& AttributionSdk::Calls() { return S().calls; }
const std::vector<AttributionEvent>& AttributionSdk::Events() { return S().events; }

std::vector<AttributionEvent> AttributionSdk::EventsNamed(std::string_view name) {
    std::vector<AttributionEvent> out;
    for (const auto& e : S().events)
        if (e.name == name) out.push_back(e);
    return out;
}

const std::vector<CrossPromoteImpression>& AttributionSdk::Impressions() { return S().impressions; }
const std::string& AttributionSdk::AppId() { return S().appId; }
bool AttributionSdk::HasDevKey() { return S().hasKey; }

void AttributionSdk::InjectConversionData(std::string json) {
    Install();
    Deliver(&AttributionReceiver::onConversionDataSuccess, std::move(json));
}

void AttributionSdk::InjectConversionFailure(std::string error) {
    Install();
    Deliver(&AttributionReceiver::onConversionDataFail, std::move(error));
}

void AttributionSdk::EnableAutomaticMode(std::filesystem::path eventsFile) {
    Install();
    if (eventsFile.empty()) eventsFile = std::filesystem::path(Platform::persistentDataPath()) / "attribution.jsonl";
    // Replacing the whole struct also clears the warned flag, so a new path gets its own warning.
    A() = Automatic{true, std::move(eventsFile), false};
}

void AttributionSdk::DisableAutomaticMode() { A() = Automatic{}; }
bool AttributionSdk::IsAutomaticMode() { return A().on; }

}  // namespace engine::sdk
