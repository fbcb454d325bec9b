#pragma once
// The battle pass ("Popup/EventSeasonPopup_New"): a track of nodes climbed with event tokens, each
// with a free and a VIP reward; the VIP track opens after a remotely set number of rewarded adverts.
// A node is reached once the tokens reach its cumulative cost, and past the last cost the current
// node is the last. Claims go through the event reward popup.
#include "features/DataForSetRewardInEventRewardPopup.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Localize;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class BattlePassNewItem;
class BattlePassScrollView;
class UpdatePostionFollowPositionInUI;

class EventSeasonNewPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(EventSeasonNewPopup)

    static constexpr std::string_view kIdentifier = "Popup/EventSeasonPopup_New";
    static constexpr const char* kAdvertItem = "Unlock Battle Pass Vip";

    // Set on the template.
    engine::Ref<BattlePassNewItem> nodeTemplate;
    engine::Ref<engine::GameObject> containItem;
    engine::Ref<engine::Button> buttonBack, buttonClaimAll;
    engine::Ref<engine::RectTransform> rectNotificationVip, rectNotificationFree;
    engine::Ref<engine::Localize> localizeNotificationVip, localizeNotificationFree;
    engine::Ref<UpdatePostionFollowPositionInUI> updatePositionVip, updatePositionFree;
    engine::Ref<engine::Localize> paraLocalizeAdsAmount;
    engine::Ref<BattlePassScrollView> scrollRect;
    engine::Ref<engine::RectTransform> rectProgress;
    engine::Ref<engine::Text> numberToken;
    engine::Ref<engine::Button> buttonTutorialInProgressToken;
    engine::Ref<engine::Button> buttonUnlockVip, buttonUnlockVipInVipPass, buttonIconVipPass,
        buttonShowUnlockVipInExclusiveReward;
    engine::Ref<engine::GameObject> inUseObject, lockVipPassObject;

    // State.
    std::vector<engine::Ref<BattlePassNewItem>> battlePassNewItems;
    float sizeDeltaXMaxOfProgress = 0.f;
    int numberTokenCurrent = -1;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    std::function<void()> mNextAction;
    int numberRewardCanClaim = 0;
    int totalNode = 0;
    float targetScroll = 0.f;
    int pulsedNode = -1;
    bool pulsedFree = false;
    float progressWidth = 0.f;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnEnable() override;
    void OnDisable() override;

    // The last node whose cumulative cost the tokens reach; 0 when none is reached.
    static int GetCurrentNode(const std::vector<int>& costs, int tokens);
    // The top bar: the label's cost and the bar's fill (0..1) for the tokens.
    static void ProgressOf(const std::vector<int>& costs, int tokens, int& label, float& fill);

    void UpdateProgress();
    void ClaimAll();
    void ShowAdsUnlockVip();
    void ShowPopupUnlockVip();
    void UpdateNumberAds();
    void UpdateUIWhenUnlockVip();
    void UpdateShowButtonClaimAll();
    void ShowNotificationVip(engine::Transform* at, const std::string& term, engine::Vector3 offset);
    void ShowNotificationFree(engine::Transform* at, const std::string& term, engine::Vector3 offset);
    void HideNotificationWhenDrag();
    void ShowTutorial();
    void Back();
    int Tokens() const;
    std::vector<int> Costs() const;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void CountClaimable();
    void UpdateVipControls();
    void ShowBubble(bool vip, engine::Transform* at, const std::string& term, engine::Vector3 offset);
    void HideBubble(bool vip);
    std::vector<uint64_t> subscriptions;
    int bubbleToken[2] = {0, 0};
};
