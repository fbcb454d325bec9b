/*
 * Declares a popup that adds only its button and its prefab to BaseUIMenu, and leaves Init and Pop
 * as the base defines them.
 */
#pragma once
// "Popup/TutorialBattlePassPopup": the battle pass's one-button help.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
}

class TutorialBattlePassPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TutorialBattlePassPopup)

    static constexpr std::string_view kIdentifier = "Popup/TutorialBattlePassPopup";

    // Set by CreatePrefab; Awake skips the listener when it is empty.
    engine::Ref<engine::Button> buttonPopup;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
