#pragma once
// The simulated remote-configuration SDK: in-app defaults, fetch, activate, the last fetch's
// status, failure reason and throttle end, and values by key with their source.
//
// Three layers answer GetValue: the activated fetched values (Remote), then the registered defaults
// (Default), then nothing (Static, empty bytes). A fetch takes a snapshot of the "remote" map when
// it completes; only ActivateAsync makes it visible.
//
// Tests set the remote map and script each fetch's outcome; with nothing scripted a fetch succeeds
// one frame later. Every completion arrives on the main thread in a later frame's Update phase. In
// automatic mode (`fuseclash play`) a fetch reads the remote map from a JSON object file instead;
// a missing or malformed file is logged and counts as no remote values.
//
// Engine::Reset clears the state, the scripts and the log; the automatic-mode setting stays.
#include "engine/core/Time.h"
#include "engine/sdk/RemoteConfigValue.h"
#include "engine/sdk/SdkCall.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::sdk {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class LastFetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
const char* LastFetchStatusName(LastFetchStatus status);
const char* LastFetchFailureReasonName(LastFetchFailureReason reason);

struct ConfigInfo {
    // Pending until a fetch has completed.
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    // The reason of the last failed fetch (kept when a later fetch succeeds).
    LastFetchFailureReason lastFetchFailureReason = LastFetchFailureReason::Invalid;
    // UTC; when fetching is allowed again after the last throttled fetch (the epoch if never).
    Clock::TimePoint throttledEndTime{};
    // UTC time of the last successful fetch (the epoch if none).
    Clock::TimePoint fetchTime{};
};

// An in-app default; stored as text: bools "true"/"false", numbers in invariant shortest form.
using ConfigDefault = std::variant<bool, int64_t, double, std::string>;

enum class FetchOutcome { Success = 0, Failure = 1, Pending = 2, Never = 3 };

struct FetchScript {
    FetchOutcome outcome = FetchOutcome::Success;
    LastFetchFailureReason reason = LastFetchFailureReason::Error;
    // For a throttled failure; unset: one hour after the fetch completes.
    std::optional<Clock::TimePoint> throttledEnd;
    int frames = 1;

    static FetchScript Succeeds(int frames = 1) { return {FetchOutcome::Success, {}, {}, frames}; }
    static FetchScript Fails(LastFetchFailureReason reason, int frames = 1) {
        return {FetchOutcome::Failure, reason, {}, frames};
    }
    static FetchScript Throttled(Clock::TimePoint end, int frames = 1) {
        return {FetchOutcome::Failure, LastFetchFailureReason::Throttled, end, frames};
    }
    static FetchScript Pends(int frames = 1) { return {FetchOutcome::Pending, {}, {}, frames}; }
    static FetchScript NeverCompletes() { return {FetchOutcome::Never, {}, {}, 0}; }
};

class RemoteConfigSdk {
public:
    // Replaces the defaults when it completes (one frame later); the result is true.
    static Task<bool> SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults);
    // Completes with the fetch's status, which Info() then reports too. A failed fetch does not
    // fault the task: read the status.
    static Task<LastFetchStatus> FetchAsync();
    // True when values fetched since the last activation became the active ones; false when there
    // was nothing new to activate.
    static Task<bool> ActivateAsync();
    static const ConfigInfo& Info();
    static RemoteConfigValue GetValue(const std::string& key);
    // Every key with an active remote value or a default, sorted.
    static std::vector<std::string> Keys();

    // For tests.
    static const std::vector<SdkCall>& Calls();
    static void SetRemoteValues(std::map<std::string, std::string> values);
    static void SetRemoteValue(const std::string& key, std::string value);
    static void ScriptFetch(FetchScript script);

    // Automatic mode, set by the host: fetches read `file` (empty: DefaultRemoteValuesFile()).
    static void EnableAutomaticMode(std::filesystem::path file = {});
    static void DisableAutomaticMode();
    static bool IsAutomaticMode();
    // The file fetches read in automatic mode (empty when it is off).
    static const std::filesystem::path& AutomaticFile();
    // Why the last fetch in automatic mode took no value from the file ("cannot be read", "is not a
    // JSON object", "is larger than 1 MiB"); "" when it read the file. Such a fetch still succeeds,
    // with no remote values.
    static const std::string& LastFileProblem();
    static std::filesystem::path DefaultRemoteValuesFile();  // config/remote_config.json

    // Reads a JSON object of remote values: text members as they are, any other member as its
    // compact JSON text. False (and `out` empty) for anything else, text over 1 MiB or nested deeper
    // than 64 levels.
    static bool ParseRemoteValues(std::string_view text, std::map<std::string, std::string>& out);

private:
    static void Install();
};

}  // namespace engine::sdk
