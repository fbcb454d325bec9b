// The framework's configuration asset and the attribution SDK's conversion data record.
#include "engine/core/Json.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/KivAttributeData.h"

#include <gtest/gtest.h>

using KivFramework::FrameworkGlobalConfig;
using KivFramework::Analytics::KivAttributeData;

TEST(FrameworkGlobalConfigTest, TheAppIdOfThePackageIsTheFirstMatch) {
    FrameworkGlobalConfig config;
    // "com.a" is listed twice on purpose: the lookup must stop at "111" and not reach "333". A
    // package that is not listed gives an empty string, not an error.
    config._iOSAppIds = {{"com.a", "111"}, {"com.b", "222"}, {"com.a", "333"}};
    EXPECT_EQ(config.GetiOSAppId("com.a"), "111");
    EXPECT_EQ(config.GetiOSAppId("com.b"), "222");
    EXPECT_EQ(config.GetiOSAppId("com.unknown"), "");
    EXPECT_EQ(config.iosATT.AppsflyerWaitTime, 180);
    EXPECT_EQ(KivFramework::iOSATTConfig::ATTUsageDescription().at("en"),
              "This only uses device info for more interesting and relevant ads");
    EXPECT_EQ(KivFramework::iOSATTConfig::ATTUsageDescription().size(), 8u);
    // The order counts: the query on this line comes before the check that it was asked.
    EXPECT_FALSE(KivFramework::iOSATTConfig::IsOSReady());
    EXPECT_TRUE(KivFramework::iOSATTConfig::WasAskedIsOSReady());
}

TEST(KivAttributeDataTest, PropertiesPreferTheFirstMemberAndFallBackWhenItIsEmpty) {
    KivAttributeData d;
    // Three cases are packed into this text. "c" is present but empty, so "campaign" supplies the
    // name. "adset" and "af_adset" are both filled, so the first wins. "unknown" matches no field,
    // and the read must still succeed.
    ASSERT_TRUE(engine::FromJsonText(
        R"({"c":"","campaign":"spring","adset":"a1","af_adset":"a2","af_c_id":"77","ad":"x","af_ad":"",)"
        R"("channel":"ch","af_cost_currency":"EUR","cost_currency":"USD","is_first_launch":true,"unknown":1})",
        d));
    EXPECT_EQ(d.Campaign(), "spring");
    EXPECT_EQ(d.Adset(), "a1");
    EXPECT_EQ(d.CampaignID(), "77");
    EXPECT_EQ(d.Ad(), "x");
    EXPECT_EQ(d.Channel(), "ch");
    EXPECT_EQ(d.CostCurrency(), "EUR");
    EXPECT_TRUE(d.IsFirstLaunch());
    EXPECT_EQ(d.AdGroupID(), "");
    // The text above has 12 members but 34 are written back, so fields that were never set are
    // written too.
    EXPECT_EQ(engine::ToJson(d).size(), 34u);
}

TEST(FrameworkGlobalConfigTest, APackThatDoesNotReadIsDroppedAloneAndAnyOtherBadFieldFailsTheAsset) {
    // The price of pack "b" is text where a number belongs, while pack "c" has no price at all. A
    // missing member is accepted; a member of the wrong type is not.
    const auto j = engine::ParseJson(R"({"$class":"FrameworkGlobalConfig",
        "_IAPConfig":{"Data":[{"PackageName":"a","Price":1.99},{"PackageName":"b","Price":"free"},{"PackageName":"c"}]},
        "_AdsConfig":{"AdsDownloadTimeout":60,"Android":{"InterstitialId":"unit"}}})");
    ASSERT_TRUE(j);
    std::vector<std::string> problems;
    const auto config = FrameworkGlobalConfig::Read(*j, problems);
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->IAPConfig().Data.size(), 2u);
    EXPECT_EQ(config->IAPConfig().Data[0].PackageName, "a");
    // Dropping "b" closes the gap, so "c" moves from index 2 to index 1. The problem text below
    // still uses the index in the source, Data[1].
    EXPECT_EQ(config->IAPConfig().Data[1].PackageName, "c");
    ASSERT_TRUE(config->AdsConfig().Android);
    EXPECT_EQ(config->AdsConfig().Android->InterstitialId, "unit");
    EXPECT_EQ(problems, std::vector<std::string>{"_IAPConfig.Data[1].Price: wrong type; the pack is dropped"});

    // The copy still holds the pack with the text price, yet the list expected below names the
    // advert field alone.
    auto bad = *j;
    bad["_AdsConfig"]["Android"] = "none";
    // Emptied so that the comparison below covers the second read alone.
    problems.clear();
    EXPECT_EQ(FrameworkGlobalConfig::Read(bad, problems), nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{"_AdsConfig.Android: wrong type; the asset is not used"});
}

TEST(FrameworkGlobalConfigTest, TheFourConfigurationsAreSetByTheConstructor) {
    KivFramework::IAP::IAPPackages iap, vip;
    // Sizes 1 and 2 and time-outs 60 and 90 differ so that swapped constructor arguments would be
    // noticed.
    iap.Data.resize(1);
    vip.Data.resize(2);
    KivFramework::Ads::BaseAdapterConfig ads, adsVip;
    ads.AdsDownloadTimeout = 60;
    adsVip.AdsDownloadTimeout = 90;
    const FrameworkGlobalConfig config(iap, vip, ads, adsVip);
    EXPECT_EQ(config.IAPConfig().Data.size(), 1u);
    EXPECT_EQ(config._IAPConfigVIP.Data.size(), 2u);
    EXPECT_EQ(config.AdsConfig().AdsDownloadTimeout, 60.f);
    EXPECT_EQ(config._AdsConfigVIP.AdsDownloadTimeout, 90.f);
}
