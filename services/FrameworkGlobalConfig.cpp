#include "services/FrameworkGlobalConfig.h"

namespace KivFramework {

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
