// The advert, purchase and promotion services reach the real tracking hub: the hub wires their
// hooks when it starts, every outcome of the simulated mediation network arrives under its event
// name, the adapter takes the hub's attribution id, and promotions reach the attribution SDK.
#include "tests/services/AdsFixture.h"

#include "engine/core/Settings.h"
#include "engine/os/Platform.h"
#include "engine/sdk/AttributionSdk.h"
#include "foundation/MainThreadDispatcher.h"
#include "services/GameIAP.h"
#include "services/IAPBaseWrapper.h"
#include "services/IAPTrackingHooks.h"
#include "services/KivPromoPlayer.h"

#include <functional>

using namespace adstest;
using engine::sdk::MediationShowStep;
using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::TrackingManager;
using KivFramework::IAP::eProductType;
using KivFramework::IAP::IAPBaseWrapper;
using KivFramework::IAP::PackageInfo;

namespace {

// The real hub, recording every event handed to it before passing it on.
struct WiredHub : TrackingManager {
    ENGINE_COMPONENT(WiredHub)
public:
    std::vector<Tracked>* out = nullptr;
    using TrackingManager::TrackEvent;
    // Copies the parameters as text before the base class handles the event, so the record shows
    // what the caller sent even if the base changes the map. The typed values stay empty here,
    // unlike in the fixture's recorder.
    void TrackEvent(const std::string& name, ParameterMap& params) override {
        Tracked t{name, {}, {}};
        for (const auto& [key, value] : params) t.params[key] = value.Text();
        if (out) out->push_back(t);
        TrackingManager::TrackEvent(name, params);
    }
};

// A store that reports each purchase as bought.
class ApprovingStore : public IAPBaseWrapper {
    ENGINE_COMPONENT(ApprovingStore)
public:
    // Reports success inside the call itself, so no store delay has to be scripted.
    void PurchaseItem(const std::string& productId) override { PurchaseSucceeded(productId); }
};

// Exists to reach mBillingSystem, which the test replaces with the approving store.
class StoreGameIAP : public GameIAP {
    ENGINE_COMPONENT(StoreGameIAP)
public:
    void UseApprovingStore() { mBillingSystem = gameObject()->AddComponent<ApprovingStore>(); }
};

class AdsTrackingWiringTest : public AdsTest {
protected:
    static constexpr const char* kAttributionKey = "Wk3yForTests00000000b";

    // The base set-up installs its own recording hooks and hub, which would hide whether the real
    // hub wires anything. Both are removed first; then the dispatcher and the attribution key are
    // put in place before the hub starts, so that it finds them.
    void SetUp() override {
        AdsTest::SetUp();
        // Only the real hub's own wiring may carry the reports.
        engine::Engine::DestroyNow(tracking->gameObject());
        tracking = nullptr;
        KivFramework::Ads::AdsTrackingHooks::Clear();
        engine::GameObject::Create("Dispatcher")->AddComponent<KivFramework::MainThreadDispatcher>();
        engine::Settings::Set("attribution_key", kAttributionKey);
        StartHub();
    }
    // Undoes what outlives a test: the purchase hooks and the key are cleared here, the advert
    // hooks by the base class.
    void TearDown() override {
        KivFramework::IAP::IAPTrackingHooks::Clear();
        engine::Settings::Set("attribution_key", "");
        AdsTest::TearDown();
    }
    // Overwrites the hub pointer without destroying the earlier hub, so a test that wants two must
    // keep the first pointer itself. The frame stepped at the end lets the new hub start and wire
    // its hooks. Every hub started here records into the same events list.
    void StartHub() {
        hub = engine::GameObject::Create("Hub")->AddComponent<WiredHub>();
        hub->out = &events;
        Step();
    }
    // Destroys the hub at once, so its hooks can be checked on the next line. The pointer is null
    // afterwards until StartHub is called again.
    void StopHub() {
        engine::Engine::DestroyNow(hub->gameObject());
        hub = nullptr;
    }
    // Gives the first event of that name, or null. The pointer leads into the events vector, so it
    // must not be kept across steps that may record more events, since growth moves the elements.
    const Tracked* Find(const std::string& name) const {
        for (const auto& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    // Builds the purchase service with one consumable package. Its name, goldpack1, and its
    // Android identifier, p.a.b.g, differ on purpose for the checks: purchases are asked for by
    // name and reported by identifier.
    GameIAP* MakeIAP() {
        PackageInfo p;
        p.PackageName = "goldpack1";
        p.PackageIdentifier.android = "p.a.b.g";
        p.Price = 0.99;
        p.Currency = "USD";
        p.Type = eProductType::Consumable;
        config->_IAPConfig.Data = {p};
        engine::GameObject* go = engine::GameObject::Create("IAP");
        // The object stays inactive while its fields are filled in, so code that runs on
        // activation already sees the configuration and the billing type. The approving store is
        // added after activation, so nothing done there can replace it.
        go->SetActive(false);
        auto* iap = go->AddComponent<StoreGameIAP>();
        iap->_Config = config.get();
        iap->BillingSystemType = KivFramework::IAP::eBillingSystem::Invalid;
        go->SetActive(true);
        iap->UseApprovingStore();
        Step();
        return iap;
    }
    WiredHub* hub = nullptr;
};

// One row of the outcome table. script sets up the network before the manager exists, because
// loading begins at its Init; act runs once the units have settled. Either may be empty.
struct Case {
    const char* what;
    std::function<void(AdsTrackingWiringTest&)> script;  // before the manager exists
    std::function<void(AdsTrackingWiringTest&, AdsManager&)> act;
    std::string event;
    std::map<std::string, std::string> params;  // a subset the event must carry
};

using K = MediationShowStep::Kind;

// Sets both halves for the interstitial unit: it loads after one frame, and its next show follows
// the given script.
void InterShow(engine::sdk::MediationShowScript script) {
    MediationSdk::ScriptLoad(kInter, MediationLoadScript::Loads(1));
    MediationSdk::ScriptShow(kInter, std::move(script));
}

}  // namespace

class AdsTrackingWiringCases : public AdsTrackingWiringTest, public ::testing::WithParamInterface<Case> {
public:
    // Shows one advert and waits up to 3 s for its completion. The callback writes to the local
    // done, so the completion has to arrive before this method returns. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void Show(AdsManager& m, bool rewarded, const std::string& location) {
        Completions done;
        if (rewarded) ASSERT_TRUE(m.ShowRewardVideo(done.Callback(), location, "coins"));
        else ASSERT_TRUE(m.ShowInterstitial(done.Callback(), location));
        ASSERT_TRUE(RunUntil([&] { return done.Count() == 1; }, 3.f));
    }
};

// Follows one outcome from the simulated network through the manager and the hooks to the hub.
// Nothing but the real hub's wiring carries it, so a hook left unset shows up as a missing event.
TEST_P(AdsTrackingWiringCases, TheAdvertOutcomeReachesTheHubUnderItsEventName) {
    const Case& c = GetParam();
    if (c.script) c.script(*this);
    AdsManager* m = Make<AdsManager>();
    SettleLoops();
    if (c.act) c.act(*this, *m);
    // The extra second lets events that follow the completion reach the hub before the search.
    StepSeconds(1.f);
    const Tracked* e = Find(c.event);
    ASSERT_NE(e, nullptr) << "no " << c.event;
    // Only the listed parameters are compared; an event may carry more without failing the row.
    for (const auto& [key, value] : c.params) {
        auto it = e->params.find(key);
        ASSERT_NE(it, e->params.end()) << "no " << key;
        EXPECT_EQ(it->second, value) << key;
    }
}

namespace {

// The cast holds because the table is used only with AdsTrackingWiringCases. Being a plain
// function, it can stand directly in the act column of several rows.
void ShowInter(AdsTrackingWiringTest& t, AdsManager& m) {
    static_cast<AdsTrackingWiringCases&>(t).Show(m, false, "Popup/WinPopup");
}

// The first column becomes part of the test's name, so it may hold only letters, digits and
// underscores. The loadfail row has no act: the failure already happens while the loops settle.
const Case kCases[] = {
    {"ready", [](AdsTrackingWiringTest&) { MediationSdk::ScriptLoad(kReward, MediationLoadScript::Loads(1)); },
     [](AdsTrackingWiringTest&, AdsManager& m) { m.IsRewardAvailable("Menu/Hub"); }, "ADS_REWARD_REQUEST",
     {{"location", "Menu/Hub"}}},
    {"view", [](AdsTrackingWiringTest&) { InterShow(engine::sdk::MediationShowScript::Completes()); }, ShowInter,
     "ADS_INTERSTITIAL_IMPRESSION", {{"location", "Popup/WinPopup"}}},
    {"click",
     [](AdsTrackingWiringTest&) {
         // Spelled out step by step because the click has to come between the display and the
         // close.
         InterShow(engine::sdk::MediationShowScript{{{K::Displayed, 1}, {K::Clicked, 1}, {K::Hidden, 2}}, {}, {}, 0.0});
     },
     ShowInter, "ADS_INTERSTITIAL_CLICK", {}},
    {"showfail", [](AdsTrackingWiringTest&) { InterShow(engine::sdk::MediationShowScript::DisplayFails()); }, ShowInter,
     "ADS_INTERSTITIAL_SHOWFAIL", {{"error", "Unspecified"}}},
    {"loadfail", [](AdsTrackingWiringTest&) { MediationSdk::ScriptLoad(kInter, MediationLoadScript::Fails(1)); },
     nullptr, "ADS_INTERSTITIAL_LOADFAIL", {}},
    {"rewardskip",
     [](AdsTrackingWiringTest&) {
         MediationSdk::ScriptLoad(kReward, MediationLoadScript::Loads(1));
         MediationSdk::ScriptShow(kReward, engine::sdk::MediationShowScript::ClosedWithoutReward());
     },
     [](AdsTrackingWiringTest& t, AdsManager& m) { static_cast<AdsTrackingWiringCases&>(t).Show(m, true, "Menu/Hub"); },
     "ADS_REWARD_SKIP", {{"location", "Menu/Hub"}}},
    {"revenue", [](AdsTrackingWiringTest&) { InterShow(engine::sdk::MediationShowScript::Completes()); }, ShowInter,
     "ADS_INTERSTITIAL_ADVALUE", {}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsTrackingWiringCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST_F(AdsTrackingWiringTest, APurchaseClickAndPurchaseReachTheHub) {
    GameIAP* iap = MakeIAP();
    Make<AdsManager>();
    // The last argument is the place the purchase was started from; it comes back as the click
    // event's screen parameter.
    iap->PurchaseItem("goldpack1", [](bool, const std::string&) {}, "Popup/ShopPopup");
    Steps(4);
    const Tracked* click = Find("IAP_CLICKED");
    ASSERT_NE(click, nullptr);
    // The events carry the Android identifier from the package, not the name the purchase was
    // requested with.
    EXPECT_EQ(click->params.at("pack"), "p.a.b.g");
    EXPECT_EQ(click->params.at("screen"), "Popup/ShopPopup");
    const Tracked* purchase = Find("iap_sdk");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->params.at("pack"), "p.a.b.g");
    EXPECT_EQ(purchase->params.at("currency"), "USD");
}

TEST_F(AdsTrackingWiringTest, TheHubLeavesTheHooksOnlyWhileItLives) {
    using KivFramework::Promo::KivPromoPlayer;
    // The hooks are empty until a hub fills them, so testing them as booleans shows whether one is
    // wired. The set covers adverts, purchases, packages and promotions, and the same six are
    // checked again after the last hub stops.
    EXPECT_TRUE(KivFramework::Ads::AdsTrackingHooks::TrackAdsView);
    EXPECT_TRUE(KivFramework::Ads::AdsTrackingHooks::AttributionId);
    EXPECT_TRUE(KivFramework::IAP::IAPTrackingHooks::TrackIAPClick);
    EXPECT_TRUE(TrackingManager::Packages.current);
    EXPECT_TRUE(KivPromoPlayer::RecordCrossPromoteImpression);
    EXPECT_TRUE(KivPromoPlayer::AttributeAndOpenStore);

    // A second hub takes the hooks over; the first one going away leaves them with the second.
    WiredHub* first = hub;
    StartHub();
    // Destroying the older hub must not clear hooks that now belong to the newer one. If its
    // clean-up ignored ownership, reports would stop although a hub is still alive.
    engine::Engine::DestroyNow(first->gameObject());
    EXPECT_TRUE(KivFramework::Ads::AdsTrackingHooks::TrackAdsView);

    StopHub();
    EXPECT_FALSE(KivFramework::Ads::AdsTrackingHooks::TrackAdsView);
    EXPECT_FALSE(KivFramework::Ads::AdsTrackingHooks::AttributionId);
    EXPECT_FALSE(KivFramework::IAP::IAPTrackingHooks::TrackIAPClick);
    EXPECT_FALSE(TrackingManager::Packages.current);
    EXPECT_FALSE(KivPromoPlayer::RecordCrossPromoteImpression);
    EXPECT_FALSE(KivPromoPlayer::AttributeAndOpenStore);
}

namespace {

struct UserIdCase {
    const char* what;
    bool key;       // the attribution key is configured
    bool adsFirst;  // the adverts start before any hub exists
    bool expectId;  // the mediation SDK ends up with the hub's attribution id
};

const UserIdCase kUserIdCases[] = {
    {"HubWithAnIdFirst", true, false, true},
    {"AdvertsFirstTheHubLater", true, true, true},
    {"HubWithoutAnId", false, false, false},
};

}  // namespace

class AdsTrackingUserIdCases : public AdsTrackingWiringTest, public ::testing::WithParamInterface<UserIdCase> {};

// The adapter waits for an initialised hub and passes its attribution id to the network, however
// late the hub comes; a hub without an id sets none.
TEST_P(AdsTrackingUserIdCases, TheAdapterPassesTheHubsAttributionIdToTheNetwork) {
    const UserIdCase& c = GetParam();
    // The set-up has already started a hub with the key, so it is stopped and the key set anew
    // before this case's own hub starts.
    StopHub();
    engine::Settings::Set("attribution_key", c.key ? kAttributionKey : "");
    if (!c.adsFirst) StartHub();
    Make<AdsManager>();
    Steps(3);
    if (c.adsFirst) {
        // The adverts are running but have no hub to ask, so the network has no id yet. The hub
        // then started must still get its id through.
        EXPECT_EQ(MediationSdk::UserId(), "");
        StartHub();
    }
    Steps(3);
    if (c.expectId) {
        // The expected id is read from the attribution SDK, and the emptiness check keeps two
        // missing ids from comparing as equal.
        const std::string id = engine::sdk::AttributionSdk::GetAttributionId();
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(MediationSdk::UserId(), id);
        EXPECT_EQ(hub->AppsflyerID(), id);
    } else {
        EXPECT_EQ(MediationSdk::UserId(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Hubs, AdsTrackingUserIdCases, ::testing::ValuesIn(kUserIdCases),
                         [](const ::testing::TestParamInfo<UserIdCase>& info) { return std::string(info.param.what); });

// A promotion shown records an impression with the attribution SDK; a click asks it for the store
// link, which the hub's attribution back-end opens a frame later. Web links record nothing.
TEST_F(AdsTrackingWiringTest, PromotionsReachTheAttributionSdkAndOpenTheStore) {
    using engine::sdk::AttributionSdk;
    using KivFramework::Promo::KivPromoPlayer;
    KivPromoPlayer::HandlePromoShown("game:com.other.app", "Menu/Hub");
    KivPromoPlayer::HandlePromoShown("link:https://example.org/", "Menu/Hub");
    // Two promotions were shown but only the game: one is recorded, under its bare app id and with
    // the location as campaign.
    ASSERT_EQ(AttributionSdk::Impressions().size(), 1u);
    EXPECT_EQ(AttributionSdk::Impressions()[0].appId, "com.other.app");
    EXPECT_EQ(AttributionSdk::Impressions()[0].campaign, "Menu/Hub");

    KivPromoPlayer::HandlePromoClicked("game:com.other.app", "Menu/Hub");
    Steps(2);
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_NE(engine::Platform::OpenedUrls()[0].find("com.other.app"), std::string::npos);

    // The click's answer arriving after the hub is gone opens nothing.
    KivPromoPlayer::HandlePromoClicked("game:com.third.app", "Menu/Hub");
    // Stopped before any frame is stepped, so the answer to the click is still pending. The count
    // below stays at 1, the page opened by the earlier click.
    StopHub();
    Steps(2);
    EXPECT_EQ(engine::Platform::OpenedUrls().size(), 1u);
}
