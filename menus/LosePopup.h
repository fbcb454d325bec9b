#pragma once
// The end of a lost battle outside the tournament ("Popup/LosePopup"): it books the loss when it
// opens and, once per visit to the hub, offers a revive for a rewarded advert during a 25 s
// countdown; otherwise (or when the countdown runs out) the player leaves through the ranking
// popup to the hub. Leaving happens once, whatever races it: the first leave stops the countdown,
// and later presses or a revive advert that pays out after leaving began are ignored.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/ValueTween.h"
#include "state/GameMode.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class LosePopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(LosePopup)

    static constexpr std::string_view kIdentifier = "Popup/LosePopup";
    // The warning starts at this many seconds left.
    static constexpr int kWarningAt = 10;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::CanvasGroup> HolderLose;
    engine::Ref<engine::Text> TextCountDown;
    engine::Ref<engine::Button> ButtonReplay;
    engine::Ref<engine::Button> ButtonNoThanks;
    engine::Ref<engine::Text> TextNoThanks;
    engine::Ref<engine::Animator> warningAnimator;
    engine::Ref<engine::CanvasGroup> HolderLose2;
    engine::Ref<engine::Button> ButtonContinue;
    ValueTween valueCounter = DefaultCounter();

    GameMode curMode = GameMode::VERSUS;
    // The whole seconds the countdown shows now (taken from the count itself, not its label).
    int timeCurrent = 0;
    // Leaving or reviving has begun; nothing else may start.
    bool isLeaving = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;
    void HandleSafeChoice() override { ClickNoThank(); }
    void Replay();
    void ClickNoThank();
    void Continue();

    // The rewarded-advert placement of a revive in that mode.
    static std::string RevivePlacement(GameMode mode);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    static ValueTween DefaultCounter();
    void StartCountdown();
    void OnCount(int value);
    void Leave(bool withClick);
    engine::Routine CRHubLight();
    engine::Tween counter_;
    engine::Tween noThanksReveal_;
};
