/*
 * Provides a help popup whose single button closes it. RegisterPrefab hands the builder to the UI
 * stack, CreatePrefab makes the tree and stores the button, and Awake connects that button to Pop.
 */
#include "features/TutorialBattlePassPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"

// Points the clone at its own button; otherwise it would refer to the template's.
void TutorialBattlePassPopup::OnCloned(const engine::CloneMap& map) { buttonPopup.Remap(map); }

void TutorialBattlePassPopup::Awake() {
    // The listener tests this reference, so a late click on a destroyed popup does nothing.
    engine::Ref<TutorialBattlePassPopup> self(this);
    if (buttonPopup) buttonPopup->onClick.AddListener(this, [self] { if (self) self->Pop(); });
}

std::unique_ptr<engine::GameObject> TutorialBattlePassPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<TutorialBattlePassPopup>(root, "TutorialBattlePassPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->buttonPopup = LiveUi::MakeButton(h, "buttonPopup", {0.f, -400.f});
    return root;
}

void TutorialBattlePassPopup::RegisterPrefab() {
    KivFramework::UI::CanvasManager::RegisterTemplate(kIdentifier, &TutorialBattlePassPopup::CreatePrefab);
}
