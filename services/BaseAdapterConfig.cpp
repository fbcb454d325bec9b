/*
 * Ties the field names of the advert configuration to its members in one table, built on the first
 * call and then shared; a renamed string no longer matches existing files.
 */
#include "services/BaseAdapterConfig.h"

namespace KivFramework::Ads {

const engine::FieldTable<BaseAdapterConfig>& BaseAdapterConfig::Fields() {
    using engine::F;
    static const engine::FieldTable<BaseAdapterConfig> t{
        F("AdsErrorRetryInterval", &BaseAdapterConfig::AdsErrorRetryInterval),
        F("AdsDownloadTimeout", &BaseAdapterConfig::AdsDownloadTimeout),
        F("Android", &BaseAdapterConfig::Android),
        F("iOS", &BaseAdapterConfig::iOS),
        F("instanceGame", &BaseAdapterConfig::instanceGame),
    };
    return t;
}

}  // namespace KivFramework::Ads
