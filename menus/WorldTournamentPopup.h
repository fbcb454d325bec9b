#pragma once
// The world tournament's invitation ("Popup/WorldTournamentPopup"): join or no thanks, with the
// time left of the open window counted on the server clock. Parameters [DateTime end of the
// window, bool no countdown]; without them the flag is false and the end keeps its previous value.
// With the countdown on, the popup closes itself once the window has ended.
#include "foundation/BaseUIMenu.h"
#include "foundation/DateTime.h"
#include "engine/tasks/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class WorldTournamentPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(WorldTournamentPopup)

    static constexpr std::string_view kIdentifier = "Popup/WorldTournamentPopup";

    // Set on the template.
    engine::Ref<engine::Button> buttonJoin;
    engine::Ref<engine::Button> buttonNoThanks;
    engine::Ref<engine::Text> textTimeRemain;
    engine::Ref<engine::CanvasGroup> canvasgroupButtonNoThank;
    engine::Ref<engine::Animator> animatorPopup;
    engine::Ref<engine::Animator> animatorButton;
    engine::Ref<engine::Animator> animatorCashLoop;
    engine::Ref<engine::RectTransform> rectButtonJoin;
    // State.
    KivFramework::DateTime dateEndTournament{};
    bool useCheatShowButtonTournament = false;

    // "{0}d {1}h {2}m" from one day on, else "{0}h {1}m {2}s", of the whole seconds not below
    // `secondsLeft`.
    static std::string FormatTimeRemain(double secondsLeft);

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnClickJoin();
    void OnClickNoThanks();

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CRShowNoThanks();
    engine::Routine CRShowJoinButton();
};
