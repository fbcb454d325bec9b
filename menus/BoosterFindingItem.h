#pragma once
// One offer of the tournament's booster purchase popup: a booster for 100 cash, activated the
// moment it is bought. A purchase without the cash animates the not-enough text and buys nothing.
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class BoosterFindingItem : public engine::Behaviour {
    ENGINE_COMPONENT(BoosterFindingItem)

    static constexpr const char* kReason = "Use Cash For Booster Tournament";
    static constexpr const char* kAttentionState = "ButtonScaleBoosterFindingItem";

    // Set on the template.
    BoosterType boosterType = BoosterType::HP;
    engine::Ref<engine::Button> buttonCash;
    engine::Ref<engine::RectTransform> rectItem;
    engine::Ref<engine::RectTransform> rectContain;
    engine::Ref<engine::CanvasGroup> canvasgroupItem;
    engine::Ref<engine::Animator> animatorItem;
    engine::Ref<engine::GameObject> textNotEnoughCashObject;
    engine::Ref<engine::CanvasGroup> canvasgroupTextNotEnoughCash;
    engine::Ref<engine::RectTransform> rectTextNotEnoughCash;
    bool isLastRight = false;
    bool isLashLeft = false;
    engine::Vector2 deltaSizeDefault{263.f, 300.f};
    // State.
    bool hasRunTextNotEnoughCash = false;
    bool hasClickButtonCash = false;
    bool hasRunAnimationButton = false;
    int amountCashOfButtonCash = 100;
    std::function<void()> actionWhenClick;
    std::function<void()> actionUpdatePopup;
    int numberBooster = 0;

    void InitItem();
    // Each kept only when none is set yet.
    void SetActionWhenClick(std::function<void()> action);
    void SetActionUpdatePopup(std::function<void()> action);
    void RunAnimationButton();
    bool HasRunAnimationButton() const { return hasRunAnimationButton; }
    void UpdateNumberBooster(int number) { numberBooster = number; }
    BoosterType GetBoosterType() const { return boosterType; }
    void ClickButtonCash();

    void Awake() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    static BoosterFindingItem* Create(engine::GameObject* parent, BoosterType type);

private:
    void RunTextNotEnoughCash();
    void RunHideAnimation();
    void KillTweens();
};
