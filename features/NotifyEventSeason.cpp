/*
 * Two signals, a token change and an earned advert, lead to the same UpdateNotify, which reads
 * fresh totals and lets IsDue decide whether the badge shows. OnEnable also refreshes once itself,
 * to catch changes made while nothing was subscribed.
 */
#include "features/NotifyEventSeason.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigEventSeason.h"
#include "features/LiveUi.h"
#include "services/GameAds.h"
#include "state/GameData.h"

void NotifyEventSeason::OnEnable() {
    engine::Ref<NotifyEventSeason> self(this);
    auto refresh = [self] { if (self) self->UpdateNotify(); };
    currencySubscription = GameData::EventOnEventCurrencyChanged.Add(this, refresh);
    advertSubscription = GameAds::EventOnAdsViewedIncrease.Add(this, refresh);
    UpdateNotify();
}

void NotifyEventSeason::OnDisable() {
    GameData::EventOnEventCurrencyChanged.Remove(currencySubscription);
    GameAds::EventOnAdsViewedIncrease.Remove(advertSubscription);
}

// Stops at the first row that neither total reaches, so it relies on thresholds that rise down the
// table. With 25 tokens, no adverts and token thresholds 10, 20 and 30, the third row ends the
// walk.
bool NotifyEventSeason::IsDue(int tokens, int adverts) {
    const ConfigEventSeason* table = ConfigDataManager::configEventSeason;
    const GameData* data = GameData::I();
    if (!table || !data) return false;
    for (size_t row = 0; row < table->records.size(); ++row) {
        const auto& r = table->records[row];
        if (tokens < r.QuantityCandy && adverts < r.QuantityAds) break;
        const int i = static_cast<int>(row);
        if (tokens >= r.QuantityCandy) {
            if (!data->GetEventSeasonReward(EventGroupType::Candy, i)) return true;
        } else if (!data->GetEventSeasonReward(EventGroupType::Ads, i)) {
            return true;
        }
    }
    return false;
}

void NotifyEventSeason::UpdateNotify() {
    const GameData* data = GameData::I();
    const GameAds* ads = GameAds::I();
    const int tokens = data ? data->GetEventCurrency() : 0;
    // The count from NumberAdsGetToken is taken off: 12 viewed less 5 leaves 7.
    const int adverts = (ads ? ads->GetRewardAdsViewNumber() : 0) - (data ? data->NumberAdsGetToken() : 0);
    LiveUi::Show(IconEventSeason.get(), IsDue(tokens, adverts));
}
