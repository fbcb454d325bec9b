#pragma once
// The world tournament's result ("Popup/ResultTournamentPopup"). Without parameters it is the loss
// layout, which grants the consolation (one cash booster) when it opens. With [list of
// RewardDataSkin, avatar SpriteHandle] it is the champion's layout: the chest grants the list when
// it is opened, once; leaving before opening it still grants the list. Leaving ends the
// tournament (both flags cleared), shows an unpaced interstitial and returns to the hub.
#include "data/AssetHandle.h"
#include "data/RewardDataSkin.h"
#include "engine/tasks/Routine.h"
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
class Image;
class Transform;
}  // namespace engine

class RewardTournamentItem;

class ResultTournamentPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(ResultTournamentPopup)

    static constexpr std::string_view kIdentifier = "Popup/ResultTournamentPopup";
    static constexpr const char* kReason = "Rank_1_Tournament";

    // Set on the template.
    engine::Ref<engine::CanvasGroup> holder;
    engine::Ref<engine::Animator> animatorPopup;
    engine::Ref<engine::Image> iconCharacterWin;
    engine::Ref<engine::GameObject> winObject;
    engine::Ref<engine::CanvasGroup> canvasGroupChestObject;
    engine::Ref<engine::GameObject> chestObject;
    engine::Ref<engine::Button> buttonShowReward;
    engine::Ref<engine::CanvasGroup> canvasGroupRewardObject;
    engine::Ref<engine::GameObject> rewardObject;
    engine::Ref<RewardTournamentItem> RewardItemTemplate;
    engine::Ref<engine::Transform> parentRewardItem;
    engine::Ref<engine::Button> buttonClaimReward;
    engine::Ref<engine::GameObject> loseObject;
    engine::Ref<engine::Button> buttonClaimLose;
    engine::Ref<RewardTournamentItem> rewardItemLose;
    // State of the current opening.
    std::vector<RewardDataSkin> mRewardList;
    bool isWin = false;
    std::string location;
    std::string reason;
    SpriteHandle sptiteIconCharacter;
    std::function<void()> HideRewardObjectInTournamentMenu;
    // The champion's list has been granted in this opening.
    bool hasGrantRewardList = false;
    bool isLeaving = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Keeps only the first callback ever given.
    void SetActionHideRewardObject(std::function<void()> action);
    // Opens the chest: one cell per reward, each granted.
    void ShowReward();
    void BackToMainMenu();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CRShowWin();
    void GrantRewardList();
    void Leave();
};
