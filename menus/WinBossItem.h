#pragma once
// One chest of the boss-win popup: closed, its button shown after the intro, opened for free (the
// first) or for a rewarded advert, then revealing the drawn reward. A chest is taken once: taps
// after that are ignored and its button goes away.
#include "data/RewardType.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIComp.h"

#include <functional>

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class WinBossPopup;

class WinBossItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(WinBossItem)

    static constexpr const char* kAdvertPlacement = "Reward_Bonus_Win_Boss";

    // Set on the template.
    engine::Ref<engine::RectTransform> rectContain;
    engine::Ref<engine::GameObject> rewardObject;
    engine::Ref<engine::Button> buttonOpen;
    engine::Ref<engine::GameObject> rewardUnlockObject;
    engine::Ref<engine::GameObject> cashObject;
    engine::Ref<engine::RectTransform> rectCashObject;
    engine::Ref<engine::Text> amountCash;
    engine::Ref<engine::Image> iconCash;
    engine::Ref<engine::GameObject> boosterObject;
    engine::Ref<engine::RectTransform> rectBoosterObject;
    engine::Ref<engine::Image> iconBooster;
    engine::Ref<engine::GameObject> openObject;  // the advert face of the button
    engine::Ref<engine::GameObject> freeObject;  // the free face
    engine::Ref<engine::Animator> animatorButtonOpenObject;
    engine::Ref<engine::RectTransform> rectTransformButtonOpenObject;
    engine::Ref<engine::Animator> animatorReward;
    engine::Ref<engine::GameObject> tickObject;
    float timeWaitShowReward = 0.53f;
    float timeWaitShowTick = 0.73f;

    bool isGetReward = false;
    int rewardType = -1;
    int amountReward = 0;
    // Takes the chest: draws and stores the reward in it.
    std::function<void(WinBossItem*)> actionGetReward;
    std::function<void(bool)> actionLockWinBossPopup;
    engine::Ref<WinBossPopup> winBossPopup;

    void ResetItem();
    // The closed chest appears ("Chest_Scale", then idle).
    void ShowChest();
    // The button appears on its current face.
    void ShowButton();
    // Moves to the advert face unless it is on it already.
    void ChangeToAdsFace();
    bool IsOnAdsFace() const;
    void OnClickOpen();
    // The drawn reward is revealed.
    void ShowReward();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static WinBossItem* CreateTemplate(const char* name, engine::GameObject* parent);

private:
    void Take();
    engine::Routine CRReveal();
    engine::Routine CRChest();
    engine::Routine CRButton();
};
