#pragma once
// What `fuseclash battle` was asked to do. An unset fighter, skin, AI profile or map comes from
// the story level (--level, else the player's next story level) as the hub would choose it.
#include <cstdint>
#include <optional>
#include <string>

struct BattleOptions {
    std::optional<int> p1, p2, skin1, skin2, level, ai, map;
    std::string mode = "versus";
    uint64_t seed = 1;
    float maxSeconds = 180.f;
    std::string dataDir = "./fuseclash-data";
    std::string resourcesDir;
    std::string reportFile;
    bool realtime = false;
    std::string logLevel = "warning";
};
