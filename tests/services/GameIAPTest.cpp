/*
 * Checks the purchase manager from the catalogue to the reward: how packs are grouped by
 * identifier, how prices are displayed, and how a store's report becomes a granted, saved and
 * tracked purchase. A test store reports from another thread, and the report is handled when the
 * main thread next runs its frames, so tests step a few frames before looking at the answers. The
 * fixture fills the shared configuration and connects the store before the manager's first frame.
 * Tracking goes through a static hook that the fixture sets and clears.
 */
#include "tests/services/AdsFixture.h"

#include "foundation/MainThreadDispatcher.h"
#include "services/GameIAP.h"
#include "services/GameIAPManager.h"
#include "services/IAPBaseWrapper.h"
#include "services/IAPTrackingHooks.h"

#include <thread>

using namespace adstest;
using KivFramework::IAP::eProductType;
using KivFramework::IAP::IAPBaseWrapper;
using KivFramework::IAP::PackageInfo;
using KivFramework::IAP::RewardInfo;

namespace {

// A store that reports every purchase from a thread of its own, as a real store's callbacks do.
class ThreadedStore : public IAPBaseWrapper {
    ENGINE_COMPONENT(ThreadedStore)
public:
    static inline std::string reportAs;  // "" = the product asked for
    static inline bool fail = false;
    void PurchaseItem(const std::string& productId) override {
        // The identifier is settled on the calling thread and copied into the lambda, so the new
        // thread does not depend on this function's arguments.
        const std::string id = reportAs.empty() ? productId : reportAs;
        // Joining at once keeps the test deterministic: the report has been made by the time
        // PurchaseItem returns, yet it still came from a thread other than the main one.
        std::thread([id] {
            if (fail) PurchaseFailed("cancelled");
            else PurchaseSucceeded(id);
        }).join();
    }
};

// The game's manager with the threaded store as its connector.
class TestGameIAP : public GameIAP {
    ENGINE_COMPONENT(TestGameIAP)
public:
    // Must be called before the manager's first frame, which is when the connector is connected.
    void UseThreadedStore() {
        auto* store = gameObject()->AddComponent<ThreadedStore>();
        mBillingSystem = store;
    }
};

// Builds a catalogue entry. Just the Android identifier is filled in, which is the one these tests
// look packs up by.
PackageInfo Pack(std::string name, std::string id, double price, eProductType type,
                 std::vector<std::pair<std::string, int>> rewards) {
    PackageInfo p;
    p.PackageName = std::move(name);
    p.PackageIdentifier.android = std::move(id);
    p.Price = price;
    p.Currency = "USD";
    p.Type = type;
    for (auto& [n, a] : rewards) p.Rewards.push_back(std::make_shared<RewardInfo>(RewardInfo{n, a}));
    return p;
}

class GameIAPTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::GameObject::Create("Dispatcher")->AddComponent<KivFramework::MainThreadDispatcher>();
        // Static members outlive a test, so a script left by the previous test would otherwise
        // still apply.
        ThreadedStore::reportAs.clear();
        ThreadedStore::fail = false;
        // Records "identifier@place", which lets one comparison check both what was bought and
        // where.
        KivFramework::IAP::IAPTrackingHooks::TrackIAPPurchase = [this](const std::string& id, const std::string& at) {
            tracked.push_back(id + "@" + at);
        };
    }
    void TearDown() override {
        // The hook captured this fixture, so it has to go before the fixture is destroyed.
        KivFramework::IAP::IAPTrackingHooks::Clear();
        AdsTest::TearDown();
    }
    // The purchase manager, configured before its first activation, with the threaded store.
    GameIAP* MakeIAP(std::vector<PackageInfo> packs) {
        config->_IAPConfig.Data = std::move(packs);
        engine::GameObject* go = engine::GameObject::Create("IAP");
        // Kept inactive while the component is added, so that the configuration and the billing
        // type are in place when the manager first becomes active.
        go->SetActive(false);
        TestGameIAP* iap = go->AddComponent<TestGameIAP>();
        iap->_Config = config.get();
        iap->BillingSystemType = KivFramework::IAP::eBillingSystem::Invalid;
        go->SetActive(true);
        iap->UseThreadedStore();
        Step();  // its first frame connects the store
        return iap;
    }
    std::vector<std::string> tracked;
};

// "p.a.b.c.sale" has five parts and its first four are "p.a.b.c", so it joins that pack's group.
// "p.a.b.g" differs in the fourth part and stays alone, which makes two groups from three packs.
TEST_F(GameIAPTest, VariantsWithMorePartsJoinTheGroupOfTheirFirstFourParts) {
    GameIAP* iap = MakeIAP({Pack("starterpack", "p.a.b.c", 4.99, eProductType::NonConsumable, {{"character", 3}}),
                         Pack("starterpack_sale", "p.a.b.c.sale", 2.99, eProductType::NonConsumable, {{"character", 3}}),
                         Pack("goldpack1", "p.a.b.g", 0.99, eProductType::Consumable, {{"gold", 100}})});
    ASSERT_EQ(GameIAP::I(), iap);
    EXPECT_EQ(GameIAPManager::I(), iap);
    EXPECT_EQ(iap->ActivePackages().size(), 2u);
    const auto* group = iap->PackageIdentifierToActivePackage("p.a.b.c.sale");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->DefaultPackageIdentifier(), "p.a.b.c");
    EXPECT_EQ(group->PackageList().size(), 2u);
    // The flag chooses between two records of one pack: true gives the default with the configured
    // price, false the one that UpdatePrice changes.
    EXPECT_EQ(iap->PackageIdentifierToPackageInfo("p.a.b.g", true)->DisplayPrice, "0.99 USD");
    // The price to strike through is twice the real one: 2 x 4.99 = 9.98.
    EXPECT_FLOAT_EQ(iap->GetFakePrice("starterpack"), 9.98f);

    // Dollars are written with a sign in front, while VND is written after the amount.
    iap->UpdatePrice("p.a.b.g", 1.99, "USD");
    EXPECT_EQ(iap->PackageIdentifierToPackageInfo("p.a.b.g", false)->DisplayPrice, "$1.99");
    iap->UpdatePrice("p.a.b.g", 25000, "VND");
    EXPECT_EQ(iap->PackageIdentifierToPackageInfo("p.a.b.g", false)->DisplayPrice, "25000 VND");
    // The default keeps the configured price.
    EXPECT_EQ(iap->PackageIdentifierToPackageInfo("p.a.b.g", true)->DisplayPrice, "0.99 USD");
}

TEST_F(GameIAPTest, IdsOfOneLengthAreEachAGroupAndWithoutPacksTheManagerStaysInert) {
    GameIAP* iap = MakeIAP({Pack("a", "x.y.z.a", 1, eProductType::Consumable, {}),
                         Pack("b", "x.y.z.b", 1, eProductType::Consumable, {})});
    EXPECT_EQ(iap->ActivePackages().size(), 2u);
    // Clears the first manager away, so that the null expected below cannot be blurred by a
    // leftover instance.
    engine::Engine::Reset();
    MakeIAP({});
    // With an empty catalogue the manager does not offer itself as the singleton, so callers must
    // be ready for null.
    EXPECT_EQ(GameIAP::I(), nullptr);
}

TEST_F(GameIAPTest, LongestIdsOfFewerThanFourPartsAreEachTheirOwnGroup) {
    // The longest ids have three parts: grouping by four must not read past them.
    GameIAP* iap = MakeIAP({Pack("short", "a.b", 1, eProductType::Consumable, {}),
                            Pack("c", "a.b.c", 1, eProductType::Consumable, {}),
                            Pack("d", "a.b.d", 1, eProductType::Consumable, {})});
    EXPECT_EQ(iap->ActivePackages().size(), 3u);
    // Each identifier is its own default and the single member of its group, including the shorter
    // "a.b", which is a prefix of the other two.
    for (const char* id : {"a.b", "a.b.c", "a.b.d"}) {
        const auto* group = iap->PackageIdentifierToActivePackage(id);
        ASSERT_NE(group, nullptr) << id;
        EXPECT_EQ(group->DefaultPackageIdentifier(), id);
        EXPECT_EQ(group->PackageList().size(), 1u) << id;
    }
}

TEST_F(GameIAPTest, APurchaseReportedFromAStoreThreadGrantsSavesAnswersOnceAndIsTrackedOnce) {
    GameIAP* iap = MakeIAP({Pack("removeads", "p.a.b.r", 2.99, eProductType::NonConsumable, {{"removeads", 1}}),
                         Pack("goldpack1", "p.a.b.g", 0.99, eProductType::Consumable, {{"gold", 100}})});
    // The removeads reward takes effect on the advert manager, so one has to exist before the
    // purchase.
    Make<AdsManager>();
    std::vector<std::string> answers;
    iap->PurchaseItem("removeads", [&](bool ok, const std::string& text) { answers.push_back((ok ? "ok " : "no ") + text); },
                      "Popup/ShopPopup");
    EXPECT_TRUE(answers.empty());  // the report waits for the main thread
    Steps(4);
    // The answer carries the pack's name, while tracking and LastIAPPack below use the store
    // identifier.
    EXPECT_EQ(answers, std::vector<std::string>{"ok removeads"});
    EXPECT_TRUE(manager->IsAdsRemoved());
    EXPECT_TRUE(iap->IsOwned("removeads"));
    EXPECT_EQ(iap->Record().PurchaseTime, 1);
    EXPECT_EQ(tracked, std::vector<std::string>{"p.a.b.r@Popup/ShopPopup"});
    EXPECT_EQ(iap->LastIAPPack(), "p.a.b.r");

    // Bought again: owned already, so neither counted nor tracked.
    iap->PurchaseItem("removeads", [&](bool ok, const std::string& text) { answers.push_back((ok ? "ok " : "no ") + text); },
                      "Popup/ShopPopup");
    Steps(4);
    // The buyer is answered the second time as well. What stays at 1 is the purchase count and the
    // number of tracked purchases.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(iap->Record().PurchaseTime, 1);
    EXPECT_EQ(tracked.size(), 1u);
}

TEST_F(GameIAPTest, ReportsForUnknownIdsAndFailuresAnswerFalseExactlyOnce) {
    GameIAP* iap = MakeIAP({Pack("goldpack1", "p.a.b.g", 0.99, eProductType::Consumable, {{"gold", 100}})});
    std::vector<std::string> answers;
    auto answer = [&](bool ok, const std::string& text) { answers.push_back((ok ? "ok " : "no ") + text); };
    // The store answers with an identifier other than the one asked for. The purchase must then be
    // refused and not credited to goldpack1.
    ThreadedStore::reportAs = "not.in.the.catalogue";
    iap->PurchaseItem("goldpack1", answer, "shop");
    Steps(4);
    ThreadedStore::reportAs.clear();
    ThreadedStore::fail = true;
    iap->PurchaseItem("goldpack1", answer, "shop");
    Steps(4);
    EXPECT_EQ(answers, (std::vector<std::string>{"no unknow package id", "no cancelled"}));
    // Neither refused purchase may be remembered as the last pack.
    EXPECT_EQ(iap->LastIAPPack(), "unknown");
    EXPECT_TRUE(tracked.empty());
    // A name that is not a pack sends nothing to the store.
    iap->PurchaseItem("nothing", answer, "shop");
    Steps(4);
    // Still two answers: for an unknown name the callback is not run at all.
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(GameIAPTest, ARemoveAdsPackIsOwnedOnceAdvertsAreRemovedWhicheverWay) {
    GameIAP* iap = MakeIAP({Pack("removeads", "p.a.b.r", 2.99, eProductType::NonConsumable, {{"removeads", 1}})});
    auto* ads = Make<AdsManager>();
    StepSeconds(3.1f);  // the owned list is refreshed 3 s after creation
    EXPECT_FALSE(iap->IsOwned("removeads"));
    // Adverts are removed directly and not by a purchase, so ownership has to be worked out from
    // the advert state when the list is refreshed.
    ads->PurchaseRemoveAds();
    iap->UpdateOwnedPack();
    EXPECT_TRUE(iap->IsOwned("removeads"));
}

TEST_F(GameIAPTest, TheRecordReadsTotallyAndUnknownRewardsAreLogged) {
    GameIAP* iap = MakeIAP({Pack("x2gold", "p.a.b.x", 1, eProductType::Consumable, {})});
    // A record with members missing is accepted, and the missing ones keep their defaults;
    // FirstPurchaseBonus is true that way.
    iap->SetData(R"({"DoubleGold":true,"PurchaseTime":4})");
    EXPECT_TRUE(iap->IsDoubleGold());
    EXPECT_EQ(iap->Record().PurchaseTime, 4);
    EXPECT_TRUE(iap->FirstPurchaseBonus());
    // Unreadable text does not keep the previous record: double gold was on and is now off. A
    // member of the wrong type, as in the next case, has the same effect.
    iap->SetData("{not json");
    EXPECT_FALSE(iap->IsDoubleGold());
    iap->SetData(R"({"DoubleGold":"yes"})");
    EXPECT_FALSE(iap->IsDoubleGold());
    EXPECT_EQ(Log().Count("cannot be read"), 2u);
    // A reward name with no handler is logged and otherwise passed over.
    iap->HandleReward("mystery", 1);
    EXPECT_EQ(Log().Count("[IAPManager] UnHandle Reward"), 1u);
    iap->HandleReward("doublediamond", 1);
    EXPECT_TRUE(iap->IsDoubleDiamond());
    // PurchaseTime is 0 and not the 4 read earlier, because the unreadable texts put the defaults
    // back. The comparison is on the text, so the order of the members counts too.
    EXPECT_EQ(engine::DumpJson(iap->GetData()),
              R"({"FirstPurchaseBonus":true,"DoubleGold":false,"DoubleGold2Hrs":false,"DoubleDiamond":true,"DoubleDiamond2Hrs":false,"RemoveAdsOffer":false,"PurchaseTime":0})");
}

}  // namespace
