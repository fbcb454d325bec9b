/*
 * Builds the loading screen's template, trims each created copy and switches between its two
 * looks. CreatePrefab lays out the object tree and stores a reference to each part in the screen's
 * fields; OnCloned then points those references at the copy's own parts. Awake removes the parts
 * not meant for play, and UpdateUI shows one look and hides the other. Start-up code reaches
 * UpdateUI through a hook that is installed during static initialisation, so it needs no knowledge
 * of this class.
 */
#include "menus/FlashScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "state/GameRemoteConfig.h"
#include "state/StartupHooks.h"

#include <string>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

// Accepts null, so a template without the part needs no check by the caller.
void RemoveNow(engine::GameObject* go) {
    if (!go) return;
    // Inactive at once, so nothing can reach it before the deferred destroy.
    go->SetActive(false);
    engine::Destroy(go);
}

}  // namespace

void FlashScreen::Awake() {
    // The six config buttons and their labels are children of this area, so they go with it.
    RemoveNow(AreaCheat.get());
    // The reference is to the Button component, so the object that carries it has to be looked up
    // and removed, not just the component.
    if (engine::Button* close = ButtonClose.get()) RemoveNow(close->gameObject());
}

// Both objects are set on each call, so calls may come in any order and repeat; a look missing
// from the template is skipped.
void FlashScreen::UpdateUI(bool isNoelEvent) {
    if (engine::GameObject* normal = normalObject.get()) normal->SetActive(!isNoelEvent);
    if (engine::GameObject* noel = noelObject.get()) noel->SetActive(isNoelEvent);
}

// Each reference copied from the template has to be translated to the matching object of the copy.
// A new Ref field needs its own line here, or it is left out of that translation.
void FlashScreen::OnCloned(const engine::CloneMap& map) {
    normalObject.Remap(map);
    noelObject.Remap(map);
    ButtonClose.Remap(map);
    AreaCheat.Remap(map);
    ButtonConfigNoThanks.Remap(map);
    TextConfigNoThanks.Remap(map);
    ButtonConfigTournament.Remap(map);
    TextConfigTournament.Remap(map);
    ButtonConfigRemoveAds.Remap(map);
    TextConfigRemoveAds.Remap(map);
    ButtonConfigVibration.Remap(map);
    TextConfigVibration.Remap(map);
    ButtonConfigUpgradePlus.Remap(map);
    TextConfigUpgradePlus.Remap(map);
    ButtonConfigAdsInterStep.Remap(map);
    TextConfigAdsInterStep.Remap(map);
    gameRemoteConfig.Remap(map);
}

std::unique_ptr<engine::GameObject> FlashScreen::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("FlashScreen");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* screen = root->AddComponent<FlashScreen>();
    screen->_UILayer = eUILayer::AlwaysOnTop;
    // The backdrop covers the screens built underneath.
    root->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 1.f);

    // Both looks fill the screen and take no raycasts, which leaves touches to the backdrop image
    // on the root.
    auto look = [&root](const char* name, bool active) {
        engine::GameObject* go = engine::ui::CreateObject(name, root.get());
        engine::RectTransform::Of(go)->StretchToParent();
        go->AddComponent<engine::Image>()->raycastTarget = false;
        go->SetActive(active);
        return go;
    };
    // Exactly one look starts active, so the screen already shows something before UpdateUI is
    // first called.
    screen->normalObject = look("Normal", true);
    screen->noelObject = look("Noel", false);

    auto button = [](const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::ui::CreateObject(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    screen->ButtonClose = button("ButtonClose", root.get());

    engine::GameObject* area = engine::ui::CreateObject("AreaCheat", root.get());
    screen->AreaCheat = area;
    // The last two parameters are references to the screen's own fields, so each call below fills
    // one button and text pair. The label takes no raycasts, so it cannot catch a press meant for
    // the button under it.
    auto config = [&](const char* name, engine::Ref<engine::Button>& b, engine::Ref<engine::Text>& t) {
        engine::Button* made = button(name, area);
        engine::GameObject* label = engine::ui::CreateObject("Text", made->gameObject());
        auto* text = label->AddComponent<engine::Text>();
        text->raycastTarget = false;
        b = made;
        t = text;
    };
    config("ButtonConfigNoThanks", screen->ButtonConfigNoThanks, screen->TextConfigNoThanks);
    config("ButtonConfigTournament", screen->ButtonConfigTournament, screen->TextConfigTournament);
    config("ButtonConfigRemoveAds", screen->ButtonConfigRemoveAds, screen->TextConfigRemoveAds);
    config("ButtonConfigVibration", screen->ButtonConfigVibration, screen->TextConfigVibration);
    config("ButtonConfigUpgradePlus", screen->ButtonConfigUpgradePlus, screen->TextConfigUpgradePlus);
    config("ButtonConfigAdsInterStep", screen->ButtonConfigAdsInterStep, screen->TextConfigAdsInterStep);
    return root;
}

void FlashScreen::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &FlashScreen::CreatePrefab); }

namespace {

// Start-up picks the loading screen's look through its hook.
[[maybe_unused]] const bool kLookHookWired = [] {
    // The hook is handed the base menu type; a screen of another class fails the cast and is left
    // untouched.
    StartupHooks::ShowLoadingLook = [](KivFramework::UI::BaseUIMenu& screen, bool isNoelEvent) {
        if (auto* flash = dynamic_cast<FlashScreen*>(&screen)) flash->UpdateUI(isNoelEvent);
    };
    return true;
}();

}  // namespace
