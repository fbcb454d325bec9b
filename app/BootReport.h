#pragma once
// What one run of `fuseclash play` found, for the transcript and the JSON report.
#include "engine/core/Json.h"
#include "foundation/SaveGameManager.h"

#include <optional>
#include <string>
#include <vector>

struct BootReport {
    bool boot_ok = false;
    bool tables_loaded = false;
    std::vector<std::string> screens_pushed;   // identifiers, in push order
    std::vector<std::string> screens_missing;  // boot screens without a template
    std::vector<std::string> records;          // saved records, in registration order
    bool new_player = true;
    // How the save was read: from its file, its backup, or neither (and why).
    KivFramework::SaveLoadInfo save_loaded;
    bool remote_values_fetched = false;
    std::string save_file;
    KivFramework::SaveResult save_result = KivFramework::SaveResult::Unchanged;
    std::string save_failure;               // what the last save could not write, and why
    std::vector<std::string> save_set_aside;  // unreadable files moved out of the way
    std::vector<std::string> errors;  // every error line logged during the run
    bool logged_in = false;
    std::optional<std::string> server_time_utc;
    bool region_allowed = false;
    bool analytics_ready = false;        // the analytics hub knows the installation id
    int analytics_events_sent = 0;       // events the hub handed to its back-ends
    int analytics_offline_buffered = 0;  // events still waiting in its offline buffer

    // One entry per match played through the menus (MenuAutoPlayer::Match::ToJson).
    std::vector<engine::Json> matches;
    // What the automatic player did with the live popups (LivePopupPolicy::Counts::ToJson); zeros
    // when no match was played.
    std::optional<engine::Json> live;

    bool ads_initialised = false;
    bool ads_interstitial_ready = false;
    bool ads_rewarded_ready = false;

    // {"boot_ok", "screens_pushed", "records", "save_file", "errors", "matches": [...], "live": {...}, "server": {...},
    // "analytics": {...}, "ads": {...}}.
    engine::Json ToJson() const;
};
