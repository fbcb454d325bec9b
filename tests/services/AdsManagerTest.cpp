/*
 * Checks the advert manager from the outside: the record it saves, its set-up, when it agrees to
 * show an advert, and what its callers are told afterwards. The tests that show adverts script the
 * simulated network first, then create and initialise the component, then step time until the
 * units have loaded, and only then ask for a show. Results are read from the collected
 * completions, the fixture's report lines, the log and the mediation SDK's call list. Tests that
 * need the component before its record or configuration is set build it by hand instead of through
 * Make.
 */
#include "tests/services/AdsFixture.h"

#include "foundation/SaveGameManager.h"

using namespace adstest;
using KivFramework::SaveGameManager;

namespace {

class AdsManagerTest : public AdsTest {};

// ---- The saved record ----

TEST_F(AdsManagerTest, AFirstRunRecordTakesTheComponentsSwitchAndALaterRunTheSavedOne) {
    // Built by hand because Make would already load a record; the getters must answer with
    // defaults while none exists.
    auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    EXPECT_FALSE(m->IsAdsRemoved());
    EXPECT_EQ(m->GetRewardAdsViewNumber(), 0);
    EXPECT_EQ(m->GetAdsDownloadTimeout(), -1);

    // The switch has to be set before SetData, because a first-run record copies the component's
    // value: that is why the dump below has UseInterstitialForReward true. The new record counts
    // as changed straight away.
    m->UseInterstitialForRewardAd = true;
    m->SetData("");
    EXPECT_TRUE(m->DataChanged());
    EXPECT_EQ(engine::DumpJson(m->GetData()),
              R"({"RemoveAds":false,"RewardAdsViewed":0,"UseInterstitialForReward":true,)"
              R"("TotalOfferwallCreditRewarded":{"_keys":["Credits"],"_values":[0]},"AdsDownloadTimeout":-1})");

    auto* later = engine::GameObject::Create("Ads2")->AddComponent<AdsManager>();
    // Set opposite to the stored value, so the check for false proves that a saved record
    // overrides the component's own switch.
    later->UseInterstitialForRewardAd = true;
    later->SetData(R"({"RemoveAds":true,"RewardAdsViewed":7,"UseInterstitialForReward":false,)"
                   R"("TotalOfferwallCreditRewarded":{"_keys":["Gems"],"_values":[4]},"AdsDownloadTimeout":45})");
    EXPECT_FALSE(later->UseInterstitialForRewardAd);
    EXPECT_TRUE(later->IsAdsRemoved());
    EXPECT_EQ(later->GetRewardAdsViewNumber(), 7);
    EXPECT_EQ(later->GetAdsDownloadTimeout(), 45);
    // A credit name missing from the stored map is added with 0.
    EXPECT_EQ(later->Record()->TotalOfferwallCreditRewarded,
              (std::vector<std::pair<std::string, int>>{{"Gems", 4}, {"Credits", 0}}));
}

// Two levels of damage are told apart. Text that is not a JSON object makes SetData throw and
// leaves no record; an object with bad members loads, and only those members fall back.
TEST_F(AdsManagerTest, BadStoredRecordsKeepTheirDefaultsAndSaySo) {
    struct Case {
        const char* name;
        const char* text;
        bool throws;  // the save system then tries the backup, then the defaults
        const char* json;
    };
    // Worked through: "yes" is no boolean, 2.5 no integer and 99999999999 too large for a 32-bit
    // int, so the three keep false, 0 and -1. In the ragged credits A pairs with 1, B has no value
    // and is dropped, and the missing Credits is added with 0, while the valid count of 3
    // survives.
    const Case cases[] = {
        {"not json", "{RemoveAds", true, nullptr},
        {"not an object", "[1,2]", true, nullptr},
        {"wrong types", R"({"RemoveAds":"yes","RewardAdsViewed":2.5,"AdsDownloadTimeout":99999999999})", false,
         R"({"RemoveAds":false,"RewardAdsViewed":0,"UseInterstitialForReward":false,"TotalOfferwallCreditRewarded":{"_keys":["Credits"],"_values":[0]},"AdsDownloadTimeout":-1})"},
        {"ragged credits", R"({"RewardAdsViewed":3,"TotalOfferwallCreditRewarded":{"_keys":["A","B"],"_values":[1]}})",
         false,
         R"({"RemoveAds":false,"RewardAdsViewed":3,"UseInterstitialForReward":false,"TotalOfferwallCreditRewarded":{"_keys":["A","Credits"],"_values":[1,0]},"AdsDownloadTimeout":-1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        // Clearing per case limits the count below to this record: one message is expected even
        // when three members are bad.
        Log().Clear();
        if (c.throws) {
            EXPECT_ANY_THROW(m->SetData(c.text));
            EXPECT_FALSE(m->Record().has_value());
        } else {
            m->SetData(c.text);
            EXPECT_EQ(engine::DumpJson(m->GetData()), c.json);
            EXPECT_EQ(Log().Count("kept their defaults"), 1u);
        }
    }
}

TEST_F(AdsManagerTest, TheRecordRoundTripsThroughTheSaveFileAndAnUnreadableOneStartsFromDefaults) {
    auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    m->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, false);
    m->PurchaseRemoveAds();
    m->SetAdsDownloadTimeout(60);
    m->OnRewardAdsViewed(true);
    ASSERT_TRUE(SaveGameManager::I()->Save(true, false, false));
    EXPECT_FALSE(m->DataChanged());

    // Past the reset only the new component is used. Its values 60 and 1 differ from the defaults
    // -1 and 0, so they must come from the saved file.
    engine::Engine::Reset();
    auto* again = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, false);
    EXPECT_TRUE(again->IsAdsRemoved());
    EXPECT_EQ(again->GetAdsDownloadTimeout(), 60);
    EXPECT_EQ(again->GetRewardAdsViewNumber(), 1);
}

// ---- Set-up ----

TEST_F(AdsManagerTest, WithoutAConfigurationEveryShowFailsAtOnceAndASecondInitDoesNothing) {
    // Make would supply a configuration, so the component is created bare. Init runs twice, yet
    // the complaint is logged once.
    auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    m->Init();
    m->Init();
    EXPECT_EQ(Log().Count("AdsManager does not have correct Ads Config"), 1u);
    EXPECT_EQ(m->Adapter(), nullptr);
    m->UpdateAdThread();
    EXPECT_EQ(Log().Count("AdsManager is not inited correctly!"), 1u);
    // No frame is stepped after the shows, so both completions must run inside the calls: a
    // refused caller has its answer before the method returns.
    Completions c;
    EXPECT_FALSE(m->ShowInterstitial(c.Callback(), "x"));
    EXPECT_FALSE(m->ShowRewardVideo(c.Callback(), "x", "t"));
    EXPECT_EQ(c.results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(m->IsRewardAvailable("x"));
}

TEST_F(AdsManagerTest, PlacementPairsMapNamesToUnitsTheLaterPairWinsAndAnOddTailIsIgnored) {
    // Slot 1 serves interstitials and slot 2 rewarded videos, each a semicolon list read as name,
    // unit, name, unit. So end maps to inter-9 and is then overwritten with inter-7, while extra
    // has no unit after it and adds nothing.
    Android().placementConfig = {"", "end;inter-9;end;inter-7", "shop;reward-5;extra", "", "", ""};
    auto* m = Make<AdsManager>();
    EXPECT_EQ(m->PlacementMap(AdsType::Interstitial), (std::map<std::string, std::string>{{"end", "inter-7"}}));
    EXPECT_EQ(m->PlacementMap(AdsType::RewardedVideo), (std::map<std::string, std::string>{{"shop", "reward-5"}}));
}

// ---- Queries, guard and reports ----

TEST_F(AdsManagerTest, QueriesNeedHalfASecondOfReadinessAndReportRewardedReadinessOnEveryAsk) {
    MediationSdk::ScriptLoad(kReward, MediationLoadScript::Loads(60));
    auto* m = Make<AdsManager>();
    // The rewarded loop starts at once; the load lands a second later.
    StepSeconds(1.1f);
    // The adapter, asked for 0 seconds of readiness, says yes while the manager, which wants 0.5,
    // says no for the same unit. The load is about 0.1 s old here and about 0.6 s old after the
    // next step.
    EXPECT_TRUE(Adapter()->IsRewardAdAvailable("", 0.f));
    EXPECT_FALSE(m->IsRewardAvailable("Menu/Hub"));
    StepSeconds(0.5f);
    EXPECT_TRUE(m->IsRewardAvailable("Menu/Hub"));
    // Two asks give two reports, so the first was sent although its answer was no.
    EXPECT_EQ(CountReports("ready RewardedVideo location=Menu/Hub"), 2u);
}

TEST_F(AdsManagerTest, WithoutNetworkOrWithAdsRemovedAnInterstitialFailsAtOnceAndOnlyTheShowDataChanges) {
    LoadUnits({kInter});
    auto* m = Make<AdsManager>();
    SettleLoops();
    Completions c;
    // The network is cut only after the unit has loaded, so an empty unit cannot be the cause of
    // the refusal.
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(m->ShowInterstitial(c.Callback(), "offline"));
    EXPECT_EQ(CountReports("ready"), 0u);
    EXPECT_EQ(m->LastShowData(AdsType::Interstitial), nullptr);

    // The two refusals happen at different depths: offline stored no show data, while removed ads
    // store the location first and then fail. Neither reaches the ready report.
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    m->PurchaseRemoveAds();
    EXPECT_FALSE(m->ShowInterstitial(c.Callback(), "removed"));
    EXPECT_EQ(CountReports("ready"), 0u);
    ASSERT_NE(m->LastShowData(AdsType::Interstitial), nullptr);
    EXPECT_EQ(m->LastShowData(AdsType::Interstitial)->at("location"), "removed");
    EXPECT_EQ(c.results, (std::vector<bool>{false, false}));
}

TEST_F(AdsManagerTest, AShowIsRefusedUntilOneAndAHalfSecondsOfRealTimeAfterAClose) {
    LoadUnits({kInter});
    auto* m = Make<AdsManager>();
    SettleLoops();
    Completions c;
    ASSERT_TRUE(m->ShowInterstitial(c.Callback(), "first"));
    ASSERT_TRUE(RunUntil([&] { return c.Count() == 1; }, 2.f));
    EXPECT_TRUE(c.results[0]);
    // The closed advert's unit reloads meanwhile; the guard alone refuses.
    StepSeconds(1.2f);
    // Asking the adapter for the manager's own half second rules the unit out as the cause. 1.2 s
    // lies inside the 1.5 s guard, and IsFullscreenAdShowing stays true until the guard ends, not
    // just until the advert closes.
    EXPECT_TRUE(Adapter()->IsInterstitialAdAvailable("", 0.5f));
    EXPECT_TRUE(m->IsFullscreenAdShowing());
    EXPECT_FALSE(m->ShowInterstitial(c.Callback(), "too soon"));
    EXPECT_EQ(c.results.back(), false);
    StepSeconds(0.3f);
    EXPECT_FALSE(m->IsFullscreenAdShowing());
    EXPECT_TRUE(m->ShowInterstitial(c.Callback(), "later"));
}

// ---- Every completion exactly once ----

enum class Outcome { Shown, Failed, TimedOut, NoAdvert, AdsRemoved };

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Shown: return "shown";
        case Outcome::Failed: return "failed";
        case Outcome::TimedOut: return "timed out";
        case Outcome::NoAdvert: return "no advert";
        case Outcome::AdsRemoved: return "ads removed";
    }
    return "?";
}

// One show method and the unit that serves it. An empty unit marks a kind the network has no unit
// for, so each outcome must then be a refusal.
struct EntryPoint {
    const char* name;
    std::string unit;
    std::function<bool(AdsManager*, AdsManager::Completion)> show;
    bool removedStillShows;  // rewarded kinds ignore the remove-ads flag
};

// Crosses four show methods with five outcomes, 20 runs. A completion that never came would leave
// its caller waiting, and a second call could make it act twice.
TEST_F(AdsManagerTest, EveryShowCallsItsCompletionExactlyOnceWhateverTheOutcome) {
    const EntryPoint entries[] = {
        {"ShowInterstitial", kInter, [](AdsManager* m, AdsManager::Completion c) { return m->ShowInterstitial(c, "loc"); },
         false},
        {"ShowRewardVideo", kReward,
         [](AdsManager* m, AdsManager::Completion c) { return m->ShowRewardVideo(c, "loc", "item"); }, true},
        {"ShowAppOpen", kAppOpen, [](AdsManager* m, AdsManager::Completion c) { return m->ShowAppOpen(c, "loc"); },
         false},
        {"ShowInterstitialRewardVideo", "",
         [](AdsManager* m, AdsManager::Completion c) { return m->ShowInterstitialRewardVideo(c, "loc", "item"); },
         false},
    };
    // expected: whether handed over, the completion's value.
    struct Expect {
        bool handed;
        bool result;
    };
    // Being handed over and succeeding are separate answers: a failed or timed-out display was
    // accepted, so the show method returns true and the completion later says false.
    auto expected = [](const EntryPoint& e, Outcome o) -> Expect {
        if (e.unit.empty()) return {false, false};  // no network unit of that kind exists
        switch (o) {
            case Outcome::Shown: return {true, true};
            case Outcome::Failed: return {true, false};
            case Outcome::TimedOut: return {true, false};
            case Outcome::NoAdvert: return {false, false};
            case Outcome::AdsRemoved: return {e.removedStillShows, e.removedStillShows};
        }
        return {false, false};
    };
    for (const EntryPoint& e : entries)
        for (Outcome o : {Outcome::Shown, Outcome::Failed, Outcome::TimedOut, Outcome::NoAdvert, Outcome::AdsRemoved}) {
            SCOPED_TRACE(std::string(e.name) + ", " + OutcomeName(o));
            // The order matters: reset, then reachability and scripts, then the component, so that
            // its load loops find this run's scripts once Init starts them.
            engine::Engine::Reset();
            engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
            if (o != Outcome::NoAdvert) LoadUnits({kInter, kReward, kAppOpen});
            if (o == Outcome::Failed) MediationSdk::ScriptShow(e.unit, MediationShowScript::DisplayFails());
            if (o == Outcome::TimedOut) MediationSdk::ScriptShow(e.unit, MediationShowScript::Silent());
            auto* m = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
            m->Config = config.get();
            // App-open adverts are not supported by default, so the kind is switched on before
            // Init.
            m->SupportAdsType[static_cast<size_t>(AdsType::AppOpen)] = true;
            m->SetData("");
            m->Init();
            if (o == Outcome::AdsRemoved) m->PurchaseRemoveAds();
            StepSeconds(8.f);

            Completions c;
            const bool handed = e.show(m, c.Callback());
            const Expect want = expected(e, o);
            EXPECT_EQ(handed, want.handed);
            StepSeconds(9.f);  // past the display time-out and the reward wait
            // Counting after the full 9 s, instead of stopping at the first call, also catches a
            // second one.
            ASSERT_EQ(c.Count(), 1u);
            EXPECT_EQ(c.results[0], want.result);
            EXPECT_EQ(engine::AudioListener::volume(), 1.f);
        }
}

// ---- Rewarded adverts ----

TEST_F(AdsManagerTest, AnInterstitialStandsInForAMissingRewardedVideoAndCountsAsEarned) {
    LoadUnits({kInter});
    auto* m = Make<AdsManager>();
    m->SetUseInterstitialForReward(true);
    SettleLoops();
    EXPECT_TRUE(m->IsRewardAvailable("Popup/WinPopup", "", false));
    EXPECT_FALSE(m->IsRewardAvailable("Popup/WinPopup", "", true));
    // Starts at -1 so that a completion that never ran cannot pass for one that saw a count of 0.
    int countSeen = -1;
    Completions c;
    ASSERT_TRUE(m->ShowRewardVideo(
        [&](bool ok) {
            countSeen = m->GetRewardAdsViewNumber();
            c.results.push_back(ok);
        },
        "Popup/WinPopup", "coins"));
    EXPECT_EQ(MediationSdk::CountCalls("ShowInterstitial"), 1);
    ASSERT_TRUE(RunUntil([&] { return c.Count() == 1; }, 2.f));
    EXPECT_TRUE(c.results[0]);
    EXPECT_EQ(countSeen, 0);  // the caller runs before the view is counted
    EXPECT_EQ(m->GetRewardAdsViewNumber(), 1);
    EXPECT_TRUE(m->DataChanged());
    // The report names the kind really shown, with the location and type of the rewarded request.
    EXPECT_EQ(CountReports("view Interstitial location=Popup/WinPopup type=coins"), 1u);
}

TEST_F(AdsManagerTest, ARewardedVideoClosedWithoutTheRewardReportsASkipAndCountsNothing) {
    LoadUnits({kReward});
    MediationSdk::ScriptShow(kReward, MediationShowScript::ClosedWithoutReward());
    auto* m = Make<AdsManager>();
    SettleLoops();
    Completions c;
    ASSERT_TRUE(m->ShowRewardVideo(c.Callback(), "Menu/Hub", "booster"));
    // Allows 3 s because the answer is held back for a while after the close, in case the reward
    // still arrives.
    ASSERT_TRUE(RunUntil([&] { return c.Count() == 1; }, 3.f));
    EXPECT_FALSE(c.results[0]);
    EXPECT_EQ(m->GetRewardAdsViewNumber(), 0);
    EXPECT_EQ(CountReports("skip"), 1u);
}

TEST_F(AdsManagerTest, IsAdEnabledFollowsTheSupportedKindsAndTheRemoveAdsFlag) {
    auto* m = Make<AdsManager>();
    EXPECT_TRUE(m->IsAdEnabled(AdsType::Banner));
    EXPECT_FALSE(m->IsAdEnabled(AdsType::AppOpen));
    m->PurchaseRemoveAds();
    EXPECT_FALSE(m->IsAdEnabled(AdsType::Interstitial));
    EXPECT_FALSE(m->IsAdEnabled(AdsType::Banner));
    EXPECT_TRUE(m->IsAdEnabled(AdsType::RewardedVideo));
    // Interstitials keep loading to serve rewarded requests.
    m->SetUseInterstitialForReward(true);
    EXPECT_TRUE(m->IsAdEnabled(AdsType::Interstitial));
    // NUM is the bound after the real kinds, so it must be answered with false like an unsupported
    // kind.
    EXPECT_FALSE(m->IsAdEnabled(AdsType::NUM));
}

}  // namespace
