#pragma once
// The framework's configuration asset ("Config/FrameworkGlobalConfig"). Of its entries only those
// read on this platform are kept: the advert configuration.
#include "engine/resources/Resources.h"
#include "services/BaseAdapterConfig.h"

namespace KivFramework {

class FrameworkGlobalConfig : public engine::ScriptableObject {
public:
    static constexpr const char* kResourcePath = "Config/FrameworkGlobalConfig";

    Ads::BaseAdapterConfig _AdsConfig;

    const Ads::BaseAdapterConfig& AdsConfig() const { return _AdsConfig; }

    // The packaged asset, or null (after a logged error) when it is missing or malformed.
    static FrameworkGlobalConfig* Load();
    static void RegisterLoader();

    static const engine::FieldTable<FrameworkGlobalConfig>& Fields();
};

}  // namespace KivFramework
