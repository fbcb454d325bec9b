// The hub's template, built in code: the card row over the showcase, the merge button, the side
// columns of feature buttons, the mini-map, the tutorial's dimming and hand, and the hidden
// developer panel.
#include "menus/ChooseFighterMenu_Merge.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/InputBlocker.h"
#include "features/NotifyDailyReward.h"
#include "features/NotifyEventSeason_New.h"
#include "foundation/MyButtonSpriteAnimation.h"
#include "menus/ChooseHeroItem.h"
#include "menus/MiniMapManager.h"

using engine::ui::CreateObject;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

// Both card lists and the layout rely on this count. The cards start at x = -400 and step by 200,
// so five of them centre on 0; six would run to 600 and leave the row lopsided unless the start
// value moves too.
constexpr int kCards = 5;

// Returns the rect so that a caller can place an object and keep its transform in one step, as the
// tutorial hand does. Anchors are left as CreateObject made them, so the position is relative to
// those.
engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 size, engine::Vector2 at) {
    auto* rect = engine::RectTransform::Of(go);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(at);
    return rect;
}

// The Image gives the button a surface to tap and must stay on the same object as the Button: the
// season button's picture is fetched later with GetComponent on that object. Callers that pass no
// size get 160 by 160, which the spacing of the side columns and the panel assumes.
engine::Button* MakeButton(const char* name, engine::GameObject* parent, engine::Vector2 at,
                           engine::Vector2 size = {160.f, 160.f}) {
    engine::GameObject* go = CreateObject(name, parent);
    Place(go, size, at);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// The controller name is relative to the UIAnimations folder, so callers pass the bare asset name.
engine::Animator* MakeAnimator(engine::GameObject* go, const char* controller) {
    auto* a = go->AddComponent<engine::Animator>();
    a->controller = engine::Resources::Load<engine::AnimatorController>(std::string("UIAnimations/") + controller);
    return a;
}

}  // namespace

// CreatePrefab fills these fields with references into the template's own tree. After cloning they
// have to be pointed at the matching objects of the copy, or the new hub would go on changing the
// template. A reference field added to the hub therefore needs a line here as well; plain values
// such as _UILayer do not.
void ChooseFighterMenu_Merge::OnCloned(const engine::CloneMap& map) {
    for (auto& c : listFighterChoose) c.Remap(map);
    for (auto& c : listFighterNew) c.Remap(map);
    MiniMapHolder.Remap(map);
    Holder.Remap(map);
    TopBar.Remap(map);
    animatorPopup.Remap(map);
    animatorButtonMerge.Remap(map);
    // The loops go over addresses, so Remap changes the members themselves and not copies of them.
    // Fields are grouped by type because one such list can hold just one pointer type.
    for (auto* g : {&rightGroupObject, &leftGroupObject, &tutorialObject, &snowButtonMergeObject, &backgroundNoelObject,
                    &cheatObject, &chooseGroup, &chooseMap})
        g->Remap(map);
    for (auto* i : {&background, &tutorialBackground, &tutorialCircle, &imageButtonEventSeason}) i->Remap(map);
    canvasGroupTopBar.Remap(map);
    canvasGroupMinimap.Remap(map);
    rectTransformHand.Remap(map);
    for (auto* b : {&buttonSetting, &buttonMerge, &buttonBackInTournament, &ButtonDailyReward, &buttonEventChristmasEndless,
                    &buttonTournament, &ButtonEventSeason, &buttonShowCheat, &buttonCloseCheat, &buttonSyncConfigAI,
                    &buttonSyncLevelConfigNew, &buttonEnglish, &buttonChinese, &buttonChangeState, &buttonSkipAds,
                    &buttonUnlockAllCharacter, &buttonShowUINoel, &buttonShowButtonTournament})
        b->Remap(map);
    for (auto* t : {&textCountdownButtonNoel, &timeRemainTournament, &textChangeState, &textSkipAds, &textButtonShowUINoel})
        t->Remap(map);
    for (auto* f : {&inputNumberAI, &inputLevel, &inputIdEnemy}) f->Remap(map);
}

// Builds the tree detached from any scene and hands its ownership to the caller; the hub's fields
// merely refer into it. The order of creation matters, since later siblings are drawn over earlier
// ones: background first, then cards and buttons, then the tutorial layers.
std::unique_ptr<engine::GameObject> ChooseFighterMenu_Merge::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("ChooseFighterMenuNew");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* hub = root->AddComponent<ChooseFighterMenu_Merge>();
    hub->_UILayer = eUILayer::Menu;
    hub->animatorPopup = MakeAnimator(root.get(), "ChooseFighterMenuNew");

    engine::GameObject* holder = CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    // The hub's visible parts are all created below this object, so this one group can act on the
    // whole content while the root keeps the menu component and its animator.
    hub->Holder = holder->AddComponent<engine::CanvasGroup>();
    engine::GameObject* bg = CreateObject("background", holder);
    engine::RectTransform::Of(bg)->StretchToParent();
    hub->background = bg->AddComponent<engine::Image>();
    // A full-screen picture should not count as something tapped.
    hub->background->raycastTarget = false;
    engine::GameObject* noel = CreateObject("backgroundNoelObject", holder);
    engine::RectTransform::Of(noel)->StretchToParent();
    noel->SetActive(false);
    hub->backgroundNoelObject = noel;

    engine::GameObject* topBar = CreateObject("TopBar", holder);
    Place(topBar, {1080.f, 140.f}, {0.f, 880.f});
    hub->canvasGroupTopBar = topBar->AddComponent<engine::CanvasGroup>();

    engine::GameObject* mini = CreateObject("MiniMapHolder", holder);
    Place(mini, {453.f, 85.f}, {0.f, 700.f});
    // The mini-map gets a group of its own, apart from the top bar's, so that either can be
    // changed without the other.
    hub->canvasGroupMinimap = mini->AddComponent<engine::CanvasGroup>();
    hub->MiniMapHolder = MiniMapManager::Build(mini);

    // The card row; its animator plays the reveal of a new hero at a position.
    engine::GameObject* row = CreateObject("CardRow", holder);
    // Five steps of 200 fill the width of 1000. A card is 180 wide, so neighbours have a gap of 20
    // and the outer cards end at 490 on either side, just inside the row.
    Place(row, {1000.f, 300.f}, {0.f, -300.f});
    MakeAnimator(row, "HubCardRow");
    for (int p = 0; p < kCards; ++p) {
        // Position 0 gives -400, position 2 gives 0 and position 4 gives 400.
        const engine::Vector2 at{-400.f + 200.f * static_cast<float>(p), 0.f};
        // The position becomes the card's indexItem, so an entry's place in the list and its
        // indexItem must stay equal.
        ChooseHeroItem* card = ChooseHeroItem::Create(row, p, "listFighterChoose" + std::to_string(p));
        engine::RectTransform::Of(card->gameObject())->set_anchoredPosition(at);
        hub->listFighterChoose.emplace_back(card);
    }
    // A second set at the same five spots, hidden at first. These cards are created after the
    // first set, so they take the later sibling places in the row and cover the others when shown.
    for (int p = 0; p < kCards; ++p) {
        const engine::Vector2 at{-400.f + 200.f * static_cast<float>(p), 0.f};
        ChooseHeroItem* card = ChooseHeroItem::Create(row, p, "listFighterNew" + std::to_string(p));
        engine::RectTransform::Of(card->gameObject())->set_anchoredPosition(at);
        card->gameObject()->SetActive(false);
        hub->listFighterNew.emplace_back(card);
    }

    hub->buttonMerge = MakeButton("buttonMerge", holder, {0.f, -600.f}, {420.f, 150.f});
    hub->animatorButtonMerge = MakeAnimator(hub->buttonMerge->gameObject(), "ButtonMerge");
    // The snow is a child of the merge button: it needs both its own flag and the button's to be
    // on before it can be seen.
    engine::GameObject* snow = CreateObject("snowButtonMergeObject", hub->buttonMerge->gameObject());
    snow->SetActive(false);
    hub->snowButtonMergeObject = snow;
    hub->buttonMerge->gameObject()->SetActive(false);

    engine::GameObject* left = CreateObject("leftGroupObject", holder);
    // The left and right columns mirror each other at x = -440 and 440. Their buttons step down by
    // 200 from y = 300, which leaves 40 between buttons 160 high.
    Place(left, {180.f, 800.f}, {-440.f, 200.f});
    hub->leftGroupObject = left;
    hub->ButtonDailyReward = MakeButton("ButtonDailyReward", left, {0.f, 300.f});
    hub->ButtonEventSeason = MakeButton("ButtonEventSeason", left, {0.f, 100.f});
    // This is the Image that MakeButton added, kept so that the hub can change the button's
    // picture directly.
    hub->imageButtonEventSeason = hub->ButtonEventSeason->gameObject()->GetComponent<engine::Image>();
    // The badges follow the daily calendar and the battle pass.
    hub->ButtonDailyReward->gameObject()->AddComponent<NotifyDailyReward>()->IconNotify =
        CreateObject("IconNotify", hub->ButtonDailyReward->gameObject());
    hub->ButtonEventSeason->gameObject()->AddComponent<NotifyEventSeason_New>()->notifyObject =
        CreateObject("notifyObject", hub->ButtonEventSeason->gameObject());
    hub->buttonEventChristmasEndless = MakeButton("buttonEventChristmasEndless", left, {0.f, -100.f});
    engine::GameObject* noelText = CreateObject("textCountdownButtonNoel", hub->buttonEventChristmasEndless->gameObject());
    hub->textCountdownButtonNoel = noelText->AddComponent<engine::Text>();
    hub->textCountdownButtonNoel->raycastTarget = false;

    engine::GameObject* right = CreateObject("rightGroupObject", holder);
    Place(right, {180.f, 800.f}, {440.f, 200.f});
    hub->rightGroupObject = right;
    hub->buttonTournament = MakeButton("buttonTournament", right, {0.f, 300.f});
    engine::GameObject* remain = CreateObject("timeRemainTournament", hub->buttonTournament->gameObject());
    hub->timeRemainTournament = remain->AddComponent<engine::Text>();
    hub->timeRemainTournament->raycastTarget = false;
    // The four feature buttons start hidden while their columns stay active, so showing one takes
    // a single SetActive on the button itself. The settings button is created after this loop and
    // starts visible.
    for (engine::Button* b : {hub->ButtonDailyReward.get(), hub->ButtonEventSeason.get(),
                              hub->buttonEventChristmasEndless.get(), hub->buttonTournament.get()})
        b->gameObject()->SetActive(false);
    hub->buttonSetting = MakeButton("buttonSetting", holder, {440.f, 760.f}, {120.f, 120.f});

    engine::GameObject* tournamentLook = CreateObject("TournamentGroup", holder);
    // Mirrors the settings button on the other side. The group is what gets hidden, not the button
    // inside it, so the group has to be switched on before the back button can appear.
    Place(tournamentLook, {200.f, 200.f}, {-440.f, 760.f});
    hub->buttonBackInTournament = MakeButton("buttonBackInTournament", tournamentLook, {0.f, 0.f}, {120.f, 120.f});
    tournamentLook->SetActive(false);

    // The first-visit tutorial: a dimming that takes every touch, the ripple and the hand.
    engine::GameObject* dim = CreateObject("tutorialBackground", holder);
    engine::RectTransform::Of(dim)->StretchToParent();
    hub->tutorialBackground = dim->AddComponent<engine::Image>();
    hub->tutorialBackground->color = engine::Color(0.f, 0.f, 0.f, 0.6f);
    dim->AddComponent<KivFramework::UI::InputBlocker>();
    dim->SetActive(false);
    // Created after the dimming so that the ripple and the hand lie above the dark layer. The
    // dimming is a sibling, not the parent, so the two are switched on and off separately.
    engine::GameObject* tutorial = CreateObject("tutorialObject", holder);
    engine::RectTransform::Of(tutorial)->StretchToParent();
    hub->tutorialObject = tutorial;
    engine::GameObject* circle = CreateObject("tutorialCircle", tutorial);
    Place(circle, {80.f, 80.f}, {0.f, 0.f});
    hub->tutorialCircle = circle->AddComponent<engine::Image>();
    hub->tutorialCircle->raycastTarget = false;
    // The ripple has its own flag below the tutorial's: showing tutorialObject brings up the hand
    // but not the circle.
    circle->SetActive(false);
    engine::GameObject* hand = CreateObject("rectTransformHand", tutorial);
    hub->rectTransformHand = Place(hand, {120.f, 120.f}, {0.f, 0.f});
    hand->AddComponent<MyButtonSpriteAnimation>();
    tutorial->SetActive(false);

    // Developer panel: present on the template, hidden at creation, without behaviour.
    engine::GameObject* cheat = CreateObject("cheatObject", holder);
    engine::RectTransform::Of(cheat)->StretchToParent();
    hub->cheatObject = cheat;
    // This button and the next are children of the holder, not of the panel, so they do not vanish
    // when the panel is switched off.
    hub->buttonShowCheat = MakeButton("buttonShowCheat", holder, {-480.f, -900.f}, {60.f, 60.f});
    hub->buttonSyncLevelConfigNew = MakeButton("buttonSyncLevelConfigNew", holder, {480.f, -900.f}, {60.f, 60.f});
    hub->buttonCloseCheat = MakeButton("buttonCloseCheat", cheat, {0.f, 800.f});
    hub->buttonSyncConfigAI = MakeButton("buttonSyncConfigAI", cheat, {0.f, 600.f});
    hub->buttonEnglish = MakeButton("buttonEnglish", cheat, {-200.f, 400.f});
    hub->buttonChinese = MakeButton("buttonChinese", cheat, {200.f, 400.f});
    hub->buttonChangeState = MakeButton("buttonChangeState", cheat, {0.f, 200.f});
    hub->buttonSkipAds = MakeButton("buttonSkipAds", cheat, {0.f, 0.f});
    hub->buttonUnlockAllCharacter = MakeButton("buttonUnlockAllCharacter", cheat, {0.f, -200.f});
    hub->buttonShowUINoel = MakeButton("buttonShowUINoel", cheat, {0.f, -400.f});
    hub->buttonShowButtonTournament = MakeButton("buttonShowButtonTournament", cheat, {0.f, -600.f});
    // Labels sit on top of their buttons, so they are kept from being tap targets.
    auto text = [](const char* n, engine::GameObject* under) {
        auto* t = CreateObject(n, under)->AddComponent<engine::Text>();
        t->raycastTarget = false;
        return t;
    };
    hub->textChangeState = text("textChangeState", hub->buttonChangeState->gameObject());
    hub->textSkipAds = text("textSkipAds", hub->buttonSkipAds->gameObject());
    hub->textButtonShowUINoel = text("textButtonShowUINoel", hub->buttonShowUINoel->gameObject());
    // The Image gives the field an area to tap, as in MakeButton.
    auto input = [](const char* n, engine::GameObject* under, engine::Vector2 at) {
        engine::GameObject* go = CreateObject(n, under);
        Place(go, {300.f, 80.f}, at);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::InputField>();
    };
    // Each input shares the height of a button at x = 0: the first is level with
    // buttonSyncConfigAI, the second with buttonChangeState, the third with buttonSkipAds. At 300
    // wide it starts at x = 150, clear of the button's edge at 80.
    hub->inputNumberAI = input("inputNumberAI", cheat, {300.f, 600.f});
    hub->inputLevel = input("inputLevel", cheat, {300.f, 200.f});
    hub->inputIdEnemy = input("inputIdEnemy", cheat, {300.f, 0.f});
    hub->chooseGroup = CreateObject("chooseGroup", cheat);
    hub->chooseMap = CreateObject("chooseMap", cheat);
    return root;
}

// Hands over the function and not a finished tree, so registering builds nothing by itself. It has
// to run before the menu is first opened by its identifier.
void ChooseFighterMenu_Merge::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &ChooseFighterMenu_Merge::CreatePrefab); }
