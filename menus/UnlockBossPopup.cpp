/*
 * Builds the popup's template and wires its single button, whose press plays the click sound and
 * pops the popup. RegisterPrefab hands CreatePrefab to the CanvasManager; on a clone, OnCloned
 * remaps the references, of which Awake needs the button.
 */
#include "menus/UnlockBossPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/CanvasManager.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

void UnlockBossPopup::Awake() {
    // The handler looks the popup up through the Ref at each click and does nothing when it gives
    // null.
    engine::Ref<UnlockBossPopup> self(this);
    if (engine::Button* b = buttonJoinTheFight.get())
        b->onClick.AddListener(this, [self] {
            if (UnlockBossPopup* p = self.get()) p->JoinTheFight();
        });
}

void UnlockBossPopup::JoinTheFight() {
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    Pop();
}

void UnlockBossPopup::OnCloned(const engine::CloneMap& map) {
    title.Remap(map);
    containReward.Remap(map);
    buttonJoinTheFight.Remap(map);
}

std::unique_ptr<engine::GameObject> UnlockBossPopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("UnlockBossPopup");
    auto* popup = root->AddComponent<UnlockBossPopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->title = T::Text("title", root.get());
    popup->containReward = T::Object("containReward", root.get());
    popup->buttonJoinTheFight = T::Button("buttonJoinTheFight", root.get());
    return root;
}

void UnlockBossPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &UnlockBossPopup::CreatePrefab); }
