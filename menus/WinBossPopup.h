#pragma once
// The end of a won story battle against a boss ("Popup/WinBossPopup"): it books the win, shows the
// level's cash and token rewards and the best prize of a bonus set drawn at random, and lets the
// player open chests: the first free, every further one for a rewarded advert, each drawing one
// bonus by weight without replacement. Finish hands everything to the reward list, which grants
// it; then back to the hub. The back key does nothing.
#include "data/AssetHandle.h"
#include "data/RewardData.h"
#include "data/RewardDataSkin.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class ConfigEnemy;
class ConfigRewardBonusLevelBoss;
class RewardBonusLevelBossInfor;
class ShowRewardBossItem;
class WinBossItem;

class WinBossPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(WinBossPopup)

    static constexpr std::string_view kIdentifier = "Popup/WinBossPopup";
    static constexpr const char* kBonusPath = "DataTable/ConfigRewardBonusLevelBoss";
    static constexpr float kRevealFinishAfter = 5.5f;

    // Set on the template.
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> containShowReward;
    engine::Ref<ShowRewardBossItem> showRewardItemTemplate;
    engine::Ref<engine::GameObject> cashBestPrizeObject;
    engine::Ref<engine::Text> amountCashBestPrize;
    engine::Ref<engine::Image> iconCashBestPrize;
    engine::Ref<engine::GameObject> boosterBestPrizeObject;
    engine::Ref<engine::Image> iconBoosterBestPrize;
    std::vector<engine::Ref<WinBossItem>> listWinBoosterItem;
    engine::Ref<engine::Button> buttonFinish;
    engine::Ref<engine::CanvasGroup> canvasGroupButtonFinish;

    // State.
    const ConfigRewardBonusLevelBoss* configRewardBonus = nullptr;
    int lenghtListRewardInfor = 0;
    const RewardBonusLevelBossInfor* currentRewardInfor = nullptr;
    float totalPercent = 0.f;
    std::vector<int> listIndexRewardBonusHasGet;
    std::optional<RewardData> rewardDataCash;
    std::optional<RewardData> rewardDataToken;
    std::vector<RewardDataSkin> listReward;
    engine::Tween revealFinishTask;
    const ConfigEnemy* configEnemy = nullptr;
    bool hasFinished = false;  // Finish acts once per opening

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // A chest is opened: the draw is stored in it, the finish button comes in, the other chests
    // move to their advert face.
    void ActionGetReward(WinBossItem* item);
    void ActionLockPopup(bool locked);
    // The weighted draw without replacement over the current set; the index drawn.
    int DrawReward();
    void Finish();

    // Cash art by amount (up to 49, 50 to 100, above) and booster art by reward kind.
    static SpriteHandle CashArt(int amount);
    static SpriteHandle BoosterArt(RewardType kind);
    static bool IsBoosterReward(RewardType kind);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CRChestIntro();
    void RevealFinish();
    void ShowLevelReward(const RewardData& reward);
};
