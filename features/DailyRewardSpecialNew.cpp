/*
 * Keeps a copy of the day's record and passes its first three rewards, each with its skin name, to
 * the matching views; a view that is not set is skipped.
 */
#include "features/DailyRewardSpecialNew.h"

#include "features/LiveUi.h"
#include "features/ShowReawardDailyRewardNew.h"

void DailyRewardSpecialNew::OnCloned(const engine::CloneMap& map) { LiveUi::Remap(map, showRewardOne, showRewardTwo, showRewardThree); }

void DailyRewardSpecialNew::InitUI(const ConfigDailyRewardRecord& config) {
    record = config;
    if (showRewardOne) showRewardOne->InitUI(config.RewardOne, config.NameSkinOne);
    if (showRewardTwo) showRewardTwo->InitUI(config.RewardTwo, config.NameSkinTwo);
    if (showRewardThree) showRewardThree->InitUI(config.RewardThree, config.NameSkinThree);
}
