#pragma once
// An extra-reward marker on the 7-day popup's progress bar: the day it is reached and its tick.
#include "data/ConfigDailyRewardRecord.h"
#include "foundation/BaseUIComp.h"

class ShowReawardDailyRewardNew;

class DailyRewardExtraItemNew : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardExtraItemNew)

    engine::Ref<engine::GameObject> tickObject;
    engine::Ref<ShowReawardDailyRewardNew> showReward;
    int numberDay = 0;
    ConfigDailyRewardRecord record;
    RewardData rewardData{RewardType::None};
    std::string nameSkin;
    int indexRewardExtra = -1;

    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const ConfigDailyRewardRecord& config, int position);
    void UpdateUI();

    static DailyRewardExtraItemNew* MakeTemplate(engine::GameObject* parent);
};
