#pragma once
// The framework's configuration asset ("Config/FrameworkGlobalConfig"). On this platform only the
// purchase catalogue and the advert configuration are read from the asset; the iOS entries are
// settings of another build target, kept in memory with their defaults.
#include "engine/resources/Resources.h"
#include "foundation/iOSAlternateIcon.h"
#include "services/BaseAdapterConfig.h"
#include "services/IAPPackages.h"
#include "services/KeyStringConfig.h"
#include "services/iOSATTConfig.h"
#include "services/iOSAppIdData.h"

#include <string>
#include <vector>

namespace KivFramework {

class FrameworkGlobalConfig : public engine::ScriptableObject {
public:
    static constexpr const char* kResourcePath = "Config/FrameworkGlobalConfig";

    IAP::IAPPackages _IAPConfig;
    Ads::BaseAdapterConfig _AdsConfig;
    bool _DisableBitcode = false;
    iOSATTConfig iosATT;
    std::vector<std::string> _iOSAdditionalFramework;
    std::vector<std::string> _iOSPodFramework;
    std::vector<iOSAppIdData> _iOSAppIds;
    std::vector<KeyStringConfig> iOSPListCustomkey;
    iOSAlternateIcon iOSIcon;
    // The Android store the attribution SDK is told about; nothing reads it.
    std::string androidStore;

    const IAP::IAPPackages& IAPConfig() const { return _IAPConfig; }
    const Ads::BaseAdapterConfig& AdsConfig() const { return _AdsConfig; }
    bool DisableBitcode() const { return _DisableBitcode; }
    const std::vector<std::string>& iOSAdditionalFramework() const { return _iOSAdditionalFramework; }
    void set_iOSAdditionalFramework(std::vector<std::string> v) { _iOSAdditionalFramework = std::move(v); }
    const std::vector<std::string>& iOSPodFramework() const { return _iOSPodFramework; }
    void set_iOSPodFramework(std::vector<std::string> v) { _iOSPodFramework = std::move(v); }

    // The app id of the first entry with this package id; "" when none has it.
    std::string GetiOSAppId(const std::string& packageId) const;

    // The packaged asset, or null (after a logged error) when it is missing or malformed.
    static FrameworkGlobalConfig* Load();
    static void RegisterLoader();

    static const engine::FieldTable<FrameworkGlobalConfig>& Fields();
};

}  // namespace KivFramework
