// The framework's standard events: purchases, adverts with the rewarded cache, error message parts,
// ad revenue, menu time and the analytics SDK's standard events, each with its exact name and
// parameters, and the preference values they keep.
#include "tests/services/TrackingTestKit.h"

#include "services/FirebaseInstance.h"

#include <functional>

using engine::PlayerPrefs;
using fctest::AnalyticsEvents;
using fctest::AttributionEvents;
using fctest::Delivered;
using KivFramework::Ads::AdsType;
using KivFramework::Analytics::IAPPackageFacts;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::ParameterMapPtr;
using KivFramework::Analytics::TrackingManager;
using Params = std::map<std::string, std::string>;

namespace {

// The advert methods take shared pointers, so this lets the table write their parameters as plain
// braces.
ParameterMapPtr Args(ParameterMap m) { return std::make_shared<ParameterMap>(std::move(m)); }

class FrameworkEventsTest : public fctest::TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        // Stored before Create so that the hub finds it when it starts.
        PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
        Create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a hub
        // that is not ready.
        ASSERT_TRUE(Ready());
    }
    // What one operation sent to each SDK.
    struct Sent {
        std::vector<Delivered> analytics;
        std::vector<Delivered> attribution;
    };
    // Notes both list lengths, runs the operation and returns what was appended. With 5 events
    // before and 7 after, the result is the last two. No frame runs in between, so only events
    // delivered during the call itself are seen.
    Sent Run(const std::function<void(TrackingManager&)>& op) {
        const size_t a = AnalyticsEvents().size(), b = AttributionEvents().size();
        op(*hub);
        // Each list is held in a local so that the begin and end iterators below belong to the
        // same container.
        auto all = AnalyticsEvents();
        auto limited = AttributionEvents();
        return {{all.begin() + static_cast<long>(a), all.end()}, {limited.begin() + static_cast<long>(b), limited.end()}};
    }
};

}  // namespace

TEST_F(FrameworkEventsTest, EveryOperationSendsItsEventsWithTheirParameters) {
    // These stored values come back in the table: level 4 and mode BOSS in ad_revenue_sdk, and
    // maximum level 9 in the earn event. The revenue rows also show that an empty currency becomes
    // USD in ad_revenue_sdk but is left out of the ADVALUE event.
    PlayerPrefs::SetInt(TrackingManager::kCurrentLevelKey, 4);
    PlayerPrefs::SetString(TrackingManager::kCurrentModeKey, "BOSS");
    PlayerPrefs::SetInt(TrackingManager::kMaxLevelKey, 9);
    struct Case {
        const char* what;
        std::function<void(TrackingManager&)> op;
        std::vector<Delivered> analytics;
        std::vector<Delivered> attribution;
    };
    // The rows run in order against one hub, and its memory of the last rewarded advert carries
    // over from row to row. The interstitial click "without a rewarded cache" and the reward skip
    // "without a rewarded request" need that memory to be empty when they are reached, so adding
    // or moving a rewarded row above them can change what they send.
    const std::vector<Case> cases = {
        {"banner request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::Banner, Args({{"location", "hub"}})); },
         {{"ADS_BANNER_REQUEST", {{"location", "hub"}}}}, {}},
        {"interstitial request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::Interstitial, nullptr); },
         {{"ADS_INTERSTITIAL_REQUEST", {}}}, {}},
        {"rewarded request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::RewardedVideo, Args({{"location", "win"}})); },
         {{"ADS_REWARD_REQUEST", {{"location", "win"}}}}, {}},
        {"interstitial-rewarded request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::InterstitialRewardedVideo, nullptr); },
         {{"ADS_REWARD_INTERSTITIAL_REQUEST", {}}}, {}},
        {"offerwall request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::OfferWall, nullptr); },
         {{"ADS_OFFERWALL_REQUEST", {}}}, {}},
        {"app-open request", [](TrackingManager& t) { t.TrackAdsReady(AdsType::AppOpen, nullptr); },
         {{"ADS_APPOPEN_REQUEST", {}}}, {}},
        {"banner impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::Banner, nullptr); },
         {{"ADS_BANNER_IMPRESSION", {}}}, {}},
        {"interstitial impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::Interstitial, Args({{"location", "pause"}})); },
         {{"ADS_INTERSTITIAL_IMPRESSION", {{"location", "pause"}}}}, {{"af_ad_view_interstitial", {}}}},
        {"rewarded impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::RewardedVideo, Args({{"location", "win"}})); },
         {{"ADS_REWARD_IMPRESSION", {{"location", "win"}}}}, {{"af_ad_view_rewarded", {}}}},
        {"interstitial-rewarded impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::InterstitialRewardedVideo, nullptr); },
         {{"ADS_REWARD_INTERSTITIAL_IMPRESSION", {}}}, {{"af_ad_view_rewarded", {}}}},
        {"offerwall impression", [](TrackingManager& t) { t.TrackAdsView(AdsType::OfferWall, nullptr); },
         {{"ADS_OFFERWALL_IMPRESSION", {}}}, {}},
        {"app-open impression: the formatted name and no attribution view",
         [](TrackingManager& t) { t.TrackAdsView(AdsType::AppOpen, nullptr); }, {{"ADS_APPOPEN_IMPRESSION", {}}}, {}},
        {"banner click", [](TrackingManager& t) { t.TrackAdsClick(AdsType::Banner); },
         {{"ADS_BANNER_CLICK", {}}}, {{"af_ad_click", {{"af_adrev_ad_type", "Banner"}}}}},
        {"interstitial click without a rewarded cache", [](TrackingManager& t) { t.TrackAdsClick(AdsType::Interstitial); },
         {{"ADS_INTERSTITIAL_CLICK", {}}}, {{"af_ad_click", {{"af_adrev_ad_type", "Interstitial"}}}}},
        {"interstitial click with a rewarded cache",
         [](TrackingManager& t) {
             // The request leaves location x in the cache, which changes both the name and the
             // parameters of the interstitial click in analytics. The attribution SDK still gets
             // the plain type, Interstitial.
             t.TrackAdsReady(AdsType::RewardedVideo, Args({{"location", "x"}}));
             t.TrackAdsClick(AdsType::Interstitial);
         },
         {{"ADS_REWARD_REQUEST", {{"location", "x"}}}, {"ADS_REWARD_INTERSTITIAL_CLICK", {{"location", "x"}}}},
         {{"af_ad_click", {{"af_adrev_ad_type", "Interstitial"}}}}},
        {"rewarded click carries the rewarded impression's parameters",
         [](TrackingManager& t) {
             // The row before made its request with location x, so "shop" on the click can only
             // come from this impression.
             t.TrackAdsView(AdsType::RewardedVideo, Args({{"location", "shop"}}));
             t.TrackAdsClick(AdsType::RewardedVideo);
         },
         {{"ADS_REWARD_IMPRESSION", {{"location", "shop"}}}, {"ADS_REWARD_CLICK", {{"location", "shop"}}}},
         {{"af_ad_view_rewarded", {}}, {"af_ad_click", {{"af_adrev_ad_type", "RewardedVideo"}}}}},
        {"rewarded click after an interstitial impression carries nothing",
         [](TrackingManager& t) {
             t.TrackAdsReady(AdsType::RewardedVideo, Args({{"location", "x"}}));
             // The interstitial impression drops the cached location x, so the rewarded click that
             // follows goes out without parameters.
             t.TrackAdsView(AdsType::Interstitial, nullptr);
             t.TrackAdsClick(AdsType::RewardedVideo);
         },
         {{"ADS_REWARD_REQUEST", {{"location", "x"}}}, {"ADS_INTERSTITIAL_IMPRESSION", {}}, {"ADS_REWARD_CLICK", {}}},
         {{"af_ad_view_interstitial", {}}, {"af_ad_click", {{"af_adrev_ad_type", "RewardedVideo"}}}}},
        {"interstitial-rewarded click", [](TrackingManager& t) { t.TrackAdsClick(AdsType::InterstitialRewardedVideo); },
         {{"ADS_REWARD_INTERSTITIAL_CLICK", {}}}, {{"af_ad_click", {{"af_adrev_ad_type", "InterstitialRewardedVideo"}}}}},
        {"offerwall click", [](TrackingManager& t) { t.TrackAdsClick(AdsType::OfferWall); },
         {{"ADS_OFFERWALL_CLICK", {}}}, {{"af_ad_click", {{"af_adrev_ad_type", "OfferWall"}}}}},
        {"load failures", [](TrackingManager& t) {
             t.TrackAdsDownloadFail(AdsType::Banner, "NoFill", "none");
             // Empty texts are replaced by "unknown", so both parameters are present in the event.
             t.TrackAdsDownloadFail(AdsType::Interstitial, "", "");
             t.TrackAdsDownloadFail(AdsType::RewardedVideo, "7", "m");
             t.TrackAdsDownloadFail(AdsType::InterstitialRewardedVideo, "7", "m");
             t.TrackAdsDownloadFail(AdsType::OfferWall, "7", "m");
             t.TrackAdsDownloadFail(AdsType::AppOpen, "7", "m");
         },
         {{"ADS_BANNER_LOADFAIL", {{"error", "NoFill"}, {"message", "none"}}},
          {"ADS_INTERSTITIAL_LOADFAIL", {{"error", "unknown"}, {"message", "unknown"}}},
          {"ADS_REWARD_LOADFAIL", {{"error", "7"}, {"message", "m"}}},
          {"ADS_REWARD_INTERSTITIAL_LOADFAIL", {{"error", "7"}, {"message", "m"}}},
          {"ADS_OFFERWALL_LOADFAIL", {{"error", "7"}, {"message", "m"}}},
          {"ADS_APPOPEN_LOADFAIL", {{"error", "7"}, {"message", "m"}}}},
         {}},
        {"show failures", [](TrackingManager& t) {
             t.TrackAdsShowFail(AdsType::Banner, "1", "a");
             t.TrackAdsShowFail(AdsType::Interstitial, "1", "a");
             t.TrackAdsShowFail(AdsType::RewardedVideo, "1", "a");
             t.TrackAdsShowFail(AdsType::InterstitialRewardedVideo, "1", "a");
             t.TrackAdsShowFail(AdsType::OfferWall, "1", "a");
             // Only the error is empty here, which shows that each field falls back by itself: the
             // error becomes "unknown" and the message stays "a".
             t.TrackAdsShowFail(AdsType::AppOpen, "", "a");
         },
         {{"ADS_BANNER_SHOWFAIL", {{"error", "1"}, {"message", "a"}}},
          {"ADS_INTERSTITIAL_SHOWFAIL", {{"error", "1"}, {"message", "a"}}},
          {"ADS_REWARD_SHOWFAIL", {{"error", "1"}, {"message", "a"}}},
          {"ADS_REWARD_INTERSTITIAL_SHOWFAIL", {{"error", "1"}, {"message", "a"}}},
          {"ADS_OFFERWALL_SHOWFAIL", {{"error", "1"}, {"message", "a"}}},
          {"ADS_APPOPEN_SHOWFAIL", {{"error", "unknown"}, {"message", "a"}}}},
         {}},
        {"reward skip without a rewarded request", [](TrackingManager& t) { t.TrackAdsRewardSkip(nullptr); },
         {{"ADS_REWARD_SKIP", {{"location", "unknown"}, {"type", "unknown"}}}}, {}},
        {"reward skip after a rewarded request copies its parameters",
         [](TrackingManager& t) {
             t.TrackAdsReady(AdsType::RewardedVideo, Args({{"location", "win"}, {"type", "cash"}}));
             // The cached location and type are added to the caller's own entry, so three
             // parameters go out, with the number 1 sent as text.
             t.TrackAdsRewardSkip(Args({{"extra", 1}}));
         },
         {{"ADS_REWARD_REQUEST", {{"location", "win"}, {"type", "cash"}}},
          {"ADS_REWARD_SKIP", {{"extra", "1"}, {"location", "win"}, {"type", "cash"}}}},
         {}},
        {"rewarded revenue", [](TrackingManager& t) { t.TrackAdsRevenue(AdsType::RewardedVideo, 0.25, "net", "EUR"); },
         {{"ADS_REWARDEDVIDEO_ADVALUE", {{"value", "0.25"}, {"network", "net"}, {"currency", "EUR"}}},
          {"ad_revenue_sdk",
           {{"ad_format", "rewardedvideo"}, {"value", "0.25"}, {"currency", "EUR"}, {"level", "4"}, {"level_mode", "BOSS"}}}},
         {}},
        {"banner revenue without network and currency",
         [](TrackingManager& t) { t.TrackAdsRevenue(AdsType::Banner, 0.001, "", ""); },
         {{"ADS_BANNER_ADVALUE", {{"value", "0.001"}}},
          {"ad_revenue_sdk",
           {{"ad_format", "banner"}, {"value", "0.001"}, {"currency", "USD"}, {"level", "4"}, {"level_mode", "BOSS"}}}},
         {}},
        {"menu time", [](TrackingManager& t) {
             // The extra map names "time" too, and its 9 replaces the measured 1.5; "from" is
             // simply added.
             ParameterMap extra{{"from", "hub"}, {"time", 9}};
             t.TrackMenuActiveTime("Menu/Shop", 1.5f, &extra);
         },
         {{"MENU", {{"name", "Menu/Shop"}, {"time", "9"}, {"from", "hub"}}}}, {}},
        {"purchase click", [](TrackingManager& t) { t.TrackIAPClick("pack.one", "shop"); },
         {{"IAP_CLICKED", {{"pack", "pack.one"}, {"screen", "shop"}}}}, {}},
        {"tutorial begin and complete", [](TrackingManager& t) {
             ParameterMap extra{{"k", "v"}};
             t.FirebaseTutorialBegin(&extra);
             t.FirebaseTutorialComplete();
         },
         {{"tutorial_begin", {{"k", "v"}}}, {"tutorial_complete", {}}}, {}},
        {"level up and post score", [](TrackingManager& t) {
             t.FirebaseLevelUp("hero", 3);
             t.FirebasePostScore("hero", 3, 900);
         },
         {{"level_up", {{"character", "hero"}, {"level", "3"}}},
          {"post_score", {{"character", "hero"}, {"level", "3"}, {"score", "900"}}}},
         {}},
        {"earn and spend take the stored maximum level unless given", [](TrackingManager& t) {
             // Without extra entries the stored maximum, 9, is sent. The spend call below passes
             // its own max_level, so 2 goes out instead.
             t.FirebaseEarnVirtualCurrency("cash", 10, "win");
             ParameterMap extra{{"max_level", 2}};
             t.FirebaseSpendVirtualCurrency("cash", 5, "boost", &extra);
         },
         {{"earn_virtual_currency", {{"virtual_currency_name", "cash"}, {"value", "10"}, {"reason", "win"}, {"max_level", "9"}}},
          {"spend_virtual_currency", {{"virtual_currency_name", "cash"}, {"value", "5"}, {"item_name", "boost"}, {"max_level", "2"}}}},
         {}},
        {"select content", [](TrackingManager& t) { t.FirebaseSelectContent("skin", "s1"); },
         {{"select_content", {{"content_type", "skin"}, {"item_id", "s1"}}}}, {}},
        {"level start and end; extra entries win", [](TrackingManager& t) {
             // The extra mode replaces STORY in the event. A level start also stores the level and
             // mode, so this row has to stay below the revenue rows, which expect 4 and BOSS.
             ParameterMap extra{{"level_mode", "OVERRIDE"}};
             t.FirebaseLevelStart(2, "STORY", &extra);
             t.FirebaseLevelEnd(2, "STORY", false);
         },
         {{"level_start", {{"level", "2"}, {"level_mode", "OVERRIDE"}}},
          {"level_end", {{"level", "2"}, {"level_mode", "STORY"}, {"success", "False"}}}},
         {}},
    };
    for (const auto& c : cases) {
        // Puts the row's description into failure messages; the checks below are not fatal, so the
        // remaining rows still run.
        SCOPED_TRACE(c.what);
        const Sent sent = Run(c.op);
        // Whole lists are compared, so an extra event, a wrong order or an unexpected parameter
        // fails as well as a missing event.
        EXPECT_EQ(sent.analytics, c.analytics);
        EXPECT_EQ(sent.attribution, c.attribution);
    }
}

TEST_F(FrameworkEventsTest, ErrorMessagesAreSentInPartsOf95Characters) {
    auto messageParams = [this](const std::string& message) {
        const Sent sent = Run([&](TrackingManager& t) { t.TrackAdsDownloadFail(AdsType::Banner, "e", message); });
        // If no event was sent, at(0) throws and fails the test instead of reading past the end.
        // The error entry is then removed so that only the message parts remain to compare.
        Params p = sent.analytics.at(0).params;
        p.erase("error");
        return p;
    };
    std::string text;
    // The letters repeat every 26 characters and 95 is not a multiple of 26, so a part cut at the
    // wrong offset would not match by chance.
    for (int i = 0; i < 1500; ++i) text += static_cast<char>('a' + i % 26);
    EXPECT_EQ(messageParams(text.substr(0, 95)), (Params{{"message", text.substr(0, 95)}}));
    // Beyond the first part, only full parts are sent: 96 characters lose the last one, 189 = 95 +
    // 94 lose 94, and 190 = 2 * 95 give two parts. A message shorter than 95 still goes out whole,
    // as the load failure rows show.
    EXPECT_EQ(messageParams(text.substr(0, 96)), (Params{{"message", text.substr(0, 95)}}));
    EXPECT_EQ(messageParams(text.substr(0, 189)), (Params{{"message", text.substr(0, 95)}}));
    EXPECT_EQ(messageParams(text.substr(0, 190)), (Params{{"message", text.substr(0, 95)}, {"message2", text.substr(95, 95)}}));
    const Params parts = messageParams(text);
    // 1500 / 95 gives 15 full parts, which cover 1425 characters.
    ASSERT_EQ(parts.size(), 15u);
    EXPECT_EQ(parts.at("message"), text.substr(0, 95));
    // The first part has no number, so part n starts at (n - 1) * 95; part 15 starts at 1330.
    EXPECT_EQ(parts.at("message15"), text.substr(14 * 95, 95));
    EXPECT_EQ(parts.count("message16"), 0u);  // the last 75 characters are not sent
    // Parts are counted in characters, so none ends inside a character.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    const Params wide = messageParams(accents);
    // Each accented letter takes two bytes in UTF-8 and substr counts bytes, so 95 characters are
    // 190 bytes. The other five characters do not fill a part and are dropped.
    EXPECT_EQ(wide.at("message"), accents.substr(0, 190));
}

TEST_F(FrameworkEventsTest, APurchaseIsReportedWithTheTotalsItKeeps) {
    // No package lookup is set yet, so the id cannot be resolved and neither SDK hears of the
    // purchase. It is not counted either: the total at the end is 3, for the three later
    // purchases.
    const Sent unknown = Run([](TrackingManager& t) { t.TrackIAPPurchase("nope", "shop"); });
    EXPECT_TRUE(unknown.analytics.empty());
    EXPECT_TRUE(unknown.attribution.empty());

    TrackingManager::Packages.current = [](const std::string& id) -> std::optional<IAPPackageFacts> {
        if (id != "pack.gold") return std::nullopt;
        return IAPPackageFacts{2.5, "USD", "com.game.gold", "Consumable"};
    };
    // The assignment copies the function, so replacing current further down leaves fallback
    // answering 2.5.
    TrackingManager::Packages.fallback = TrackingManager::Packages.current;
    PlayerPrefs::SetInt(TrackingManager::kCurrentLevelKey, 3);
    // No mode has been stored in this test, so level_mode is sent as "unknown", while the level
    // comes from the preference set just above.
    const Sent first = Run([](TrackingManager& t) { t.TrackIAPPurchase("pack.gold", "shop"); });
    EXPECT_EQ(first.analytics, (std::vector<Delivered>{{"iap_sdk",
                                                        {{"value", "2.5"},
                                                         {"currency", "USD"},
                                                         {"pack", "com.game.gold"},
                                                         {"screen", "shop"},
                                                         {"total_iap", "2.5"},
                                                         {"level", "3"},
                                                         {"level_mode", "unknown"}}}}));
    // The attribution revenue is about 0.69 of the price, while af_price keeps the full 2.5. It is
    // compared as text with all its digits, so a change in the order or type of the arithmetic can
    // alter the last ones.
    EXPECT_EQ(first.attribution, (std::vector<Delivered>{{"af_purchase",
                                                          {{"af_revenue", "1.7249999999999999"},
                                                           {"af_currency", "USD"},
                                                           {"af_content_type", "Consumable"},
                                                           {"af_content_id", "com.game.gold"},
                                                           {"af_price", "2.5"},
                                                           {"af_quantity", "1"}}}}));
    // Halves to the even neighbour: 2.5 -> 2, then 2.5 + 1 = 3.5 -> 4.
    EXPECT_EQ(engine::sdk::AnalyticsSdk::UserProperties().at("totalPaid"), "2");
    EXPECT_EQ(engine::sdk::AnalyticsSdk::UserProperties().at("userType"), "Paid");
    TrackingManager::Packages.current = [](const std::string&) -> std::optional<IAPPackageFacts> {
        return IAPPackageFacts{1.0, "USD", "com.game.small", "NonConsumable"};
    };
    // The current lookup now says 1.0 but the total grows by 2.5, from 2.5 to 5, so the running
    // total takes its price from fallback.
    Run([](TrackingManager& t) { t.TrackIAPPurchase("pack.gold", "shop"); });
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(TrackingManager::kTotalIapKey), 5.f);  // the default pack's price
    // Starting from 1 brings the next total to 3.5. Together the two halves pin the rule down:
    // rounding up would turn 2.5 into 3, and cutting off would turn 3.5 into 3.
    PlayerPrefs::SetFloat(TrackingManager::kTotalIapKey, 1.f);
    Run([](TrackingManager& t) { t.TrackIAPPurchase("pack.gold", "shop"); });
    EXPECT_EQ(engine::sdk::AnalyticsSdk::UserProperties().at("totalPaid"), "4");
    // Resetting the stored total does not touch the purchase count, which is kept under its own
    // key.
    EXPECT_EQ(engine::sdk::AnalyticsSdk::UserProperties().at("totalPurchase"), "3");
    EXPECT_EQ(PlayerPrefs::GetInt(TrackingManager::kPurchaseTimeKey), 3);
    // Packages is static and outlives the test, so the lookups are cleared to keep them from later
    // tests.
    TrackingManager::Packages = {};
}

TEST_F(FrameworkEventsTest, LevelStartsKeepTheCurrentAndHighestLevel) {
    hub->FirebaseLevelStart(7, "STORY");
    hub->FirebaseLevelStart(3, "TOURNAMENT");
    // The lower second level replaces the current one but leaves the maximum alone: 7 and then 3
    // give a maximum of 7 and a current level of 3.
    EXPECT_EQ(PlayerPrefs::GetInt(TrackingManager::kMaxLevelKey), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(TrackingManager::kCurrentLevelKey), 3);
    EXPECT_EQ(PlayerPrefs::GetString(TrackingManager::kCurrentModeKey), "TOURNAMENT");
    EXPECT_FALSE(hub->HasRequestATT());
    // Two level starts left the request flag clear; the level end sets it. The flag turns true
    // while CanRequestATTracking is false and the state is 0, so it implies neither of those two.
    hub->FirebaseLevelEnd(3, "TOURNAMENT", true);
    EXPECT_TRUE(hub->HasRequestATT());
    EXPECT_FALSE(hub->CanRequestATTracking());
    EXPECT_EQ(hub->GetATState(), 0);
}
