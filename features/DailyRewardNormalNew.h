#pragma once
// A 7-day cell variant with one reward view that copies its record's rewards into them; no screen uses it.
#include "data/ConfigDailyRewardRecord.h"
#include "foundation/BaseUIComp.h"

class ShowReawardDailyRewardNew;

class DailyRewardNormalNew : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardNormalNew)

    engine::Ref<ShowReawardDailyRewardNew> showReward;
    ConfigDailyRewardRecord record;

    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const ConfigDailyRewardRecord& config);
};
