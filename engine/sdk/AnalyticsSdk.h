#pragma once
// The simulated analytics SDK: the dependency check that makes it usable, events with typed
// parameters, the user id and properties, the collection switch and the installation id.
//
// Tests script the asynchronous answers (each call takes the next scripted answer; with none left
// the check reports Available and the installation id arrives, both one frame later) and read the
// call log and the recorded events. Completions arrive on the main thread in a later frame's
// Update phase (SdkScheduler). In automatic mode (`fuseclash play`) every delivered event, user
// property and user id is also appended as one JSON line to a file.
//
// Engine::Reset clears the state, the scripts and the logs; the automatic-mode setting is the
// host's and stays.
#include "engine/sdk/EventParameter.h"
#include "engine/sdk/SdkCall.h"
#include "engine/tasks/Task.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus { Available = 0, Missing = 1, UpdateRequired = 2, Updating = 3, Disabled = 4, Error = 5 };
const char* DependencyStatusName(DependencyStatus status);

// The SDK's application object; it exists once a dependency check reported Available.
struct AnalyticsApp {
    std::string name = "default";
};

struct DependencyCheckScript {
    DependencyStatus status = DependencyStatus::Available;
    int frames = 1;
};

enum class InstallationIdOutcome { Complete = 0, Fail = 1, Never = 2 };

struct InstallationIdScript {
    InstallationIdOutcome outcome = InstallationIdOutcome::Complete;
    int frames = 1;
    std::string id;  // empty: this install's id (AnalyticsSdk::InstallationId)

    static InstallationIdScript Completes(int frames = 1, std::string id = {}) {
        return {InstallationIdOutcome::Complete, frames, std::move(id)};
    }
    // The task ends faulted (IsFaulted; awaiting it throws inside the awaiting routine).
    static InstallationIdScript Fails(int frames = 1) { return {InstallationIdOutcome::Fail, frames, {}}; }
    static InstallationIdScript NeverCompletes() { return {InstallationIdOutcome::Never, 0, {}}; }
};

struct LoggedEvent {
    std::string name;
    std::vector<EventParameter> params;
    int frame = 0;
    // The parameter of that name, or nullptr.
    const EventParameter* Find(std::string_view param) const;
};

class AnalyticsSdk {
public:
    // Readiness.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // Null until a dependency check has reported Available.
    static std::shared_ptr<const AnalyticsApp> DefaultApp();

    // Events and user data. Events are dropped (logged as calls only) while collection is off.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, std::vector<EventParameter> params);
    static void SetUserId(const std::string& id);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static Task<std::string> GetInstallationIdAsync();

    // What the SDK received.
    static const std::vector<SdkCall>& Calls();
    static const std::vector<LoggedEvent>& Events();
    static std::vector<LoggedEvent> EventsNamed(std::string_view name);
    static const std::string& UserId();
    static bool CollectionEnabled();
    static const std::map<std::string, std::string>& UserProperties();
    // This install's id: a stable id derived from the device and package unless set.
    static std::string InstallationId();

    // Scripting for tests: each asynchronous call takes the next queued answer.
    static void ScriptDependencyCheck(DependencyCheckScript script);
    static void ScriptInstallationId(InstallationIdScript script);
    static void SetInstallationId(std::string id);

    // Automatic mode, set by the host: events also go to `eventsFile` (empty: analytics.jsonl in
    // the persistent folder), one JSON object per line, numbers in invariant form.
    static void EnableAutomaticMode(std::filesystem::path eventsFile = {});
    static void DisableAutomaticMode();
    static bool IsAutomaticMode();
    static const std::filesystem::path& EventsFile();

private:
    static void Install();
};

}  // namespace engine::sdk
