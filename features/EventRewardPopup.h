#pragma once
// The claim popup of the battle pass and the season event ("Popup/EventRewardPopup"). It takes one
// record or a list (and optionally a delay before its content shows), turns silver and gold boxes
// into random cash, merges rewards of one kind (heroes stay apart), and grants everything once when
// its claim button is pressed; then it marks the season flags of the records, runs the caller's
// grant action (the battle pass commits its claim flags there) and closes. The claim button takes
// no press before the content is shown, so a quick double press cannot grant an empty list.
#include "data/RewardDataSkin.h"
#include "features/DataForSetRewardInEventRewardPopup.h"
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
class HorizontalLayoutGroup;
class ScrollRect;
}  // namespace engine

class EventRewardItem;

class EventRewardPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(EventRewardPopup)

    static constexpr std::string_view kIdentifier = "Popup/EventRewardPopup";
    static constexpr const char* kDefaultReason = "noel";
    static constexpr const char* kAnimBox = "Base Layer.EventRewardPopup_In";
    static constexpr const char* kAnimNoBox = "Base Layer.EventRewardNotUnlockBox_In";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder, CanvasBox, CanvasReward;
    engine::Ref<engine::GameObject> ImgBox;
    engine::Ref<engine::ScrollRect> ScrollReward;
    engine::Ref<engine::Button> ButtonClaim;
    engine::Ref<engine::GameObject> H_Group;
    engine::Ref<EventRewardItem> candyTemplate, adsTemplate;
    engine::Ref<engine::Animator> animatorPopup;

    // The current opening.
    std::vector<engine::Ref<EventRewardItem>> mCellList;
    bool isBoxReward = false;
    std::vector<RewardDataSkin> mRewardList;
    std::vector<RewardDataSkin> mCombineList;
    EventGroupType groupType = EventGroupType::Candy;
    std::vector<int> mIndexList;
    std::string reason = kDefaultReason;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    std::string playedAnimation;  // the intro state of this opening
    float spacing = 0.f;          // the cells' spacing of this opening

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;

    void SetReason(std::string value) { reason = std::move(value); }
    // Runs right after this opening's grant (none by default; cleared at every opening).
    void SetActionWhenGrant(std::function<void()> action) { actionWhenGrant = std::move(action); }
    void UpdateUI();
    void Continue();
    // Grants the merged rewards and marks the flags; false when this opening already did.
    bool HandleReward();
    bool HasGranted() const { return granted; }

    // Silver and gold boxes as cash, then merged.
    static std::vector<RewardDataSkin> Combine(const std::vector<RewardDataSkin>& rewards);
    static float Spacing(size_t cells);

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void Finish();
    std::function<void()> actionWhenGrant;
    bool granted = false;
    bool contentShown = false;
};
