/*
 * Shows one cash pack and pays it out after enough rewarded adverts. InitUI binds the cell to a
 * record, Watch plays an advert, and OnWatched advances the stored progress, paying and restarting
 * the cycle when the target is reached. Progress and the first-claim flag live in GameData under
 * the pack's id, and UpdateUI redraws the cell from them.
 */
#include "features/CashOfferItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

void CashOfferItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, namePack, amountCash, amountAds, buttonAds, ownerButtonObject, discountObject, X2Object);
}

void CashOfferItem::Awake() {
    engine::Ref<CashOfferItem> self(this);
    if (buttonAds) buttonAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
}

void CashOfferItem::InitUI(const CashOfferRecord& record) {
    cashOfferInfor = record;
    // Must be set before UpdateUI, since the saved progress and the first-claim flag are looked up
    // by this id.
    indexPack = record.id;
    LiveUi::SetText(namePack.get(), record.namePack);
    LiveUi::Show(discountObject.get(), record.showDiscount);
    UpdateUI();
}

int CashOfferItem::CashNow() const {
    const GameData* data = GameData::I();
    const bool firstClaimed = data && data->GetHasFirstClaimCashPack(indexPack);
    // A pack of 500 gives 1000 before its first claim and 500 afterwards. With no GameData the
    // pack counts as unclaimed, so the doubled amount is shown.
    return cashOfferInfor.numberCash * (firstClaimed ? 1 : 2);
}

void CashOfferItem::UpdateUI() {
    const GameData* data = GameData::I();
    LiveUi::Show(X2Object.get(), !(data && data->GetHasFirstClaimCashPack(indexPack)));
    LiveUi::SetText(amountCash.get(), std::to_string(CashNow()));
    const int watched = data ? data->GetProgressAdsCashOffer(indexPack) : 0;
    LiveUi::SetText(amountAds.get(), "WATCH\n" + LiveUi::Counter(watched, cashOfferInfor.numberAds));
}

void CashOfferItem::Watch() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<CashOfferItem> self(this);
    GameAds::ShowRewardAds(CanvasManager::IsSpecificUIShown(GlobalInfo::UICashOfferPopup), "Get Cash Offer",
                           [self] { if (self) self->OnWatched(); }, nullptr);
}

void CashOfferItem::OnWatched() {
    GameData* data = GameData::I();
    // Without GameData the reward stops here: no progress is stored and no cash is handed out.
    if (!data) return;
    int watched = data->GetProgressAdsCashOffer(indexPack) + 1;
    // With a target of 3, the first two adverts store 1 and 2; the third pays the cash and stores
    // 0, so the next cycle starts from nothing.
    if (watched >= cashOfferInfor.numberAds) {
        // Cash is handed over before the first-claim flag is set, because CashNow reads that flag;
        // setting it first would lose the doubling on the first claim.
        LiveRewards::Hand({{RewardType::ZENIE, CashNow(), ""}}, cashOfferInfor.namePack, "CashOfferPopup", nullptr, true);
        if (!data->GetHasFirstClaimCashPack(indexPack)) data->SetHasFirstClaimCashPack(indexPack, true);
        watched = 0;
    }
    data->SetProgressAdsCashOffer(indexPack, watched);
    // Redraws after the save, so a first claim removes the X2 mark and halves the amount shown.
    UpdateUI();
}

CashOfferItem* CashOfferItem::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "CashOfferItem", {}, {250.f, 300.f});
    auto* cell = go->AddComponent<CashOfferItem>();
    cell->namePack = LiveUi::MakeText(go, "namePack", {0.f, 100.f});
    cell->amountCash = LiveUi::MakeText(go, "amountCash", {0.f, 40.f});
    cell->buttonAds = LiveUi::MakeButton(go, "buttonAds", {0.f, -80.f});
    cell->amountAds = LiveUi::MakeText(cell->buttonAds->gameObject(), "amountAds");
    cell->ownerButtonObject = LiveUi::MakeObject(go, "ownerButtonObject", {0.f, -80.f});
    cell->discountObject = LiveUi::MakeObject(go, "discountObject", {80.f, 120.f});
    cell->X2Object = LiveUi::MakeObject(go, "X2Object", {-80.f, 120.f});
    return cell;
}
