#pragma once
// The hub's settings popup ("Popup/SettingPopup"): the name shown above the player's fighter
// (up to 10 letters and digits; an empty edit puts the saved name back) and the sound switches of
// its SettingGroup. The developer area of the template is destroyed when the popup is created.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Text;
}  // namespace engine
class AudioManager;
class GameData;
class GlobalInfo;

class SettingPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(SettingPopup)

    static constexpr std::string_view kIdentifier = "Popup/SettingPopup";
    static constexpr int kNameLimit = 10;

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::InputField> InputName;
    engine::Ref<GameData> gameData;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<AudioManager> audioManager;
    // The developer area with its buttons (no behaviour in the game).
    engine::Ref<engine::GameObject> AreaCheat;
    engine::Ref<engine::Button> UnlockAllFighterButton;
    engine::Ref<engine::Button> Add1000AllMoneyButton;
    engine::Ref<engine::Button> UnlockAllSkinButton;
    engine::Ref<engine::Button> TrainingModeButton;
    engine::Ref<engine::Text> TrainingModeText;
    engine::Ref<engine::Button> ChangeConfigButton;
    engine::Ref<engine::Button> HeroConfigButton;
    engine::Ref<engine::Button> EnemyConfigButton;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Fades in and shows the saved name.
    void UpdateUI();
    void Close();
    void HandleSafeChoice() override;
    // The edit of the name ended with `text`.
    void OnEndEditName(const std::string& text);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The template: the faded body, the name input, the close button "CloseButton", a
    // SettingGroup and the developer area.
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
