#pragma once
// One row of the ranking list (a cell of its recycling list), and the floating row that shows the
// player while the rank animates: a name or "YOU", a flag, a score and the rank as a medal (1 to
// 3), a number on a background (4 to 10) or a bare number.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

#include <string>

namespace engine {
class Animator;
class Image;
class Localize;
class RectTransform;
class Text;
}  // namespace engine
class LeaderboardRankingData;
class RewardRankingRecord;

class LeaderBoardItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(LeaderBoardItem)

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::RectTransform> rectTranform;
    engine::Ref<engine::GameObject> normalGroupObject;
    engine::Ref<engine::Text> nameUser;
    engine::Ref<engine::Localize> localizeNameUser;
    engine::Ref<engine::Image> imageFlag;
    engine::Ref<engine::Text> scoreUser;
    engine::Ref<engine::Image> numberRankingObject;
    engine::Ref<engine::Text> numberRanking;
    engine::Ref<engine::GameObject> iconRankingObject;
    engine::Ref<engine::Image> imageIconRanking;
    engine::Ref<engine::GameObject> backgroundNormal;
    engine::Ref<engine::GameObject> backgroundPlayer;
    engine::Ref<engine::GameObject> rewardGroupObject;
    engine::Ref<engine::RectTransform> rectTransformRewardGroup;
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Image> backgroundItem;
    engine::Ref<engine::GameObject> listTileItemObject;
    engine::Ref<engine::Text> textRankReward;
    engine::Ref<engine::Image> backgroundRewardImage;
    engine::Ref<engine::RectTransform> rectTransformRewardObject;
    engine::Ref<engine::GameObject> rewardHeroObject;
    engine::Ref<engine::Image> iconHero;
    engine::Ref<engine::GameObject> rewardCashObject;
    engine::Ref<engine::Text> numberCash;
    engine::Ref<engine::Image> imageIconCash;
    engine::Ref<engine::GameObject> rewardBoosterObject;
    engine::Ref<engine::Text> numberBooster;
    engine::Ref<engine::Image> iconBooster;

    std::string termYou = "YOU";
    int numberRankingCache = -1;
    bool hasGetRewardRanking = false;
    bool hasChangeReward = false;
    SpriteHandle spriteIconReward;
    bool hasGetRewardCurrentLevel = false;
    // The score shown now.
    int scoreShown = 0;

    void UpdateUI(const LeaderboardRankingData& entry, int rank);
    void UpdateRank(int rank, int score);
    void ShowItem(bool shown);
    void UpdateUIReward(const RewardRankingRecord& record);

    void OnCloned(const engine::CloneMap& map) override;

    static LeaderBoardItem* CreateRow(const std::string& name, engine::GameObject* parent);
};
