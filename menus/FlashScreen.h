#pragma once
// The loading screen ("Menu/FlashScreen"): the first screen of the UI stack, covering everything
// from start-up until the hub is ready. Start-up picks its look with UpdateUI and hands the same
// object to the hub, which pops it once it is set up; popping is the only way it ends. It lies on
// the AlwaysOnTop layer with a full-screen backdrop, so the hub builds underneath it unseen and
// no touch or key reaches the hub meanwhile.
//
// The developer area and the close button of the template are destroyed as soon as the screen
// is created, so they never exist in play.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameRemoteConfig;

class FlashScreen : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(FlashScreen)

    static constexpr std::string_view kIdentifier = "Menu/FlashScreen";

    // Set on the template.
    engine::Ref<engine::GameObject> normalObject;  // the normal look
    engine::Ref<engine::GameObject> noelObject;    // the Christmas look
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::GameObject> AreaCheat;     // developer area, holds the buttons below
    engine::Ref<engine::Button> ButtonConfigNoThanks;
    engine::Ref<engine::Text> TextConfigNoThanks;
    engine::Ref<engine::Button> ButtonConfigTournament;
    engine::Ref<engine::Text> TextConfigTournament;
    engine::Ref<engine::Button> ButtonConfigRemoveAds;
    engine::Ref<engine::Text> TextConfigRemoveAds;
    engine::Ref<engine::Button> ButtonConfigVibration;
    engine::Ref<engine::Text> TextConfigVibration;
    engine::Ref<engine::Button> ButtonConfigUpgradePlus;
    engine::Ref<engine::Text> TextConfigUpgradePlus;
    engine::Ref<engine::Button> ButtonConfigAdsInterStep;
    engine::Ref<engine::Text> TextConfigAdsInterStep;
    // Read only by the developer area; never set in play.
    engine::Ref<GameRemoteConfig> gameRemoteConfig;

    // The Christmas look when `isNoelEvent`, else the normal look.
    void UpdateUI(bool isNoelEvent);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The template: a full-screen backdrop with the two looks (normal shown), the close button
    // and the developer area.
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    // Registers the template under "UI/Menu/FlashScreen" unless a recipe is there already.
    static void RegisterPrefab();
};
