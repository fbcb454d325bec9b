#pragma once
// One item of the Christmas reward chain: its reward, and its one button (free, cash price, or one
// or more rewarded adverts). Its progress is the chain value of its record.
#include "data/EventChristmasEndlessRecord.h"
#include "foundation/BaseUIComp.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class Image;
class Localize;
class Text;
}  // namespace engine

class ChristmasEndlessItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(ChristmasEndlessItem)

    // Set on the template.
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::GameObject> effectHighlightObject;
    engine::Ref<engine::GameObject> cashBoosterObject, cashObject;
    engine::Ref<engine::Image> cashImage;
    engine::Ref<engine::GameObject> boosterObject;
    engine::Ref<engine::Image> iconBooster;
    engine::Ref<engine::Localize> localizeNameBooster;
    engine::Ref<engine::Text> amountCashBooster;
    engine::Ref<engine::GameObject> characterObject;
    engine::Ref<engine::Image> imageCharacter;
    engine::Ref<engine::Animator> animatorItem, animatorButton;
    engine::Ref<engine::GameObject> buttonGroupObject;
    engine::Ref<engine::Button> buttonUse;
    engine::Ref<engine::GameObject> freeObject, lockObject, adsButtonObject, adsFreeObject, adsAmountObject;
    engine::Ref<engine::Localize> paraLocalizeAdsAmount;
    engine::Ref<engine::GameObject> cashButtonObject;
    engine::Ref<engine::Text> amountCashButton;

    // State.
    EventChristmasEndlessRecord dataItem;
    std::function<void()> actionWhenGetReward;
    int indexItem = -1;
    bool isLock = false;
    bool isLastReward = false;
    std::string rewardType, rewardId;  // as tracked
    std::string animationState;        // the item's animator state last asked for

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    void Inititem(const EventChristmasEndlessRecord& record, int index);
    void UpdateUIItem();
    void UnlockItem();
    void ClickButton();
    void RunAnimationHighligh();
    void HideEffectHighLight();
    void RunAnimationIdle();
    bool IsLockItem() const { return isLock; }
    int GetIndexItem() const { return indexItem; }
    void SetIsLastReward(bool last) { isLastReward = last; }
    void SetActionWhenGetReward(std::function<void()> action) { actionWhenGetReward = std::move(action); }

    // The chain's values: open (-2, 0, or some adverts watched), taken (-3, or the price paid or
    // watched), else locked. A free record after the first is open at 0 and taken at -3.
    static bool IsOpen(int value, int price);
    static bool IsTaken(int value, int price);
    // Adverts watched of an open record.
    static int Watched(int value) { return value >= 1 ? value : 0; }

    static ChristmasEndlessItem* MakeTemplate(engine::GameObject* parent);

private:
    int Value() const;
    void SetValue(int value);
    void HandOut();
};
