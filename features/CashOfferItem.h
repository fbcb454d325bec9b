#pragma once
// A cell of the cash offers: cash for a number of rewarded adverts, doubled until first claimed,
// starting over after every claim.
#include "data/CashOfferRecord.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CashOfferItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(CashOfferItem)

    engine::Ref<engine::Text> namePack, amountCash, amountAds;
    engine::Ref<engine::Button> buttonAds;
    engine::Ref<engine::GameObject> ownerButtonObject, discountObject, X2Object;
    CashOfferRecord cashOfferInfor;
    int indexPack = 0;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void InitUI(const CashOfferRecord& record);
    void UpdateUI();
    void Watch();
    // The cash a claim gives now.
    int CashNow() const;

    static CashOfferItem* MakeTemplate(engine::GameObject* parent);

private:
    void OnWatched();
};
