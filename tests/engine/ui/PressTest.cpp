/*
 * Checks when a simulated press reaches a widget and what is reported when it is refused. Each row
 * of the main table alters one thing in a fresh scene, then asks CanPress for a verdict and calls
 * Press, so the verdict, the reason, the log line and the click count must agree. The second test
 * covers lookup by name, direct Invoke calls, toggles and taps at a screen point.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Press.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestKit.h"

#include <functional>

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::MakeBox;
using engine::testing::MakeButton;
using engine::testing::MakeCanvas;

namespace {

// A screen with a panel holding the button "Go" (centre (200, 150)); each case changes one thing.
struct Scene {
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    // The button gets a pointer to this counter, so the Scene has to stay in place for as long as
    // the button may be pressed.
    int clicks = 0;
};

struct PressCase {
    const char* name;
    // Runs after the scene is built and before the press, so it can change objects that already
    // exist or add new ones on top.
    std::function<void(Scene&)> arrange;
    const char* reason;  // nullptr: the press goes through
};

class PressTest : public EngineTest {};

TEST_F(PressTest, PressesOnlyWhatAPersonCould) {
    // Reasons are compared word for word, so rewording a message in the press code means changing
    // it here as well. Of the group cases, alpha 0 refuses the press while alpha 0.5 lets it
    // through.
    const PressCase cases[] = {
        {"plain button", [](Scene&) {}, nullptr},
        {"object inactive", [](Scene& s) { s.button->gameObject()->SetActive(false); }, "object is inactive"},
        {"parent inactive", [](Scene& s) { s.panel->SetActive(false); }, "object is inactive"},
        {"component disabled", [](Scene& s) { s.button->set_enabled(false); }, "component is disabled"},
        {"not interactable", [](Scene& s) { s.button->interactable = false; }, "not interactable"},
        {"group not interactable",
         [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
         "canvas group on 'Panel' is not interactable"},
        {"group lets touches through",
         [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "canvas group on 'Panel' does not block raycasts"},
        {"group faded out", [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->set_alpha(0.f); },
         "canvas group on 'Panel' is invisible (alpha 0)"},
        {"group half faded", [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->set_alpha(0.5f); }, nullptr},
        {"outer group shut out by ignoreParentGroups",
         [](Scene& s) {
             // The canvas's group would refuse the press, but the panel's group, nearer to the
             // button, cuts off the groups above it.
             s.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
             s.panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         nullptr},
        {"disabled group has no say",
         [](Scene& s) {
             auto* g = s.panel->AddComponent<CanvasGroup>();
             g->interactable = false;
             g->set_enabled(false);
         },
         nullptr},
        {"canvas disabled", [](Scene& s) { s.canvas->set_enabled(false); }, "canvas on 'Canvas' is disabled"},
        {"off screen",
         [](Scene& s) { RectTransform::Of(s.button)->set_anchoredPosition({-500, 100}); },
         "centre is off the screen"},
        {"covered by a full-screen blocker drawn later",
         [](Scene& s) {
             // Created after the panel under the same parent, so it is a later sibling and is
             // drawn over the button.
             GameObject* b = ui::CreateObject("Blocker", s.canvas->gameObject());
             RectTransform::Of(b)->StretchToParent();
             b->AddComponent<Image>()->color = Color::clear();  // invisible, still blocks
         },
         "covered by 'Blocker'"},
        {"blocker beside the centre",
         [](Scene& s) { MakeBox(s.canvas->gameObject(), "Side", {0, 0}, {150, 300})->AddComponent<Image>(); },
         nullptr},
        {"blocker that takes no rays",
         [](Scene& s) {
             // Covers the button just as the full-screen blocker does; only raycastTarget differs,
             // so this case pins down that flag alone.
             GameObject* b = ui::CreateObject("Deco", s.canvas->gameObject());
             RectTransform::Of(b)->StretchToParent();
             b->AddComponent<Image>()->raycastTarget = false;
         },
         nullptr},
        {"blocker under a group that lets touches through",
         [](Scene& s) {
             // Here the group sits on the cover and not above the button. The same flag that makes
             // a button unpressable on its own panel makes a cover harmless.
             GameObject* b = ui::CreateObject("Hint", s.canvas->gameObject());
             RectTransform::Of(b)->StretchToParent();
             b->AddComponent<Image>();
             b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         nullptr},
        {"background drawn before the button",
         [](Scene& s) {
             GameObject* bg = ui::CreateObject("Background", s.canvas->gameObject());
             RectTransform::Of(bg)->StretchToParent();
             bg->AddComponent<Image>();
             // A new child goes last and would cover the button, so it is moved in front of the
             // panel in sibling order to be drawn first.
             bg->SetSiblingIndex(0);
         },
         nullptr},
        {"overlay canvas with a higher sorting order",
         [](Scene&) {
             // The cover is on a separate canvas, so sibling order can't decide this one; the
             // sorting order of 10 puts it on top.
             Canvas* top = MakeCanvas("Overlay", 10);
             GameObject* b = ui::CreateObject("Loading", top->gameObject());
             RectTransform::Of(b)->StretchToParent();
             b->AddComponent<Image>();
         },
         "covered by 'Loading'"},
        {"button lifted above the blocker by an override canvas",
         [](Scene& s) {
             GameObject* b = ui::CreateObject("Dim", s.canvas->gameObject());
             RectTransform::Of(b)->StretchToParent();
             b->AddComponent<Image>();
             // The button stays inside the panel, which is drawn before Dim. Its own canvas with
             // overrideSorting takes it out of that order and lifts it above.
             auto* c = s.button->gameObject()->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = 10;
         },
         nullptr},
        {"a child label of the button does not cover it",
         [](Scene& s) {
             // The label is drawn after the button and spans all of it, so a check that took any
             // later graphic for a cover would refuse here. What lies under the button counts as
             // part of it.
             GameObject* label = ui::CreateObject("Label", s.button->gameObject());
             RectTransform::Of(label)->StretchToParent();
             label->AddComponent<Text>()->text = "GO";
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole table, so each case resets the engine itself.
        // The log is cleared too, or a refusal left by an earlier case could satisfy the Contains
        // check.
        Engine::Reset();
        Log().Clear();
        Scene s;
        s.canvas = MakeCanvas("Canvas");
        s.panel = ui::CreateObject("Panel", s.canvas->gameObject());
        RectTransform::Of(s.panel)->StretchToParent();
        s.button = MakeButton(s.panel, "Go", {100, 100}, {200, 100}, &s.clicks);
        c.arrange(s);

        std::string why;
        // CanPress must only look: it runs before Press, and the count of exactly 1 below would be
        // 2 if it clicked as well.
        const bool can = ui::CanPress(s.button, &why);
        const bool pressed = ui::Press(s.button);
        if (c.reason) {
            EXPECT_FALSE(can);
            EXPECT_FALSE(pressed);
            EXPECT_EQ(why, c.reason);
            EXPECT_EQ(s.clicks, 0);
            EXPECT_TRUE(Log().Contains(std::string("ui::Press: 'Go' refused: ") + c.reason));
        } else {
            EXPECT_TRUE(can) << why;
            EXPECT_TRUE(pressed);
            EXPECT_EQ(s.clicks, 1);
        }
    }
}

TEST_F(PressTest, FindsButtonsByNameAndPressesOtherWidgets) {
    Canvas* canvas = MakeCanvas();
    GameObject* popup = ui::CreateObject("Popup", canvas->gameObject());
    RectTransform::Of(popup)->StretchToParent();
    GameObject* group = ui::CreateObject("Buttons", popup);
    RectTransform::Of(group)->StretchToParent();
    int clicks = 0;
    Button* ok = MakeButton(group, "ButtonOK", {300, 300}, {100, 100}, &clicks);
    ui::CreateObject("ButtonNo", group);  // same kind of name, no Button: skipped
    // No counter is passed, as this button is only looked up and refused.
    Button* hidden = MakeButton(group, "ButtonHidden", {500, 300});
    hidden->gameObject()->SetActive(false);

    // The button is two levels below the popup, so the search has to go deeper than direct
    // children.
    EXPECT_EQ(ui::FindButton(popup, "ButtonOK"), ok);
    EXPECT_EQ(ui::FindButton(popup, "ButtonHidden"), hidden);  // found, but not pressable
    EXPECT_EQ(ui::FindButton(popup, "ButtonNo"), nullptr);
    EXPECT_TRUE(ui::Press(popup, "ButtonOK"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui::Press(popup, "ButtonMissing"));
    EXPECT_TRUE(Log().Contains("'ButtonMissing' refused: no button of that name under 'Popup'"));
    EXPECT_FALSE(ui::Press(popup, "ButtonHidden"));

    // Invoke calls listeners whatever the state; a press does not.
    ok->interactable = false;
    // Takes the count from 1 to 2 although the button is not interactable; the refused press after
    // it leaves the count at 2.
    ok->Invoke();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ui::Press(ok));
    EXPECT_EQ(clicks, 2);

    // A toggle flips through the same path.
    GameObject* tg = MakeBox(group, "Sound", {600, 600}, {80, 80});
    tg->AddComponent<Image>();
    auto* toggle = tg->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    EXPECT_TRUE(ui::Press(toggle));
    EXPECT_TRUE(ui::Press(toggle));
    // The first value heard is false, so a new toggle starts switched on, and each press reports
    // the state after the flip.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // A tap on the screen reaches the topmost thing under it.
    EXPECT_EQ(ui::TapAt({350, 350}), ok->gameObject());
    // The canvas, popup and group all span this point but carry no graphic, so there is nothing to
    // hit.
    EXPECT_EQ(ui::TapAt({5, 5}), nullptr);
}

}  // namespace
