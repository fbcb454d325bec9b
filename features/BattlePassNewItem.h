#pragma once
// One node of the battle pass: its progress segment, its free and VIP rewards with their claim
// looks, and the claims. A node is reached once the tokens reach its cumulative cost. A claim hands
// the reward to the event reward popup; the node's claimed flag is saved when that popup grants,
// so a claim interrupted before the grant can be made again and is never paid twice.
#include "data/BattlePassNewInfor.h"
#include "data/RewardData.h"
#include "features/DataForSetRewardInEventRewardPopup.h"
#include "foundation/BaseUIComp.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Localize;
class RectTransform;
class Text;
}  // namespace engine

class EventSeasonNewPopup;

class BattlePassNewItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(BattlePassNewItem)

    static constexpr int kCashForOwnedHero = 500;

    // Set on the template.
    engine::Ref<engine::RectTransform> rectProgress;
    engine::Ref<engine::GameObject> progressNodeObject;
    engine::Ref<engine::Text> indexNode;
    bool hasShowProgressNode = true;
    bool hasRunProgressWhenFullProgress = false;
    // VIP side.
    engine::Ref<engine::GameObject> vipObject;
    engine::Ref<engine::RectTransform> rectVipObject;
    engine::Ref<engine::GameObject> rewardVipObject, cashRewardSingleObject, boosterRewardSingleObject;
    engine::Ref<engine::Image> iconCashRewardSingle, iconBoosterRewardSingle;
    engine::Ref<engine::Text> amountCashRewardSingle, amountBoosterRewardSingle;
    engine::Ref<engine::Localize> localizeNameBooster;
    engine::Ref<engine::GameObject> lockRewardInVipObject, rewardCharacterVipObject;
    engine::Ref<engine::Image> iconCharacterVip;
    engine::Ref<engine::Text> nameCharacterVip;
    engine::Ref<engine::GameObject> lockCharacterInVipObject, glowVipObject;
    engine::Ref<engine::Button> buttonVip;
    engine::Ref<engine::GameObject> backgroundNormalRewardVip, backgroundNormalCharacterVip, backgroundClaimRewardVip,
        backgroundClaimCharacterVip, checkVipObject, glowRewardVip, glowCharacterVip, effectVip, iconLockRewardObject,
        iconLockCharacterObject;
    // Free side.
    engine::Ref<engine::GameObject> freeObject;
    engine::Ref<engine::RectTransform> rectFreeObject;
    engine::Ref<engine::GameObject> cashRewardFreeObject, boosterRewardFreeObject;
    engine::Ref<engine::Image> iconCashRewardFree, iconBoosterRewardFree;
    engine::Ref<engine::Text> amountCashRewardFree, amountBoosterRewardFree;
    engine::Ref<engine::GameObject> characterRewardFreeObject;
    engine::Ref<engine::Image> iconCharacterRewardFree;
    engine::Ref<engine::Text> nameCharacterRewardFreeObject;
    engine::Ref<engine::GameObject> glowFreeObject;
    engine::Ref<engine::Button> buttonFree;
    engine::Ref<engine::GameObject> backgroundNormalFree, backgroundClaimFree, checkFreeObject, glowRewardFreeObject,
        effectFree, lockFreeObject;

    // State.
    int indexReward = 0;
    int totalNumberTokenUnlock = 0;
    float widthMaxProgress = 0.f;
    int numberTokenUnlock = 0;
    BattlePassNewInfor battlePassNewInfor;
    RewardData rewardDataFree{RewardType::None}, rewardDataVip{RewardType::None};
    bool hasClaimVip = false, hasClaimFree = false;
    bool canClaimVip = false, canClaimFree = false;
    bool hasChangeRewardVip = false, hasChangeRewardFree = false;
    bool isItemLast = false;
    // A side handed to the event reward popup whose grant has not come yet.
    bool pendingFree = false, pendingVip = false;
    float progressWidth = 0.f;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    void InitItem(const BattlePassNewInfor& record, int cumulativeCost);
    void UpdateProgress(int tokens, bool animate);
    void UpdateCharacterReward();
    void UpdateBackgroundFree();
    void UpdateBackgroundVip();
    void UpdateLockVip();
    void SetUnlockNode(int tokens);
    void ClickButtonFree();
    void ClickButtonVip();
    void ClaimRewardFree();
    void ClaimRewardVip();
    // The claimable records of this node (free first), each side marked as handed over.
    std::vector<DataForSetRewardInEventRewardPopup> GetDataReward();
    // Saves the claimed flag of a handed-over side (the event reward popup's grant).
    void CommitClaim(bool vip);

    DataForSetRewardInEventRewardPopup Record(bool vip) const;
    bool IsReached(int tokens) const { return tokens >= totalNumberTokenUnlock; }

    static BattlePassNewItem* MakeTemplate(engine::GameObject* parent);

private:
    void FillVip();
    void FillFree();
    void ChangeRewardWithRewardCharacterHasUnlock(bool vip);
    void HandOver(bool vip);
};
