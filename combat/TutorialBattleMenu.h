#pragma once
// The overlay of the first story battle, "Menu/TutorialBattleMenu": it spotlights the attack
// button and then the ultimate button, locks every other control, counts presses on the frame a
// finger comes down, saves each finished step, waits for the fight to reach the state a step
// needs, and at the end gives both fighters full HP and a sixth of their energy before it closes.
// The game mode is TRAINING while it is open (fighters refill instead of dying) and is restored
// however the overlay closes. Steps saved as done are skipped.
#include "combat/StepTutorial.h"
#include "engine/core/GameObject.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "state/GameMode.h"

#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
}

class TutorialBattleMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TutorialBattleMenu)

    static constexpr const char* kIdentifier = "Menu/TutorialBattleMenu";
    static constexpr int ATK = 0;
    static constexpr int ULTIMATE = 1;

    engine::Ref<engine::CanvasGroup> Holder;
    std::vector<engine::Ref<StepTutorial>> StepTutorialBattle;
    std::vector<engine::Ref<engine::VirtualButton>> touchButtonRigs;
    engine::Ref<engine::VirtualStick> touchDynamicJoyRigs;
    engine::Ref<engine::VirtualStick> joystick;
    int step = ATK;
    int _countInput = 0;
    bool isCanTouch = false;
    bool isCanTouchHold = false;
    bool isDoneAllTutorialBattle = true;
    bool hasFullInput = false;
    int maxInput = 1;
    // The control the spotlight is on (-1: none).
    int spotlight = -1;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Locks every control, then unlocks the one at `index` (-1 keeps all locked).
    void EnableOneInputRig(int index);
    // Unlocks every control, then locks the one at `index`.
    void DisableOneInputRig(int index);
    void GetPosMasked(int index) { spotlight = index; }

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CheckTutorial();
    bool Held() const;
    void FadePanel(int index, float alpha);
    void SetMovementLocked(bool locked);

    GameMode rememberedMode_ = GameMode::VERSUS;
    bool modeChanged_ = false;
};
