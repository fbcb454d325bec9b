/*
 * Drives the soft-currency bar and the coin-flight effect on the test canvas and checks the
 * figures shown and the balance paid. Bar() builds bars on the menu layer, and the expectations
 * depend on how many seconds were stepped before them. The advert hook is replaced by one that
 * records each request and answers within the same call. The coin tests extend the same fixture
 * and hand the effect a bar, whose figure must grow by the amount flown.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Press.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "state/AdvertHooks.h"
#include "state/CollectMoneyEffect.h"
#include "state/TopBar.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace popups;

namespace {

class TopBarTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        data = GameData::I();
        data->AddSoftCurrency(100, "test");
        // The advert rules, answering at once as asked.
        AdvertHooks::ShowRewardAds = [this](KivFramework::UI::BaseUIMenu* menu, const std::string& item,
                                            std::function<void()> success, std::function<void()>) {
            adverts.push_back(item + "@" + (menu ? menu->UIIdentifier : std::string("none")));
            // With watched off the request is still recorded but no reward follows. The second
            // callback is left unnamed and is never called.
            if (watched && success) success();
        };
    }
    void TearDown() override {
        // The hook is static and its lambda captures this fixture, so it must be cleared before
        // the fixture is destroyed.
        AdvertHooks::ShowRewardAds = nullptr;
        PopupsTest::TearDown();
    }
    TopBar* Bar(const char* name) {
        engine::GameObject* go = engine::ui::CreateObject(name, KivFramework::UI::CanvasManager::LayerRoot(eUILayer::Menu)->gameObject());
        // The object stays inactive until its text, icon and button are assigned, so that the bar
        // is first enabled with those fields set.
        go->SetActive(false);
        engine::GameObject* text = engine::ui::CreateObject("Text", go);
        engine::GameObject* icon = engine::ui::CreateObject("Icon", go);
        engine::GameObject* plus = engine::ui::CreateObject("ButtonPlus", go);
        plus->AddComponent<engine::Image>();
        auto* bar = go->AddComponent<TopBar>();
        bar->TextSoftCurrency = text->AddComponent<engine::Text>();
        bar->ImgSoftCurrency = icon->AddComponent<engine::Image>();
        bar->ButtonPlus = plus->AddComponent<engine::Button>();
        go->SetActive(true);
        return bar;
    }
    static std::string Shown(const TopBar* bar) { return bar->TextSoftCurrency->text; }

    GameData* data = nullptr;
    std::vector<std::string> adverts;
    bool watched = true;
};

}  // namespace

TEST_F(TopBarTest, EveryEnabledBarCountsToTheNewCashAndADisabledOneCatchesUpWhenEnabled) {
    TopBar* a = Bar("BarA");
    TopBar* b = Bar("BarB");
    TopBar* off = Bar("BarOff");
    off->gameObject()->SetActive(false);
    EXPECT_EQ(Shown(a), "100");
    data->AddSoftCurrency(1400, "test");
    // Stops partway: the figure must have left 100 without reaching 1500. The next 0.4 s brings
    // the total to 0.65 s, by which time the count must be over.
    StepSeconds(0.25f);
    EXPECT_TRUE(a->isAnimRunning);
    EXPECT_NE(Shown(a), "100");
    EXPECT_NE(Shown(a), "1500");
    StepSeconds(0.4f);
    for (TopBar* bar : {a, b}) {
        EXPECT_EQ(Shown(bar), "1500") << "plain digits, no separators";
        EXPECT_FALSE(bar->isAnimRunning);
    }
    EXPECT_EQ(globalInfo->valueTopBar->IntEnd, 1500);
    EXPECT_EQ(Shown(off), "100");
    off->gameObject()->SetActive(true);
    StepSeconds(0.01f);
    EXPECT_EQ(Shown(off), "1500") << "counts from the value last fully shown";
}

TEST_F(TopBarTest, ThePlusButtonPaysTenCashForAnAdvertAndIsIgnoredWhileTheCounterRuns) {
    engine::GameObject* screen = engine::ui::CreateObject("Hub", KivFramework::UI::CanvasManager::LayerRoot(eUILayer::Menu)->gameObject());
    auto* menu = screen->AddComponent<KivFramework::UI::BaseUIMenu>();
    menu->UIIdentifier = "Menu/ChooseFighterMenuNew";
    TopBar* bar = Bar("Bar");
    bar->SetParentMenu(menu);

    // This moves the shown figure from 100 to 150 but leaves the balance at 100, which is why the
    // advert further down makes it 110 and not 160.
    bar->RunCounter(50, 1.f);
    Step();
    Step();
    ASSERT_TRUE(bar->isAnimRunning);
    bar->Plus();
    EXPECT_TRUE(adverts.empty());
    // Once the count is done the button works again.
    StepSeconds(1.1f);
    EXPECT_EQ(Shown(bar), "150");
    EXPECT_FALSE(bar->isAnimRunning);

    bar->Plus();
    ASSERT_EQ(adverts, (std::vector<std::string>{"cash_money@Menu/ChooseFighterMenuNew"}));
    EXPECT_EQ(data->GetSoftCurrency(), 110);
    watched = false;
    // The reward set off a new count, and a press during it would be ignored, so the count is
    // given time to finish.
    StepSeconds(1.f);
    bar->Plus();
    EXPECT_EQ(adverts.size(), 2u);
    EXPECT_EQ(data->GetSoftCurrency(), 110) << "nothing without the advert";

    GlobalInfo::IsInTutorialBattle = true;
    // Switching the bar off and on makes it look at the tutorial flag again. The flag is static,
    // so it is put back for later tests.
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
    EXPECT_FALSE(bar->ButtonPlus->gameObject()->activeSelf());
    GlobalInfo::IsInTutorialBattle = false;
}

namespace {

class CollectMoneyTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        effect = CollectMoneyEffect::Create(KivFramework::UI::CanvasManager::UICanvas()->gameObject());
        effect->CacheMoneyObject();
    }
    // Coins in flight are those missing from the pool, which relies on the pool holding MAX_MONEY
    // coins while none fly.
    int CoinsOut() const { return CollectMoneyEffect::MAX_MONEY - effect->poolHolder->FreeCount(); }
    CollectMoneyEffect* effect = nullptr;
};

}  // namespace

TEST_F(CollectMoneyTest, CoinsFlyToTheBarWhichCountsTheAmountAndTheRunEndsOnce) {
    struct Case {
        int amount;
        int coins;
        engine::Vector3 start, end;
    };
    // 20 sends 10 coins and 21 sends 13, so the pair straddles a step in the coin count. The last
    // case starts and ends at one point, leaving no distance to fly.
    for (const Case& c : {Case{20, 10, {100.f, 100.f, 0.f}, {800.f, 1700.f, 0.f}}, Case{21, 13, {100.f, 100.f, 0.f}, {800.f, 1700.f, 0.f}},
                          Case{21, 13, {500.f, 500.f, 0.f}, {500.f, 500.f, 0.f}}}) {
        TopBar* bar = Bar("Bar");
        StepSeconds(0.6f);
        const int before = std::stoi(Shown(bar));
        int ends = 0;
        effect->StartEffect(c.amount, c.start, c.end, [&ends] { ++ends; }, bar);
        Step();
        EXPECT_EQ(CoinsOut(), c.coins) << c.amount;
        EXPECT_TRUE(effect->IsRunning());
        ASSERT_TRUE(RunUntil([&] { return !effect->IsRunning(); }, 20.f)) << c.amount;
        EXPECT_EQ(ends, 1) << c.amount;
        // Gives the bar time to finish counting and a second end callback time to show itself.
        StepSeconds(3.f);
        EXPECT_EQ(ends, 1) << "the end callback runs once";
        EXPECT_EQ(std::stoi(Shown(bar)), before + c.amount) << c.amount;
        engine::DestroyImmediate(bar->gameObject());
    }
    // Without a bar the coins still fly and the run still ends.
    int ends = 0;
    effect->StartEffect(5, {0.f, 0.f, 0.f}, {300.f, 300.f, 0.f}, [&ends] { ++ends; });
    ASSERT_TRUE(RunUntil([&] { return !effect->IsRunning(); }, 20.f));
    EXPECT_EQ(ends, 1);
}
