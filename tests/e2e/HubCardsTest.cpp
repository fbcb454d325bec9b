// The hero cards: the choice of hero A and B, the merge button only for a pair the fusion table
// knows, the hand-over of the two cards to the merge screen, and the hub's subscriptions once
// its cached screen is destroyed.
#include "HubFixture.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigMergeHeroes.h"
#include "engine/ui/CanvasGroup.h"
#include "services/GameServer.h"
#include "state/AudioManager.h"

namespace {

using namespace hub;

struct MergeStandIn : BaseUIMenu {
    ENGINE_COMPONENT(MergeStandIn)
    InitParams params;
    float openedAt = -1.f;
    void Init(const InitParams& p) override {
        params = p;
        openedAt = engine::Time::time();
    }
};

class HubCardsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        boot::RegisterStandIn<MergeStandIn>(GlobalInfo::UIMergeMenu);
        hub = HubAt(2);
        ASSERT_NE(hub, nullptr);
        // Every slot and fused hero open, so each card takes a choice.
        for (int p = 0; p < 5; ++p) boot::Data().SetUnlockHeroForMerge(p, true);
        boot::Data().SetHasUnlockAllFighterFusion(true);
        for (auto& c : hub->listFighterChoose) c->ResetItem();
    }
    ChooseHeroItem* CardAt(int p) { return hub->FindItemByIndexItem(p); }
    // A press through the driver; a refusal says why.
    ::testing::AssertionResult Tap(const std::string& path) {
        if (UiDriver::Press(hub, path)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << UiDriver::LastRefusal();
    }
    bool MergeShown() { return hub->buttonMerge->gameObject()->activeSelf(); }

    ChooseFighterMenu_Merge* hub = nullptr;
};

TEST_F(HubCardsTest, UnchoosingAPromotesBAndAThirdCardIsRefused) {
    ASSERT_TRUE(Tap(Card(0)));
    ASSERT_TRUE(Tap(Card(1)));
    Step();
    EXPECT_EQ(hub->indexItemA, 0);
    EXPECT_EQ(hub->indexItemB, 1);
    // A third card does nothing while A and B are chosen.
    UiDriver::Press(hub, Card(2));
    EXPECT_FALSE(CardAt(2)->chooseCharacter);
    EXPECT_EQ(hub->indexItemB, 1);
    // Un-choosing A makes B the new A; the grey looks go.
    ASSERT_TRUE(Tap(Card(0)));
    Step();
    EXPECT_EQ(hub->indexItemA, 1);
    EXPECT_EQ(hub->indexHeroA, CardAt(1)->indexHero);
    EXPECT_EQ(hub->indexItemB, -1);
    EXPECT_TRUE(CardAt(1)->isCharacterA);
    EXPECT_FALSE(CardAt(0)->chooseCharacter);
    EXPECT_EQ(CardAt(2)->imageBackground->material.get(), nullptr);
    EXPECT_FALSE(MergeShown());
    // Un-choosing the last one leaves no choice.
    ASSERT_TRUE(Tap(Card(1)));
    EXPECT_TRUE(hub->NotChooseAnyCharacter());
}

TEST_F(HubCardsTest, MergeOpensTheMergeScreenWithBothCardsAfterItsIntro) {
    ASSERT_TRUE(Tap(Card(3)));
    ASSERT_TRUE(Tap(Card(1)));
    EXPECT_FALSE(MergeShown());  // it appears the frame after
    Step();
    ASSERT_TRUE(MergeShown());
    // Taps in the button's intro are ignored.
    ASSERT_TRUE(UiDriver::Press(hub, "buttonMerge"));
    UiDriver::Advance(0.2f);
    EXPECT_EQ(UiDriver::OpenScreen(GlobalInfo::UIMergeMenu), nullptr);
    UiDriver::Advance(ChooseFighterMenu_Merge::kMergeButtonIntro);
    const float pressedAt = engine::Time::time();
    ASSERT_TRUE(UiDriver::Press(hub, "buttonMerge"));
    ASSERT_TRUE(UiDriver::RunUntil([] { return UiDriver::OpenScreen(GlobalInfo::UIMergeMenu) != nullptr; }, 1.f));
    auto* merge = dynamic_cast<MergeStandIn*>(UiDriver::OpenScreen(GlobalInfo::UIMergeMenu));
    ASSERT_NE(merge, nullptr);
    EXPECT_NEAR(merge->openedAt - pressedAt, ChooseFighterMenu_Merge::kMergePushDelay, 1.f / 60.f + 1e-4f);
    ASSERT_EQ(merge->params.size(), 2u);
    auto* const* a = KivFramework::UI::GetParam<ChooseHeroItem*>(merge->params, 0);
    auto* const* b = KivFramework::UI::GetParam<ChooseHeroItem*>(merge->params, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*a)->indexItem, 3);
    EXPECT_EQ((*b)->indexItem, 1);
    EXPECT_EQ(TheHub(), nullptr);  // popped to its cache
}

TEST_F(HubCardsTest, APairWithoutAFusionRecordCannotBeMerged) {
    // The fusion table loses the pair of cards 0 and 1.
    ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    const int a = CardAt(0)->indexHero, b = CardAt(1)->indexHero;
    merges->listMerge[a].erase(b);
    merges->listMerge[b].erase(a);
    ASSERT_TRUE(Tap(Card(0)));
    // The partner without a fusion is greyed out and takes no press.
    EXPECT_FALSE(UiDriver::Press(hub, Card(1)));
    EXPECT_FALSE(CardAt(1)->buttonItem->interactable);
    // Even chosen by code, the merge button stays hidden and merge does nothing.
    hub->indexHeroB = b;
    hub->indexItemB = 1;
    hub->StartCoroutine(hub->ShowMergeButton());
    Steps(30);
    EXPECT_FALSE(MergeShown());
    hub->OnClickMerge();
    Steps(30);
    EXPECT_EQ(UiDriver::OpenScreen(GlobalInfo::UIMergeMenu), nullptr);
}

TEST_F(HubCardsTest, TheHubsSubscriptionsDieWithItsDestroyedScreen) {
    engine::Ref<ChooseFighterMenu_Merge> ref(hub);
    CanvasManager::PopSelf(hub);
    hub->_canDestroy = true;
    CanvasManager::DestroyAllUICanDestroy();
    Step();
    ASSERT_FALSE(ref);
    EXPECT_EQ(ChooseFighterMenu_Merge::I, nullptr);
    // Every signal the hub listened to, raised after it is gone.
    GlobalInfo::actionChooseHero.Invoke(nullptr);
    GlobalInfo::actionHideButtonDailtRewrad.Invoke();
    GlobalInfo::actionChangeTournament.Invoke();
    AudioManager::I()->SetVolumeSound.Invoke(0.f);
    KivFramework::Server::GameServer::EventGetTimeTournament.Invoke();
    Step();
    // A new hub is built from the template and works.
    CanvasManager::Push(GlobalInfo::UIChooseFighterMenu);
    hub = WaitForHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(ChooseFighterMenu_Merge::I, hub);
}

}  // namespace
