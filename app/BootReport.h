#pragma once
// What one run of `fuseclash play` found, for the transcript and the JSON report.
#include "engine/core/Json.h"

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
    bool remote_values_fetched = false;
    std::string save_file;
    bool save_written = false;
    std::vector<std::string> errors;  // every error line logged during the run
    bool logged_in = false;
    std::optional<std::string> server_time_utc;
    bool region_allowed = false;
    bool ads_initialised = false;
    bool ads_interstitial_ready = false;
    bool ads_rewarded_ready = false;

    // {"boot_ok", "screens_pushed", "records", "save_file", "errors", "server": {...}, "ads": {...}}.
    engine::Json ToJson() const;
};
