// The UI driver presses only what a person could press, finds widgets by field path, sends the
// back key through the UI stack and runs frames with time-outs.
#include "CanvasManagerTestKit.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/BaseUIComp.h"
#include "foundation/InputBlocker.h"
#include "foundation/UiDriver.h"

#include <functional>

namespace {

using namespace uistack;
using KivFramework::UI::BaseUIComp;
using KivFramework::UI::InputBlocker;
using KivFramework::UI::UiDriver;

// A card of a list field: its button is reached through the card's own field.
class DriverCard : public BaseUIComp {
    ENGINE_COMPONENT(DriverCard)
    engine::Ref<engine::Button> buttonItem;
    // A negative index stands for a name written without brackets. Returning null for other names
    // lets the driver go on to look for an object of that name.
    engine::Component* UiField(std::string_view name, int index) override {
        return name == "buttonItem" && index < 0 ? buttonItem.get() : nullptr;
    }
    void OnCloned(const engine::CloneMap& map) override { buttonItem.Remap(map); }
};

class DriverScreen : public BaseUIMenu {
    ENGINE_COMPONENT(DriverScreen)
    std::vector<engine::Ref<DriverCard>> listCards;
    engine::Component* UiField(std::string_view name, int index) override {
        // The lower bound is tested before the cast to size_t, which would turn a negative index
        // into a huge one.
        if (name == "listCards" && index >= 0 && index < static_cast<int>(listCards.size()))
            return listCards[static_cast<size_t>(index)].get();
        return nullptr;
    }
    // References set up while the prefab was built point at its own cards. Remapping moves them to
    // the matching cards of the clone, so that the screen on display hands out its own widgets.
    void OnCloned(const engine::CloneMap& map) override {
        for (auto& c : listCards) c.Remap(map);
    }
};

// One count for each card. They are global, so SetUp clears them before each test.
int gClicks[3];

void RegisterCardsScreen() {
    // The name here is the one given to Push with "UI/" in front: "Menu/Cards" is looked up as
    // "UI/Menu/Cards".
    engine::Resources::RegisterPrefab("UI/Menu/Cards", [] {
        auto root = engine::ui::CreateDetachedObject("Cards");
        engine::RectTransform::Of(root.get())->StretchToParent();
        auto* s = root->AddComponent<DriverScreen>();
        s->_UILayer = eUILayer::Menu;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* card = engine::ui::CreateObject("Card" + std::to_string(i), root.get());
            auto* rect = engine::RectTransform::Of(card);
            rect->set_sizeDelta({200.f, 300.f});
            // Centres the cards at x = -300, 0 and 300. At 200 wide there is a gap of 100 between
            // neighbours, so no card covers another's button.
            rect->set_anchoredPosition({-300.f + 300.f * static_cast<float>(i), 0.f});
            auto* c = card->AddComponent<DriverCard>();
            engine::GameObject* b = engine::ui::CreateObject("Hit", card);
            engine::RectTransform::Of(b)->StretchToParent();
            b->AddComponent<engine::Image>();
            c->buttonItem = b->AddComponent<engine::Button>();
            // Added in creation order, so listCards[i] is the object named "Card" plus i.
            s->listCards.emplace_back(c);
        }
        // A plain button found by its object name.
        engine::GameObject* merge = engine::ui::CreateObject("buttonMerge", root.get());
        // Centred well below the cards, which reach from -150 to 150 in height.
        engine::RectTransform::Of(merge)->set_anchoredPosition({0.f, -400.f});
        merge->AddComponent<engine::Image>();
        merge->AddComponent<engine::Button>();
        return root;
    });
}

class UiDriverTest : public UiStackTest {
public:
    // The screen must be registered before it is pushed, and the pushed instance must exist before
    // listeners can be added to its buttons.
    void SetUp() override {
        UiStackTest::SetUp();
        RegisterCardsScreen();
        for (int& c : gClicks) c = 0;
        screen = dynamic_cast<DriverScreen*>(CanvasManager::Push("Menu/Cards"));
        ASSERT_NE(screen, nullptr);
        // `i` is captured by value so that each button raises its own count; a reference would
        // outlive the loop variable.
        for (int i = 0; i < 3; ++i)
            screen->listCards[static_cast<size_t>(i)]->buttonItem->onClick.AddListener(screen, [i] { ++gClicks[i]; });
        Step();
    }
    engine::Button* Card(int i) { return screen->listCards[static_cast<size_t>(i)]->buttonItem.get(); }

    DriverScreen* screen = nullptr;
};

TEST_F(UiDriverTest, FieldPathsResolveThroughFieldsAndObjectNames) {
    EXPECT_EQ(UiDriver::Resolve(screen, "listCards[2].buttonItem"), Card(2));
    EXPECT_NE(UiDriver::Resolve(screen, "buttonMerge"), nullptr);
    // An object of that name stands for a field the piece does not answer.
    EXPECT_EQ(UiDriver::Resolve(screen, "Card1.Hit"), Card(1));
    // Covers an unclosed bracket, indices that are not numbers or out of range, and unknown names.
    // "Card0" does name an object, but the button sits on its child "Hit", so the path leads to no
    // button. Each failure must also give a reason.
    for (const char* bad : {"", "listCards[", "listCards[x].buttonItem", "listCards[-1].buttonItem",
                            "listCards[7].buttonItem", "listCards[0].nothing", "missing", "Card0"}) {
        std::string why;
        EXPECT_EQ(UiDriver::Resolve(screen, bad, &why), nullptr) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(UiDriverTest, APressAPersonCouldNotMakeChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(UiDriverTest&)> setUp;
    };
    const std::vector<Case> cases = {
        {"inactive", [](UiDriverTest& t) { t.Card(0)->gameObject()->SetActive(false); }},
        {"not interactable", [](UiDriverTest& t) { t.Card(0)->interactable = false; }},
        {"group not interactable",
         [](UiDriverTest& t) { t.screen->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false; }},
        {"group lets touches through",
         [](UiDriverTest& t) { t.screen->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }},
        {"a popup on top", [](UiDriverTest&) { Push("Popup/RatePopup"); }},
        {"loading overlay", [](UiDriverTest&) { CanvasManager::ShowSystemLoadingPopup(true); }},
        {"blocker drawn later", [](UiDriverTest& t) {
             engine::GameObject* dim = engine::ui::CreateObject("dim", t.screen->gameObject());
             dim->AddComponent<InputBlocker>();
         }},
        {"screen closed", [](UiDriverTest& t) { CanvasManager::PopSelf(t.screen); }},
    };
    // The cases share one screen, so each round first undoes what earlier ones may have left:
    // popup, overlay, closed screen, inactive or disabled card, canvas groups and blocker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasManager::Pop("Popup/RatePopup");
        CanvasManager::ShowSystemLoadingPopup(false);
        // Comes before the lines that use Card(0), because these go through `screen`, and the last
        // case closes that screen.
        screen = dynamic_cast<DriverScreen*>(CanvasManager::Push("Menu/Cards"));
        Card(0)->gameObject()->SetActive(true);
        Card(0)->interactable = true;
        // Removed at once, so that no leftover group can affect the CanPress check below.
        for (auto* g : screen->gameObject()->GetComponents<engine::CanvasGroup>()) engine::DestroyImmediate(g);
        if (engine::GameObject* dim = screen->gameObject()->FindChild("dim")) engine::DestroyImmediate(dim);
        Step();
        // The press must be possible before the change, or the refusal afterwards would say
        // nothing about this case.
        ASSERT_TRUE(UiDriver::CanPress(screen, "listCards[0].buttonItem"));
        c.setUp(*this);
        Step();
        EXPECT_FALSE(UiDriver::Press(screen, "listCards[0].buttonItem"));
        EXPECT_FALSE(UiDriver::LastRefusal().empty());
        // The count is not cleared between rounds, so a press let through in an earlier case would
        // show up here too.
        EXPECT_EQ(gClicks[0], 0);
    }
}

TEST_F(UiDriverTest, PressesTheTopScreenAndAFocusedWidgetAboveEveryBlocker) {
    ASSERT_TRUE(UiDriver::Press(screen, "listCards[1].buttonItem"));
    EXPECT_EQ(gClicks[1], 1);
    EXPECT_TRUE(UiDriver::LastRefusal().empty());

    // A dimming blocker over the screen; card 2 is lifted above it with its own canvas.
    engine::GameObject* dim = engine::ui::CreateObject("tutorialBackground", screen->gameObject());
    engine::RectTransform::Of(dim)->StretchToParent();
    dim->AddComponent<InputBlocker>();
    Step();
    EXPECT_FALSE(UiDriver::Press(screen, "listCards[1].buttonItem"));
    // The button's parent is the card, so the canvas lifts the whole card together with its
    // button.
    auto* focus = Card(2)->gameObject()->parent()->AddComponent<engine::Canvas>();
    focus->overrideSorting = true;
    focus->sortingOrder = 10;
    Step();
    EXPECT_TRUE(UiDriver::Press(screen, "listCards[2].buttonItem"));
    EXPECT_EQ(gClicks[2], 1);

    // Under a popup only the lifted card stays pressable; at the blocker's order it is not.
    Push("Popup/RatePopup");
    Step();
    EXPECT_FALSE(UiDriver::Press(screen, "listCards[1].buttonItem"));
    // Names the screen by its path instead of passing a pointer. This press takes the count from 1
    // to 2, and the refused one after it must leave it at 2.
    EXPECT_TRUE(UiDriver::Press("Menu/Cards", "listCards[2].buttonItem"));
    focus->sortingOrder = 0;
    Step();
    EXPECT_FALSE(UiDriver::Press(screen, "listCards[2].buttonItem"));
    EXPECT_EQ(gClicks[2], 2);
    // Once the blocker goes away nothing stands above the popup.
    dim->SetActive(false);
    EXPECT_TRUE(InputBlocker::Active().empty());
    // This popup was not pushed in the test, so there is nothing to press.
    EXPECT_FALSE(UiDriver::Press("Popup/WinPopup", "Button"));
}

TEST_F(UiDriverTest, TheBackKeyGoesToTheTopScreenThroughTheStack) {
    TestScreen* rate = Push("Popup/RatePopup");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(UiDriver::TopScreen(), rate);
    EXPECT_TRUE(UiDriver::PressBack());
    EXPECT_EQ(rate->safe, 1);
    // A second key inside the stack's lock-out is not taken.
    EXPECT_FALSE(UiDriver::PressBack());
    EXPECT_EQ(rate->safe, 1);
    // Lets the lock-out run out first, so that the next refusal can only come from the loading
    // overlay.
    UiDriver::Advance(CanvasManager::kKeyLockout);
    CanvasManager::ShowSystemLoadingPopup(true);
    EXPECT_FALSE(UiDriver::PressBack());
    CanvasManager::ShowSystemLoadingPopup(false);
    // No time passes after the refused key, so a key that is not taken must not start a new
    // lock-out.
    EXPECT_TRUE(UiDriver::PressBack());
    EXPECT_EQ(rate->safe, 2);
}

TEST_F(UiDriverTest, RunUntilStopsAtItsTimeOutAndUsesTheFrameGiven) {
    const double start = engine::Time::unscaledTimeAsDouble();
    EXPECT_FALSE(UiDriver::RunUntil([] { return false; }, 0.5f));
    // Time moves in whole frames, so the wait may miss 0.5 s by up to one frame of 1/60 s; the
    // extra 1e-6 allows for rounding.
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - start, 0.5, 1.0 / 60.0 + 1e-6);
    // The game clock frozen: the time-out still comes.
    engine::Time::SetTimeScale(0.f);
    // With a time scale of 0 the scaled clock stands still, so a time-out measured on it would
    // never end this loop.
    EXPECT_FALSE(UiDriver::RunUntil([] { return false; }, 0.2f));
    engine::Time::SetTimeScale(1.f);

    int frames = 0;
    UiDriver::SetFrame([&frames] {
        ++frames;
        engine::Engine::Tick(0.1f);
    });
    EXPECT_TRUE(UiDriver::RunUntil([&frames] { return frames == 3; }, 5.f));
    // At 0.1 s a frame, 0.25 s needs three frames (0.1, 0.2, 0.3), which takes the count from 3 to
    // 6.
    UiDriver::Advance(0.25f);
    EXPECT_EQ(frames, 6);
    // The frame function holds a reference to the local `frames`, so it must be removed before the
    // test returns.
    UiDriver::SetFrame(nullptr);
}

}  // namespace
