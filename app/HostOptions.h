#pragma once
// What `fuseclash play` was asked to do.
#include <cstdint>
#include <string>

struct HostOptions {
    int matches = 3;
    uint64_t seed = 1;
    std::string dataDir = "./fuseclash-data";
    std::string resourcesDir;  // empty: the packaged resources/
    std::string configFile;    // empty: config/settings.json
    bool realtime = false;
    std::string logLevel = "warning";
    float bootSeconds = 3.f;   // game time to run after the boot
};
