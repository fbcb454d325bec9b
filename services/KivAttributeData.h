/*
 * Holds one install's attribution values as plain fields and offers read-only properties over
 * them. The field table names the fields for reading; the properties are computed on each call, so
 * they follow later changes to the fields. Where two members can carry the same fact, Or picks
 * between them.
 */
#pragma once
// The attribution SDK's conversion data of this install, read from the SDK's JSON text (member
// names are the field names). The properties prefer the first of two alternative members and fall
// back to the second when the first is empty.
#include "engine/core/Json.h"

#include <string>

namespace KivFramework::Analytics {

// Text fields start empty, and an empty one counts as absent when a property chooses. The string
// properties return references into this object, so they must not outlive it, and a later write to
// the field shows through them.
class KivAttributeData {
public:
    std::string RawData;
    std::string adgroup_id;
    std::string af_adgroup_id;
    std::string adset;
    std::string af_adset;
    std::string adset_id;
    std::string af_adset_id;
    std::string af_siteid;
    std::string af_status;
    std::string af_sub1;
    std::string af_sub2;
    std::string af_sub3;
    std::string af_sub4;
    std::string af_sub5;
    std::string agency;
    std::string c;
    std::string campaign;
    std::string campaign_id;
    std::string af_c_id;
    std::string click_time;
    std::string http_referrer;
    std::string install_time;
    // Needs an explicit default, since a bool has no empty state: without data it reads as not the
    // first launch.
    bool is_first_launch = false;
    std::string media_source;
    std::string retargeting_conversion_type;
    std::string ad;
    std::string af_ad;
    std::string af_ad_id;
    std::string af_ad_type;
    std::string af_channel;
    std::string channel;
    std::string af_click_lookback;
    std::string af_cost_currency;
    std::string cost_currency;

    // Here the plain name wins over the af_ one, as it does for the ad set and its id.
    const std::string& AdGroupID() const { return Or(adgroup_id, af_adgroup_id); }
    const std::string& Adset() const { return Or(adset, af_adset); }
    const std::string& AdsetID() const { return Or(adset_id, af_adset_id); }
    const std::string& SiteID() const { return af_siteid; }
    const std::string& Status() const { return af_status; }
    const std::string& SubParam1() const { return af_sub1; }
    const std::string& SubParam2() const { return af_sub2; }
    const std::string& SubParam3() const { return af_sub3; }
    const std::string& SubParam4() const { return af_sub4; }
    const std::string& SubParam5() const { return af_sub5; }
    const std::string& Agency() const { return agency; }
    // The short member wins: with c empty and campaign "spring" this gives "spring"; with both
    // filled, c is returned.
    const std::string& Campaign() const { return Or(c, campaign); }
    const std::string& CampaignID() const { return Or(campaign_id, af_c_id); }
    const std::string& ClickTime() const { return click_time; }
    const std::string& HttpReferrer() const { return http_referrer; }
    const std::string& InstallTime() const { return install_time; }
    bool IsFirstLaunch() const { return is_first_launch; }
    const std::string& MediaSource() const { return media_source; }
    const std::string& RetargetingConversionType() const { return retargeting_conversion_type; }
    // The order is reversed here: the af_ member comes first, as for the channel and cost
    // currency.
    const std::string& Ad() const { return Or(af_ad, ad); }
    const std::string& AdId() const { return af_ad_id; }
    const std::string& AdType() const { return af_ad_type; }
    const std::string& Channel() const { return Or(af_channel, channel); }
    const std::string& ClickLookback() const { return af_click_lookback; }
    const std::string& CostCurrency() const { return Or(af_cost_currency, cost_currency); }

    static const engine::FieldTable<KivAttributeData>& Fields();

private:
    // Returns one of its arguments by reference, so pass fields, not temporaries, which would be
    // gone after the call. When both are empty the result is the empty second one.
    static const std::string& Or(const std::string& first, const std::string& second) {
        return first.empty() ? second : first;
    }
};

}  // namespace KivFramework::Analytics
