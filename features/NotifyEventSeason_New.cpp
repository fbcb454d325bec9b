/*
 * Redraws the badge on enabling and after each earned advert; IsDue fetches the token total
 * itself, so UpdateNotify needs no arguments.
 */
#include "features/NotifyEventSeason_New.h"

#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "features/LiveUi.h"
#include "services/GameAds.h"
#include "state/GameData.h"

void NotifyEventSeason_New::OnEnable() {
    engine::Ref<NotifyEventSeason_New> self(this);
    subscription = GameAds::EventOnAdsViewedIncrease.Add(this, [self] { if (self) self->UpdateNotify(); });
    UpdateNotify();
}

void NotifyEventSeason_New::OnDisable() {
    GameAds::EventOnAdsViewedIncrease.Remove(subscription);
    subscription = 0;
}

// Each node has its own price, not a running total, so r holds what is left after the earlier
// nodes. With 25 tokens and three nodes at 10, two are reached and the remaining 5 end the walk.
// Without table or game data nothing is due.
bool NotifyEventSeason_New::IsDue() {
    const ConfigBattlePassNew* table = ConfigDataManager::configBattlePassNew;
    const GameData* data = GameData::I();
    if (!table || !data) return false;
    int r = data->GetEventCurrency();
    for (const auto& node : table->records) {
        if (node.numberToken > r) break;
        r -= node.numberToken;
        if (node.rewardTypeFree != RewardType::None && !data->IsClaimRewardFreeBattlePassNew(node.id)) return true;
        if (data->HasUseVipBattlePassNew() && node.rewardTypeVip != RewardType::None &&
            !data->IsClaimRewardVipBattlePassNew(node.id))
            return true;
    }
    return false;
}

void NotifyEventSeason_New::UpdateNotify() { LiveUi::Show(notifyObject.get(), IsDue()); }
