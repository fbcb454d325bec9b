#pragma once
// Asks before the stage tournament is reset or quit ("Popup/TournamentConfirmPopup"). Parameters
// [bool reset (true) or quit (false), action run on yes]; both are required: without them the popup
// logs and closes. Yes: click, fade out, close, run the action. No and the back key: back, fade
// out, close.
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Localize;
class Text;
}  // namespace engine

class TournamentConfirmPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TournamentConfirmPopup)

    static constexpr std::string_view kIdentifier = "Popup/TournamentConfirmPopup";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Button> ButtonYes;
    engine::Ref<engine::Button> ButtonNo;
    engine::Ref<engine::Localize> localizeTileText;
    engine::Ref<engine::Localize> localizeContentText;
    // State.
    bool isResetTournament = false;
    std::function<void()> mNextAction;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override { OnClickNo(); }
    void OnClickYes();
    void OnClickNo();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void FadeOutThen(std::function<void()> then);
    bool closing = false;
};
