#pragma once
// The season event's badge: shown while a reached row of either track is unclaimed, refreshed when
// shown, when the tokens change and after every earned advert.
#include "foundation/BaseUIComp.h"

class NotifyEventSeason : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(NotifyEventSeason)

    engine::Ref<engine::GameObject> IconEventSeason;

    void OnCloned(const engine::CloneMap& map) override { IconEventSeason.Remap(map); }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateNotify();
    // Whether the walk over the rows finds an unclaimed reached reward.
    static bool IsDue(int tokens, int adverts);

private:
    uint64_t currencySubscription = 0, advertSubscription = 0;
};
