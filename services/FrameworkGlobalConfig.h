#pragma once
// The framework's one configuration asset. On this platform only the advert configuration and the
// purchase catalogue are read at run time; the rest are settings of other build targets kept in the
// same asset. The advert and purchase configurations belong to their services and are held here by
// reference.
#include "foundation/iOSAlternateIcon.h"
#include "services/KeyStringConfig.h"
#include "services/iOSATTConfig.h"
#include "services/iOSAppIdData.h"

#include <memory>
#include <string>
#include <vector>

namespace KivFramework::Ads {
class BaseAdapterConfig;
}
namespace KivFramework::IAP {
class IAPPackages;
}

namespace KivFramework {

class FrameworkGlobalConfig {
public:
    using IAPConfigPtr = std::shared_ptr<IAP::IAPPackages>;
    using AdsConfigPtr = std::shared_ptr<Ads::BaseAdapterConfig>;

    FrameworkGlobalConfig() = default;
    FrameworkGlobalConfig(IAPConfigPtr iap, IAPConfigPtr iapVip, AdsConfigPtr ads, AdsConfigPtr adsVip)
        : _IAPConfig(std::move(iap)), _IAPConfigVIP(std::move(iapVip)), _AdsConfig(std::move(ads)),
          _AdsConfigVIP(std::move(adsVip)) {}

    const IAPConfigPtr& IAPConfig() const { return _IAPConfig; }
    const AdsConfigPtr& AdsConfig() const { return _AdsConfig; }
    bool DisableBitcode() const { return _DisableBitcode; }
    const std::vector<std::string>& iOSAdditionalFramework() const { return _iOSAdditionalFramework; }
    void set_iOSAdditionalFramework(std::vector<std::string> v) { _iOSAdditionalFramework = std::move(v); }
    const std::vector<std::string>& iOSPodFramework() const { return _iOSPodFramework; }
    void set_iOSPodFramework(std::vector<std::string> v) { _iOSPodFramework = std::move(v); }

    // The app id of the first entry with this package id; "" when none has it.
    std::string GetiOSAppId(const std::string& packageId) const;

    IAPConfigPtr _IAPConfig;
    IAPConfigPtr _IAPConfigVIP;
    AdsConfigPtr _AdsConfig;
    AdsConfigPtr _AdsConfigVIP;
    bool _DisableBitcode = false;
    iOSATTConfig iosATT;
    std::vector<std::string> _iOSAdditionalFramework;
    std::vector<std::string> _iOSPodFramework;
    std::vector<iOSAppIdData> _iOSAppIds;
    std::vector<KeyStringConfig> iOSPListCustomkey;
    iOSAlternateIcon iOSIcon;
    // The Android store the attribution SDK is told about; nothing reads it.
    std::string androidStore;
};

}  // namespace KivFramework
