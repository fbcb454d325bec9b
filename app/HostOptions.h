#pragma once
// What `fuseclash play` was asked to do.
#include <cstdint>
#include <string>

struct HostOptions {
    int matches = 3;
    uint64_t seed = 1;
    // The device's UTC clock starts here ("YYYY-MM-DDTHH:MM:SSZ") and runs with game time; empty:
    // the system clock.
    std::string clock;
    std::string dataDir = "./fuseclash-data";
    std::string resourcesDir;  // empty: the packaged resources/
    std::string configFile;    // empty: config/settings.json
    std::string reportFile;    // empty: no JSON report
    bool realtime = false;
    std::string logLevel = "warning";
    // Game time the boot may take to reach the hub.
    float bootLimitSeconds = 10.f;
    // Game time the start-up work after the boot (login, server clock, remote values) may take to
    // settle before the report.
    float settleLimitSeconds = 30.f;
};
