#pragma once
// Device facts for the tracking manager's hardware report.
#include <string>

namespace KivFramework {

struct HardwareInfo {
    std::string soc;
    std::string gpu;
    int ram = 0;  // system memory in megabytes, as the engine reports it
};

}  // namespace KivFramework
