#pragma once
// A row of the 30-day daily reward popup: up to five day cells, each from the one-slot or the
// two-slot template by its record.
#include "data/ConfigDailyRewardRecord.h"
#include "foundation/BaseUIComp.h"

#include <vector>

class DailyRewardItem;

class DailyRewardRowItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardRowItem)

    engine::Ref<engine::GameObject> H_Group;
    engine::Ref<DailyRewardItem> templateOneItem;
    engine::Ref<DailyRewardItem> templateTwoItem;
    std::vector<engine::Ref<DailyRewardItem>> mListDailyRewardItem;

    void OnCloned(const engine::CloneMap& map) override;
    // One cell per record under H_Group; both templates hidden.
    void SetData(const std::vector<ConfigDailyRewardRecord>& records);
    // Refills the existing cells in order (cells without a record keep theirs).
    void SetDataAgain(const std::vector<ConfigDailyRewardRecord>& records);

    static DailyRewardRowItem* MakeTemplate(engine::GameObject* parent);
};
