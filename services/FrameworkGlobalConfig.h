#pragma once
// The framework's configuration asset ("Config/FrameworkGlobalConfig"). Of its entries only those
// read on this platform are kept: the purchase catalogue and the advert configuration.
#include "engine/resources/Resources.h"
#include "services/BaseAdapterConfig.h"
#include "services/IAPPackages.h"

namespace KivFramework {

class FrameworkGlobalConfig : public engine::ScriptableObject {
public:
    static constexpr const char* kResourcePath = "Config/FrameworkGlobalConfig";

    IAP::IAPPackages _IAPConfig;
    Ads::BaseAdapterConfig _AdsConfig;

    const IAP::IAPPackages& IAPConfig() const { return _IAPConfig; }

    const Ads::BaseAdapterConfig& AdsConfig() const { return _AdsConfig; }

    // The packaged asset, or null (after a logged error) when it is missing or malformed.
    static FrameworkGlobalConfig* Load();
    static void RegisterLoader();

    static const engine::FieldTable<FrameworkGlobalConfig>& Fields();
};

}  // namespace KivFramework
