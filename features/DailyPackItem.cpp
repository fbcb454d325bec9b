/*
 * Fills one pack cell from its record and turns finished rewarded adverts into saved progress,
 * until the pack becomes active and its rewards are handed out. InitUI stores the record and its
 * id, which the later GameData lookups use, so it has to run before UpdateUI or a click. A click
 * goes through Watch to GameAds, whose callback reaches OnWatched; that saves the progress and
 * redraws through UpdateUI. Progress and ownership live in GameData, not in the cell.
 */
#include "features/DailyPackItem.h"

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

void DailyPackItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, namePack, textDiscount, discountObject, buttonAds, ownerButtonObject, amountAds, amountAdsOrigin);
}

void DailyPackItem::Awake() {
    engine::Ref<DailyPackItem> self(this);
    // The lambda keeps a Ref and tests it, so a click that arrives after the cell is gone does
    // nothing.
    if (buttonAds) buttonAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
}

void DailyPackItem::InitUI(const DailyPackRecord& record) {
    dailyPackInfor = record;
    indexPack = record.id;
    LiveUi::SetText(namePack.get(), record.namePack);
    LiveUi::Show(discountObject.get(), record.hasShowDiscont);
    LiveUi::Show(textDiscount.get(), record.hasShowDiscont);
    LiveUi::SetText(textDiscount.get(), record.textDiscount);
    LiveUi::SetText(amountAdsOrigin.get(), std::to_string(record.numberAdsOrigin) + " ADS");
    UpdateUI();
}

void DailyPackItem::UpdateUI() {
    const GameData* data = GameData::I();
    // Without GameData the pack counts as not owned: the button shows and the counter starts from
    // 0.
    const bool owned = data && data->IsActiveDailyPack(indexPack);
    LiveUi::Show(buttonAds.get(), !owned);
    LiveUi::Show(ownerButtonObject.get(), owned);
    LiveUi::SetText(amountAds.get(),
                    "WATCH " + LiveUi::Counter(data ? data->GetProgressAdsDailyPack(indexPack) : 0, dailyPackInfor.numberAds));
}

void DailyPackItem::Watch() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<DailyPackItem> self(this);
    GameAds::ShowRewardAds(CanvasManager::IsSpecificUIShown(GlobalInfo::UIDailyRewardPopup), "Active DailyPackPopup",
                           [self] { if (self) self->OnWatched(); }, nullptr);
}

void DailyPackItem::OnWatched() {
    GameData* data = GameData::I();
    // An advert that finishes after the pack became active must not raise the count or pay a
    // second time.
    if (!data || data->IsActiveDailyPack(indexPack)) return;
    const int watched = data->GetProgressAdsDailyPack(indexPack) + 1;
    data->SetProgressAdsDailyPack(indexPack, watched);
    // With numberAds 3, a saved count of 1 becomes 2 and nothing is paid; a saved count of 2
    // becomes 3 and the pack is activated.
    if (watched >= dailyPackInfor.numberAds) {
        // Marked active before the rewards go out, so a further OnWatched stops at the check
        // above.
        data->ActiveDailyPack(indexPack);
        int skins = 0;
        const LiveRewards::List rewards = LiveRewards::FromPack(dailyPackInfor.rewards, true, skins);
        LiveRewards::Hand(rewards, "Pack " + dailyPackInfor.namePack, "Daily Pack Popup", nullptr, skins < 2);
    }
    UpdateUI();
}

DailyPackItem* DailyPackItem::MakeTemplate(engine::GameObject* parent) {
    engine::GameObject* go = LiveUi::MakeObject(parent, "DailyPackItem", {}, {250.f, 300.f});
    auto* cell = go->AddComponent<DailyPackItem>();
    cell->namePack = LiveUi::MakeText(go, "namePack", {0.f, 100.f});
    cell->discountObject = LiveUi::MakeObject(go, "discountObject", {80.f, 120.f});
    cell->textDiscount = LiveUi::MakeText(cell->discountObject.get(), "textDiscount");
    cell->buttonAds = LiveUi::MakeButton(go, "buttonAds", {0.f, -80.f});
    // A child of the button, so the count disappears with it once the pack is owned.
    cell->amountAds = LiveUi::MakeText(cell->buttonAds->gameObject(), "amountAds");
    cell->amountAdsOrigin = LiveUi::MakeText(go, "amountAdsOrigin", {0.f, -20.f});
    cell->ownerButtonObject = LiveUi::MakeObject(go, "ownerButtonObject", {0.f, -80.f});
    return cell;
}
