/*
 * Turns the packaged JSON asset into a configuration and keeps as many purchase packs as it can.
 * Read lifts the pack lists out of both catalogues, reads the remainder as a whole and then each
 * pack by itself. Load reaches Read through the registered loader, which logs the problems. Check
 * opens the file on its own, runs the same Read and returns the problems as lines, so both judge
 * the asset by the same rules.
 */
#include "services/FrameworkGlobalConfig.h"

#include "engine/core/Debug.h"
#include "engine/prefs/Files.h"

#include <iterator>

namespace KivFramework {

namespace {

// 4 MiB, 4 * 1048576 = 4194304 bytes: the limit Check passes when it reads the file.
constexpr size_t kMaxAssetBytes = size_t{4} << 20;
// The catalogues whose packs are read one by one.
constexpr const char* kCatalogues[] = {"_IAPConfig", "_IAPConfigVIP"};

}  // namespace

FrameworkGlobalConfig::FrameworkGlobalConfig(IAP::IAPPackages iap, IAP::IAPPackages iapVip, Ads::BaseAdapterConfig ads,
                                             Ads::BaseAdapterConfig adsVip)
    : _IAPConfig(std::move(iap)), _IAPConfigVIP(std::move(iapVip)), _AdsConfig(std::move(ads)),
      _AdsConfigVIP(std::move(adsVip)) {}

std::string FrameworkGlobalConfig::GetiOSAppId(const std::string& packageId) const {
    for (const auto& e : _iOSAppIds)
        if (e.packageId == packageId) return e.appId;
    return "";
}

std::unique_ptr<FrameworkGlobalConfig> FrameworkGlobalConfig::Read(const engine::Json& j, std::vector<std::string>& problems) {
    if (!j.is_object()) {
        problems.push_back("is not a JSON object");
        return nullptr;
    }
    // One pack of the wrong shape must not take every other pack, and the adverts, with it.
    engine::Json rest = j;
    // One slot per entry of kCatalogues, under the same index; a slot stays empty when its
    // catalogue has no pack array.
    engine::Json packs[std::size(kCatalogues)];
    for (size_t c = 0; c < std::size(kCatalogues); ++c) {
        auto catalogue = rest.find(kCatalogues[c]);
        // A catalogue or "Data" of another shape stays in the copy, so the whole-asset read below
        // is the one to judge it.
        if (catalogue == rest.end() || !catalogue->is_object()) continue;
        auto data = catalogue->find("Data");
        if (data == catalogue->end() || !data->is_array()) continue;
        packs[c] = std::move(*data);
        // With the key gone, the read below cannot fail because of a single pack.
        catalogue->erase("Data");
    }
    auto config = std::make_unique<FrameworkGlobalConfig>();
    engine::ReadErrors errs;
    if (!engine::FromJson(rest, *config, &errs)) {
        for (const std::string& field : errs.paths) problems.push_back(field + ": wrong type; the asset is not used");
        return nullptr;
    }
    for (size_t c = 0; c < std::size(kCatalogues); ++c) {
        // Index 0 is "_IAPConfig" and index 1 "_IAPConfigVIP", so this choice depends on the order
        // of kCatalogues.
        IAP::IAPPackages& target = c == 0 ? config->_IAPConfig : config->_IAPConfigVIP;
        for (size_t i = 0; i < packs[c].size(); ++i) {
            IAP::PackageInfo pack;
            engine::ReadErrors packErrs;
            // The index is the pack's position in the asset, not in target.Data. If Data[1] is
            // dropped, the pack at Data[2] lands at target.Data[1] but would still be reported as
            // "_IAPConfig.Data[2]".
            const std::string at = std::string(kCatalogues[c]) + ".Data[" + std::to_string(i) + "]";
            if (!engine::FromJson(packs[c][i], pack, &packErrs, at)) {
                // Names the first bad field of the pack only; a pack gives at most one line.
                problems.push_back(packErrs.First() + ": wrong type; the pack is dropped");
                continue;
            }
            target.Data.push_back(std::move(pack));
        }
    }
    return config;
}

void FrameworkGlobalConfig::RegisterLoader() {
    engine::Resources::RegisterLoader("FrameworkGlobalConfig",
                                      [](const engine::Json& j, const std::string& path) -> std::unique_ptr<engine::Object> {
                                          std::vector<std::string> problems;
                                          auto config = Read(j, problems);
                                          // Logged whether or not a configuration came out,
                                          // because dropped packs leave a usable one behind.
                                          for (const std::string& p : problems)
                                              engine::Debug::LogError("FrameworkGlobalConfig: '" + path + "' " + p);
                                          return config;
                                      });
}

FrameworkGlobalConfig* FrameworkGlobalConfig::Load() {
    // Registered before the load, so that Resources knows how to build this type whoever asks
    // first.
    RegisterLoader();
    return engine::Resources::Load<FrameworkGlobalConfig>(kResourcePath);
}

std::vector<std::string> FrameworkGlobalConfig::Check() {
    const std::string file = std::string(kResourcePath);
    std::vector<std::string> out;
    std::string text;
    if (!engine::Files::ReadAllBytes((engine::Resources::Root() / (file + ".json")).string(), text, kMaxAssetBytes)) {
        out.push_back(file + ": is missing or unreadable; adverts and purchases stay off");
        return out;
    }
    const std::optional<engine::Json> j = engine::ParseJson(text);
    if (!j) {
        out.push_back(file + ": is not valid JSON (truncated or damaged); adverts and purchases stay off");
        return out;
    }
    std::vector<std::string> problems;
    const auto config = Read(*j, problems);
    for (const std::string& p : problems) out.push_back(file + "." + p);
    // Nothing is left to inspect, and the lines gathered so far already tell why.
    if (!config) return out;
    if (!config->_AdsConfig.Android) out.push_back(file + "._AdsConfig.Android: is missing; adverts stay off");
    // Also true when packs were listed but each was dropped; this line then follows theirs.
    if (config->_IAPConfig.Data.empty()) out.push_back(file + "._IAPConfig.Data: has no pack; purchases stay off");
    return out;
}

// The two catalogue keys must equal the names in kCatalogues, as Read looks both up in the same
// JSON. Members without an entry here keep their defaults.
const engine::FieldTable<FrameworkGlobalConfig>& FrameworkGlobalConfig::Fields() {
    static const engine::FieldTable<FrameworkGlobalConfig> t{
        engine::F("_IAPConfig", &FrameworkGlobalConfig::_IAPConfig),
        engine::F("_IAPConfigVIP", &FrameworkGlobalConfig::_IAPConfigVIP),
        engine::F("_AdsConfig", &FrameworkGlobalConfig::_AdsConfig),
        engine::F("_AdsConfigVIP", &FrameworkGlobalConfig::_AdsConfigVIP),
    };
    return t;
}

}  // namespace KivFramework
