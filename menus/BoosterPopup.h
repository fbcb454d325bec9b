#pragma once
// The pre-battle boosters ("Popup/BoosterPopupNew", and the older layout "Popup/BoosterPopup"):
// three boosters, each taken with one tap, free while the story progress is 1 (the free offer
// ends for good once the popup opens above level 2), from the stock, or for a rewarded advert. The
// continue button comes in 3 s after opening (unscaled) or as soon as a booster is taken, and
// runs the continue action the merge screen passed (without one: the battle menu opens). The
// back key continues whether the button shows or not.
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class AudioManager;
class BoosterConfig;
class BoosterItem;
class BoosterItemNew;
class ConfigUpgradeLevel;
class GameData;
class GameRemoteConfig;
class GlobalInfo;
class TopBar;

class BoosterPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BoosterPopup)

    static constexpr std::string_view kIdentifier = "Popup/BoosterPopupNew";
    static constexpr std::string_view kOlderIdentifier = "Popup/BoosterPopup";
    static constexpr float kContinueAfter = 3.f;
    static constexpr float kContinueFade = 0.5f;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<TopBar> topBar;
    engine::Ref<engine::Animator> animatorPopup;
    std::vector<engine::Ref<BoosterItem>> BoosterItemList;
    std::vector<engine::Ref<BoosterItemNew>> boosterItemNewList;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Text> TextContinue;
    engine::Ref<engine::CanvasGroup> canvasGroupButtonContinue;

    engine::Tween tweenContinue;
    bool finishShowButtonContinue = false;
    int level = 0;
    std::vector<BoosterType> boosterList{BoosterType::HP, BoosterType::POWER, BoosterType::COIN};
    std::vector<int> listNumberShowBooster{0, 0, 0};
    std::function<void()> actionWhenContinue;
    const ConfigUpgradeLevel* configUpgradeLevel = nullptr;
    BoosterConfig* boosterConfig = nullptr;
    AudioManager* audioManager = nullptr;
    GlobalInfo* globalInfo = nullptr;
    GameData* gameData = nullptr;
    const GameRemoteConfig* gameRemoteConfig = nullptr;
    bool isContinuing = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override;
    void Continue();
    // Shows the continue button now (cancelling the pending 3 s reveal) unless it shows already.
    void ShowContinue();
    // Older layout: draws a type other than `taken` and lets its card call for attention.
    void UpdateButtonAnim(BoosterType taken);
    // The highlight moves to a card not yet taken.
    void UpdateAnimationButtonNew();
    // The advert item type of a booster ("" for kinds without one).
    static std::string AdvertItem(BoosterType type);

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab(bool older);
    static void RegisterPrefab();

private:
    void NewLayout();
    void OlderLayout();
    void StartContinueTimer();
    engine::Routine CREnableAnimator();
};
