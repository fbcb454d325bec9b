/*
 * Fills a fixed row of cells from the cash offer table and closes on its button. CreatePrefab
 * builds the cells, OnCloned points the list at the copies, and Awake then binds each cell to the
 * record at the same position; after that the cells run themselves.
 */
#include "features/CashOfferPopup.h"

#include "data/CashOfferConfig.h"
#include "data/ConfigDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "features/CashOfferItem.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

void CashOfferPopup::OnCloned(const engine::CloneMap& map) {
    engine::RemapAll(listItem, map);
    buttonPopup.Remap(map);
}

void CashOfferPopup::Awake() {
    const CashOfferConfig* table = ConfigDataManager::configCashOffer;
    for (size_t i = 0; i < listItem.size(); ++i) {
        CashOfferItem* cell = listItem[i].get();
        if (!cell) continue;
        // Cells are matched to records by position. Cells past the end of the table are hidden, a
        // missing table hides them all, and records beyond the last cell aren't shown.
        const bool has = table && i < table->records.size();
        LiveUi::Show(cell, has);
        if (has) cell->InitUI(table->records[i]);
    }
    engine::Ref<CashOfferPopup> self(this);
    if (buttonPopup) buttonPopup->onClick.AddListener(this, [self] { if (self) self->Pop(); });
}

std::unique_ptr<engine::GameObject> CashOfferPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<CashOfferPopup>(root, "CashOfferPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    for (int i = 0; i < GlobalInfo::numberCashOffer; ++i) {
        CashOfferItem* cell = CashOfferItem::MakeTemplate(h);
        // Cells stand 300 units apart starting at -300, so the first three are at -300, 0 and 300.
        engine::RectTransform::Of(cell->gameObject())->set_anchoredPosition({-300.f + 300.f * static_cast<float>(i), 0.f});
        popup->listItem.emplace_back(cell);
    }
    popup->buttonPopup = LiveUi::MakeButton(h, "buttonPopup", {400.f, 800.f});
    return root;
}

void CashOfferPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &CashOfferPopup::CreatePrefab); }
