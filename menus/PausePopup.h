#pragma once
// The pause of a fight ("Popup/PausePopup", given the battle menu that paused): both fighters
// stop; resume reports the unscaled length of the pause to the battle menu, home gives up the
// match (and a world tournament) and goes to the hub without booking a result. The back key
// resumes. Each of the two leaves acts once.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
}  // namespace engine
class BattleMenu;

class PausePopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(PausePopup)

    static constexpr std::string_view kIdentifier = "Popup/PausePopup";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> ButtonResume;
    engine::Ref<engine::Button> ButtonHome;
    engine::Ref<engine::Animator> animatorPopup;

    engine::Ref<BattleMenu> battleMenu;
    float timeStartPause = 0.f;
    bool isLeaving = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override { Close(); }
    void Close();
    void Home();

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CREnableAnimator();
};
