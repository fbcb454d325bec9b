#include "services/FrameworkGlobalConfig.h"

namespace KivFramework {

std::string FrameworkGlobalConfig::GetiOSAppId(const std::string& packageId) const {
    for (const auto& e : _iOSAppIds)
        if (e.packageId == packageId) return e.appId;
    return "";
}

void FrameworkGlobalConfig::RegisterLoader() {
    engine::Resources::RegisterFieldAsset<FrameworkGlobalConfig>("FrameworkGlobalConfig");
}

FrameworkGlobalConfig* FrameworkGlobalConfig::Load() {
    RegisterLoader();
    return engine::Resources::Load<FrameworkGlobalConfig>(kResourcePath);
}

const engine::FieldTable<FrameworkGlobalConfig>& FrameworkGlobalConfig::Fields() {
    static const engine::FieldTable<FrameworkGlobalConfig> t{
        engine::F("_IAPConfig", &FrameworkGlobalConfig::_IAPConfig),
        engine::F("_AdsConfig", &FrameworkGlobalConfig::_AdsConfig),
    };
    return t;
}

}  // namespace KivFramework
