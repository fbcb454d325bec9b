/*
 * Passes the first reward and its skin to the view, if one is set, and keeps the whole record.
 */
#include "features/DailyRewardNormalNew.h"

#include "features/LiveUi.h"
#include "features/ShowReawardDailyRewardNew.h"

void DailyRewardNormalNew::OnCloned(const engine::CloneMap& map) { LiveUi::Remap(map, showReward); }

void DailyRewardNormalNew::InitUI(const ConfigDailyRewardRecord& config) {
    record = config;
    if (showReward) showReward->InitUI(config.RewardOne, config.NameSkinOne);
}
