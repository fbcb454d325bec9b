/*
 * Builds the table that ties each member name in the attribution data to the field holding it. One
 * table serves every caller and every object, because its rows hold pointers to members, not to a
 * particular instance.
 */
#include "services/KivAttributeData.h"

namespace KivFramework::Analytics {

const engine::FieldTable<KivAttributeData>& KivAttributeData::Fields() {
    using K = KivAttributeData;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable; C++ makes this first initialization thread-safe. The quoted names are lookup keys:
    // renaming a C++ field may leave its string alone, but changing the string changes which
    // member is read. A new field needs its own row here as well as its declaration in the class.
    static const engine::FieldTable<K> t{
        engine::F("RawData", &K::RawData),
        engine::F("adgroup_id", &K::adgroup_id),
        engine::F("af_adgroup_id", &K::af_adgroup_id),
        engine::F("adset", &K::adset),
        engine::F("af_adset", &K::af_adset),
        engine::F("adset_id", &K::adset_id),
        engine::F("af_adset_id", &K::af_adset_id),
        engine::F("af_siteid", &K::af_siteid),
        engine::F("af_status", &K::af_status),
        engine::F("af_sub1", &K::af_sub1),
        engine::F("af_sub2", &K::af_sub2),
        engine::F("af_sub3", &K::af_sub3),
        engine::F("af_sub4", &K::af_sub4),
        engine::F("af_sub5", &K::af_sub5),
        engine::F("agency", &K::agency),
        engine::F("c", &K::c),
        engine::F("campaign", &K::campaign),
        engine::F("campaign_id", &K::campaign_id),
        engine::F("af_c_id", &K::af_c_id),
        engine::F("click_time", &K::click_time),
        engine::F("http_referrer", &K::http_referrer),
        engine::F("install_time", &K::install_time),
        engine::F("is_first_launch", &K::is_first_launch),
        engine::F("media_source", &K::media_source),
        engine::F("retargeting_conversion_type", &K::retargeting_conversion_type),
        engine::F("ad", &K::ad),
        engine::F("af_ad", &K::af_ad),
        engine::F("af_ad_id", &K::af_ad_id),
        engine::F("af_ad_type", &K::af_ad_type),
        engine::F("af_channel", &K::af_channel),
        engine::F("channel", &K::channel),
        engine::F("af_click_lookback", &K::af_click_lookback),
        engine::F("af_cost_currency", &K::af_cost_currency),
        engine::F("cost_currency", &K::cost_currency)};
    return t;
}

}  // namespace KivFramework::Analytics
