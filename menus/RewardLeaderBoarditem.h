#pragma once
// The tier tile of the ranking popup: the ranking reward reached last (tier art, roman rank and
// the reward itself).
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class RewardRankingRecord;

class RewardLeaderBoarditem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(RewardLeaderBoarditem)

    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Image> backgroundItem;
    engine::Ref<engine::GameObject> listTileItemObject;
    engine::Ref<engine::RectTransform> rectTranform;
    engine::Ref<engine::Image> backgroundRewardImage;
    engine::Ref<engine::Text> textRankReward;
    engine::Ref<engine::GameObject> rewardHeroObject;
    engine::Ref<engine::Image> iconHero;
    engine::Ref<engine::GameObject> rewardCashObject;
    engine::Ref<engine::Text> numberCash;
    engine::Ref<engine::GameObject> rewardBoosterObject;
    engine::Ref<engine::Text> numberBooster;
    engine::Ref<engine::Image> iconBooster;
    int idRewardRanking = -1;

    void UpdateUI(const RewardRankingRecord& record);

    void OnCloned(const engine::CloneMap& map) override;
};
