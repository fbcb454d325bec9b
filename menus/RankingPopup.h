#pragma once
// The local leaderboard after a story battle ("Popup/RankingPopup"): the board is updated, the
// list shown and the player's row travels from the previous rank to the new one while the rank
// and score count; only buttonOK closes it (running the close action first, when one was given).
// Whatever the frame lengths, the confirm step runs once and the OK button always appears, so the
// popup can always be closed.
#include "data/RewardDataSkin.h"
#include "data/RewardRankingRecord.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RecyclingList;
class ScrollRect;
}  // namespace engine
class ConfigRewardRanking;
class LeaderBoardItem;
class RewardLeaderBoarditem;
class TopBar;

class RankingPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(RankingPopup)

    static constexpr std::string_view kIdentifier = "Popup/RankingPopup";
    static constexpr int kRows = 1000;
    static constexpr float kRowSize = 100.f;
    // The timeline of the animation (seconds of game time).
    static constexpr float kStartWait = 0.4f;
    static constexpr float kBeforeMove = 0.8f;
    static constexpr float kRowPlay = 0.17f;
    static constexpr float kRowHold = 0.8f;
    static constexpr float kTravel = 1.5f;
    static constexpr float kConfirmAt = 1.4f;
    static constexpr float kEndAt = 1.85f;

    static inline RankingPopup* I = nullptr;

    // Set on the template.
    engine::Ref<TopBar> topBar;
    engine::Ref<engine::Button> buttonOK;
    engine::Ref<engine::RecyclingList> rankingScroller;
    engine::Ref<engine::CanvasGroup> rankingScrollerCanvas;
    engine::Ref<LeaderBoardItem> playerRankingItem;
    engine::Ref<LeaderBoardItem> leaderBoardItemTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> iconRewardObject;
    engine::Ref<engine::Image> imageIconReward;
    engine::Ref<RewardLeaderBoarditem> rewardRankingTop;

    // Per opening.
    int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
    std::function<void()> actionCallBack;
    bool fisrtShow = false;
    std::vector<const RewardRankingRecord*> listRewardRanking;
    std::vector<int> listIndexRewardItem;
    std::vector<RewardDataSkin> listDataReward;
    int indexReward = 0;
    int lenghtListRewardRanking = 0;
    const ConfigRewardRanking* configRewardRanking = nullptr;
    int lenghtRecordRewardRanking = 0;
    bool hasConfirmed = false;
    bool isClosing = false;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnClickOK();
    // The row the list jumps to so that position `p` is the fourth row in sight.
    static int ScrollTarget(int p) { return p < 4 ? 0 : std::min(kRows - 1, p - 3); }
    // The rank (1-based) and score the travelling row shows `t` seconds into its travel.
    static std::pair<int, int> Shown(int lastRank, int currentRank, int lastScore, int currentScore, float t);

    void FillRow(engine::GameObject* view, int dataIndex);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CRRankAnimation();
    void Confirm();
    void Finish();
    void CollectRankingRewards();
};
