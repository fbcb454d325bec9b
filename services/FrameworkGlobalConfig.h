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

#include <memory>
#include <string>
#include <vector>

namespace KivFramework {

class FrameworkGlobalConfig : public engine::ScriptableObject {
public:
    static constexpr const char* kResourcePath = "Config/FrameworkGlobalConfig";

    IAP::IAPPackages _IAPConfig;
    IAP::IAPPackages _IAPConfigVIP;  // nothing in this program reads it
    Ads::BaseAdapterConfig _AdsConfig;
    Ads::BaseAdapterConfig _AdsConfigVIP;  // nothing in this program reads it
    bool _DisableBitcode = false;
    iOSATTConfig iosATT;
    std::vector<std::string> _iOSAdditionalFramework;
    std::vector<std::string> _iOSPodFramework;
    std::vector<iOSAppIdData> _iOSAppIds;
    std::vector<KeyStringConfig> iOSPListCustomkey;
    iOSAlternateIcon iOSIcon;
    // The Android store the attribution SDK is told about; nothing reads it.
    std::string androidStore;

    FrameworkGlobalConfig() = default;
    FrameworkGlobalConfig(IAP::IAPPackages iap, IAP::IAPPackages iapVip, Ads::BaseAdapterConfig ads,
                          Ads::BaseAdapterConfig adsVip);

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
    // Reads the asset's JSON. A pack of a catalogue that does not read is dropped alone; any other
    // field that does not read fails the whole asset (null). Each problem is one line naming the
    // field ("_IAPConfig.Data[2].Price: ...").
    static std::unique_ptr<FrameworkGlobalConfig> Read(const engine::Json& j, std::vector<std::string>& problems);
    // The packaged asset's problems, each naming the file and the field: a file that does not
    // read, fields of the wrong type, dropped packs, no Android advert record, no pack at all.
    static std::vector<std::string> Check();
    static void RegisterLoader();

    static const engine::FieldTable<FrameworkGlobalConfig>& Fields();
};

}  // namespace KivFramework
