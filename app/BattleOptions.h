#pragma once
// What `fuseclash battle` was asked to do. An unset fighter, skin, AI profile or map comes from
// the story level (--level, else the player's next story level) as the hub would choose it.
#include <cstdint>
#include <optional>
#include <string>

struct BattleOptions {
    std::optional<int> p1, p2, skin1, skin2, level, ai, map;
    // A fighter or map chosen by name instead of id (matched without regard to case).
    std::string p1Name, p2Name, mapName;
    std::string mode = "versus";
    uint64_t seed = 1;
    float maxSeconds = 180.f;
    std::string dataDir = "./fuseclash-data";
    std::string resourcesDir;
    std::string reportFile;
    std::string eventsFile;  // one JSON line per event of the fight
    bool realtime = false;
    std::string logLevel = "warning";
};
