/*
 * Builds a row of day cells by copying one of two templates per record, and keeps the cells so
 * that later refreshes can refill them without new copies.
 */
#include "features/DailyRewardRowItem.h"

#include "features/DailyRewardItem.h"
#include "engine/ui/RectTransform.h"
#include "features/LiveUi.h"

void DailyRewardRowItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, H_Group, templateOneItem, templateTwoItem);
    engine::RemapAll(mListDailyRewardItem, map);
}

// Appends to the cell list, so a second call would add more cells; refills go through
// SetDataAgain.
void DailyRewardRowItem::SetData(const std::vector<ConfigDailyRewardRecord>& records) {
    float x = -200.f;
    for (const auto& record : records) {
        // A record without a second reward gets the one-slot template.
        DailyRewardItem* tmpl = record.RewardTwo.type == RewardType::None ? templateOneItem.get() : templateTwoItem.get();
        if (!tmpl) continue;
        LiveUi::Show(tmpl, true);
        DailyRewardItem* cell = engine::Instantiate(tmpl, H_Group.get());
        if (!cell) continue;
        engine::RectTransform::Of(cell->gameObject())->set_anchoredPosition({x, 0.f});
        // Moves on only after a cell was made, so a skipped record leaves no gap; five cells stand
        // at -200, -100, 0, 100 and 200.
        x += 100.f;
        cell->SetData(record);
        mListDailyRewardItem.emplace_back(cell);
    }
    LiveUi::Show(templateOneItem.get(), false);
    LiveUi::Show(templateTwoItem.get(), false);
}

// Each cell keeps the template chosen in SetData, even if its new record has a different number of
// rewards.
void DailyRewardRowItem::SetDataAgain(const std::vector<ConfigDailyRewardRecord>& records) {
    for (size_t i = 0; i < mListDailyRewardItem.size() && i < records.size(); ++i)
        if (DailyRewardItem* cell = mListDailyRewardItem[i].get()) cell->SetData(records[i]);
}

DailyRewardRowItem* DailyRewardRowItem::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "RowTemplate", {}, {500.f, 110.f});
    auto* row = go->AddComponent<DailyRewardRowItem>();
    row->H_Group = LiveUi::MakeObject(go, "H_Group");
    row->templateOneItem = DailyRewardItem::MakeTemplate(go, "ItemOne", false);
    row->templateTwoItem = DailyRewardItem::MakeTemplate(go, "ItemTwo", true);
    return row;
}
