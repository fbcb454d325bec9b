/*
 * Draws one extra reward of the 7-day calendar as either claimed, with its tick, or open, with its
 * reward view. InitUI has to come first, because UpdateUI looks up the claim flag by the position
 * stored there.
 */
#include "features/DailyRewardExtraItemNew.h"

#include "features/DailyRewardManager.h"
#include "features/LiveUi.h"
#include "features/ShowReawardDailyRewardNew.h"

void DailyRewardExtraItemNew::OnCloned(const engine::CloneMap& map) { LiveUi::Remap(map, tickObject, showReward); }

void DailyRewardExtraItemNew::InitUI(const ConfigDailyRewardRecord& config, int position) {
    record = config;
    numberDay = config.id;
    rewardData = config.RewardExtra;
    nameSkin = config.NameSkinExtra;
    // Claim flags are kept by this position, not by the day in numberDay. While it is still -1 the
    // manager reports the extra as unclaimed.
    indexRewardExtra = position;
    if (showReward) showReward->InitUI(rewardData, nameSkin);
    UpdateUI();
}

void DailyRewardExtraItemNew::UpdateUI() {
    const bool claimed = DailyRewardManager::I()->GetStatusClaimExtraNew(indexRewardExtra);
    LiveUi::Show(tickObject.get(), claimed);
    if (showReward) showReward->SetShowUI(!claimed);
}

DailyRewardExtraItemNew* DailyRewardExtraItemNew::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "ExtraMarkerTemplate", {}, {80.f, 80.f});
    auto* marker = go->AddComponent<DailyRewardExtraItemNew>();
    marker->tickObject = LiveUi::MakeObject(go, "tickObject");
    marker->showReward = ShowReawardDailyRewardNew::MakeTemplate(go, "showReward", 0.f);
    return marker;
}
