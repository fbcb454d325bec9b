#pragma once
// A popup with a localised title and message and a close button ("Popup/MessagePopup").
//
//   CanvasManager::Push(MessagePopup::kIdentifier,
//                       {InforTerm::termTitleNoAds, InforTerm::termContentNoAds,
//                        [] { ... }});                              // optional 4th: a screen id
//
// Parameters: 0 title term, 1 content term, 2 callback run once the popup has faded out (anything
// callable without arguments), and optionally 3 the identifier of a screen to push after that. Each
// may be an empty std::any or nullptr for "none"; an entry of another kind is logged and counts as
// none; an empty term keeps the text of the previous opening. Closing (button or
// back key) plays BACK, fades out, runs the callback, clears the terms, pushes the follow-up
// screen and then closes, so the follow-up opens above the popup for a moment and stays.
// Callers test IsSpecificUIShown first: a second push would open a second instance.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Localize;
class Text;
}  // namespace engine

class AudioManager;
class GlobalInfo;

class MessagePopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(MessagePopup)

    static constexpr std::string_view kIdentifier = "Popup/MessagePopup";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Localize> localizeTileText;
    engine::Ref<engine::Localize> localizeContentText;
    // The state of the current opening.
    std::string strTitle;
    std::string strContent;
    std::function<void()> action;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<AudioManager> audioManager;
    std::string popupShowAfterClose;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Fades the body in and shows the current terms.
    void UpdateUI();
    // Plays BACK and fades out; then the closing steps (at once when there is no popup fade).
    void Close();
    void HandleSafeChoice() override { Close(); }

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The template: a dimmed full-screen body with the two texts and a close button "CloseButton".
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    // Registers the template under "UI/Popup/MessagePopup" unless a recipe is there already.
    static void RegisterPrefab();

private:
    // Takes the parameters; false (logged) when some are missing or not of the kinds above.
    bool TakeParams(const KivFramework::UI::InitParams& params);
    void FinishClose();
};
