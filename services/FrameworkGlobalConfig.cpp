#include "services/FrameworkGlobalConfig.h"

namespace KivFramework {

std::string FrameworkGlobalConfig::GetiOSAppId(const std::string& packageId) const {
    for (const auto& e : _iOSAppIds)
        if (e.packageId == packageId) return e.appId;
    return "";
}

}  // namespace KivFramework
