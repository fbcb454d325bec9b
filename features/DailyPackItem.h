#pragma once
// A daily pack cell (no screen fills it): its rewards for a number of rewarded adverts, owned once
// paid. Every advert's count is saved at once.
#include "data/DailyPackRecord.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DailyPackItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyPackItem)

    engine::Ref<engine::Text> namePack, textDiscount;
    engine::Ref<engine::GameObject> discountObject;
    engine::Ref<engine::Button> buttonAds;
    engine::Ref<engine::GameObject> ownerButtonObject;
    engine::Ref<engine::Text> amountAds, amountAdsOrigin;
    DailyPackRecord dailyPackInfor;
    int indexPack = 0;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const DailyPackRecord& record);
    void UpdateUI();
    void Watch();

    static DailyPackItem* MakeTemplate(engine::GameObject* parent);

private:
    void OnWatched();
};
