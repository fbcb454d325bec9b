/*
 * Listens to the daily-reward signal only while enabled, and redraws the badge at once in OnEnable
 * so that a change made while it was disabled still shows.
 */
#include "features/NotifyDailyReward.h"

#include "features/DailyRewardManager.h"
#include "features/LiveUi.h"

void NotifyDailyReward::OnEnable() {
    engine::Ref<NotifyDailyReward> self(this);
    subscription = DailyRewardManager::EventUpdateNotifyDailyReward.Add(this, [self] {
        if (self) self->UpdateNotify();
    });
    UpdateNotify();
}

void NotifyDailyReward::OnDisable() {
    DailyRewardManager::EventUpdateNotifyDailyReward.Remove(subscription);
    subscription = 0;
}

void NotifyDailyReward::UpdateNotify() {
    LiveUi::Show(IconNotify.get(), DailyRewardManager::I()->CanClaimDailyReward());
}
