#pragma once
// One entry of a simulated SDK's call log: what the game asked for (or what the SDK completed), and
// in which frame. Tests read the log to check order and arguments.
#include <string>

namespace engine::sdk {

struct SdkCall {
    std::string name;    // "LogEvent", "FetchAsync", "FetchAsync:done", ...
    std::string detail;  // the arguments or the outcome, as short text
    int frame = 0;       // Time::frameCount() when it was recorded
};

}  // namespace engine::sdk
