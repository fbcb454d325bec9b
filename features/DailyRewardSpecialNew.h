#pragma once
// A 7-day cell variant with three reward views that copies its record's rewards into them; no screen uses it.
#include "data/ConfigDailyRewardRecord.h"
#include "foundation/BaseUIComp.h"

class ShowReawardDailyRewardNew;

class DailyRewardSpecialNew : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardSpecialNew)

    engine::Ref<ShowReawardDailyRewardNew> showRewardOne, showRewardTwo, showRewardThree;
    ConfigDailyRewardRecord record;

    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const ConfigDailyRewardRecord& config);
};
