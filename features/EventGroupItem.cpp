/*
 * Runs one reward track of the season event, from reading its counter to sending its rewards off
 * for claiming. Awake clones a cell per config row and fills a list of quantities beside them;
 * UpdateUI then reads the current count, lets the cells work out their states and sizes the
 * progress line from that list. Claims go out as records to the event reward popup, which does the
 * granting, while GrantProgress pays the advert button's reward directly. Awake has to come before
 * UpdateUI, since the cells, quantities and spacing are made there.
 */
#include "features/EventGroupItem.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigEventSeason.h"
#include "engine/ui/Image.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/EventRewardItem.h"
#include "features/EventSeasonPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/InforTerm.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <cmath>

using KivFramework::UI::CanvasManager;

void EventGroupItem::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, TextTitleNum, localizeTextTileNum, LocalParaTextTileNum, ButtonInfoBox, CanvasInfoBox, TextInfoBox,
                  localizeTextInforBox, ButtonClaimAll, ButtonClaimAllAds, Scroll, ButtonScroll, H_Group, cellTemplate,
                  RectLineBG, RectLine, ButtonProgressAds, RectProgressAds, rectTranformBottomLine, rectTranformFollowLine,
                  rectTranformRefForButtonProgress, parentMenu);
}

// Type has to be set before this runs: it picks the candy or advert columns for the cells and
// quantities, and a later change would not rebuild them. Without a config table or a cell template
// the track has no cells and its quantities are {0, 9999}.
void EventGroupItem::Awake() {
    const ConfigEventSeason* table = ConfigDataManager::configEventSeason;
    // The leading 0 and the closing 9999 bracket the real quantities, so LineWidth finds a place
    // for counts from 0 to 9999. Rows needing 10 and 20 give {0, 10, 20, 9999}, which puts the
    // quantity of cell k at index k + 1.
    mListQuantity = {0};
    float x = -400.f;
    if (table && cellTemplate) {
        LiveUi::Show(cellTemplate.get(), true);
        for (size_t row = 0; row < table->records.size(); ++row) {
            const auto& r = table->records[row];
            EventRewardItem* cell = engine::Instantiate(cellTemplate.get(), H_Group.get());
            // A failed clone skips its quantity as well, which keeps the two lists in step.
            if (!cell) continue;
            engine::RectTransform::Of(cell->gameObject())->set_anchoredPosition({x, 0.f});
            x += 45.f;
            const bool candy = Type == EventGroupType::Candy;
            cell->SetData(Type, static_cast<int>(row), candy ? r.QuantityCandy : r.QuantityAds,
                          candy ? r.RewardCandy : r.RewardAds, candy ? r.NameSkinCandy : r.NameSkinAds);
            mListEventReward.emplace_back(cell);
            mListQuantity.push_back(candy ? r.QuantityCandy : r.QuantityAds);
        }
    }
    mListQuantity.push_back(9999);
    LiveUi::Show(cellTemplate.get(), false);
    // With the default sizes a step is 90 + 10 = 100 units. The background line spans the gaps
    // between cells, so five cells give 4 * 100 = 400; the n > 0 test keeps the unsigned n - 1
    // from wrapping when there are none.
    spacingItem = cellWidth + layoutSpacing;
    const size_t n = mListEventReward.size();
    if (RectLineBG)
        RectLineBG->set_sizeDelta({spacingItem * static_cast<float>(n > 0 ? n - 1 : 0), RectLineBG->sizeDelta().y});
    engine::Ref<EventGroupItem> self(this);
    if (ButtonInfoBox) ButtonInfoBox->onClick.AddListener(this, [self] { if (self) self->ShowInfoBox(); });
    if (ButtonClaimAll) ButtonClaimAll->onClick.AddListener(this, [self] { if (self) self->ClaimAll(false); });
    if (ButtonClaimAllAds) ButtonClaimAllAds->onClick.AddListener(this, [self] { if (self) self->ClaimAll(true); });
    if (ButtonScroll) ButtonScroll->onClick.AddListener(this, [self] {
        if (self && self->parentMenu) self->parentMenu->HideAllInfoBoxes();
    });
    if (ButtonProgressAds) ButtonProgressAds->onClick.AddListener(this, [self] { if (self) self->ProgressAds(); });
}

// The advert track shows the adverts viewed minus those exchanged for tokens, so 12 views with 5
// exchanged give 7.
int EventGroupItem::Count() const {
    const GameData* data = GameData::I();
    if (Type == EventGroupType::Candy) return data ? data->GetEventCurrency() : 0;
    const GameAds* ads = GameAds::I();
    return (ads ? ads->GetRewardAdsViewNumber() : 0) - (data ? data->NumberAdsGetToken() : 0);
}

// Index 1 is the first cell, at width 0, so a quantity met exactly at index i gives (i - 1) *
// spacing: with {0, 10, 20, 9999} and spacing 100, a count of 20 gives 100. A count below the
// first entry or above the last returns -1 for both width and index.
float EventGroupItem::LineWidth(const std::vector<int>& L, int current, float spacing, int& index) {
    index = -1;
    for (size_t i = 0; i < L.size(); ++i) {
        const bool equal = L[i] == current;
        const bool between = i + 1 < L.size() && L[i] < current && current < L[i + 1];
        if (!equal && !between) continue;
        index = static_cast<int>(i);
        const int c = std::max(static_cast<int>(i) - 1, 0);
        if (equal) return spacing * static_cast<float>(c);
        float f = static_cast<float>(current - L[i]) / static_cast<float>(L[i + 1] - L[i]);
        f = std::clamp(f, 0.f, 1.f);
        // Between two quantities the width is rounded to 49 plus a multiple of 44. A count of 15
        // between 10 and 20 gives f = 0.5 and a plain width of 50, so raw is 1 / 44, rounds to 0
        // and the line is 49 long. Before the first cell the plain width is 0, raw is about -1.11
        // and the result is 5.
        const float raw = (spacing * static_cast<float>(c) + f * spacing * static_cast<float>(static_cast<int>(i) - c) - 49.f) / 44.f;
        return 44.f * std::nearbyint(raw) + 49.f;
    }
    return -1.f;
}

void EventGroupItem::UpdateUI(bool animate) {
    (void)animate;
    CurrentNum = Count();
    const bool ads = Type == EventGroupType::Ads;
    if (localizeTextTileNum) localizeTextTileNum->SetTerm(ads ? InforTerm::numberAds : InforTerm::numberToken);
    LiveUi::SetParameter(LocalParaTextTileNum.get(), "number", std::to_string(CurrentNum));
    if (localizeTextInforBox) localizeTextInforBox->SetTerm(ads ? InforTerm::inforBoxAds : InforTerm::inforBoxToken);
    if (CanvasInfoBox) CanvasInfoBox->set_alpha(0.f);
    int claimable = 0;
    for (auto& cell : mListEventReward)
        if (cell) {
            cell->UpdateUI(CurrentNum);
            claimable += cell->state == EventRewardState::CanClaim;
        }
    LiveUi::Show(ButtonClaimAll.get(), claimable > 1);
    LiveUi::Show(ButtonClaimAllAds.get(), false);
    LiveUi::Show(ButtonProgressAds.get(), true);
    int index = -1;
    const float width = LineWidth(mListQuantity, CurrentNum, spacingItem, index);
    // A count that has no place leaves the line as it was, rather than giving it a width of -1.
    if (index < 0) return;
    lineWidth = width;
    if (RectLine) RectLine->set_sizeDelta({width, RectLine->sizeDelta().y});
    if (rectTranformFollowLine) rectTranformFollowLine->set_sizeDelta({width, rectTranformFollowLine->sizeDelta().y});
    // The sum equals the size when index is the last real quantity, just before 9999: index 2 in
    // {0, 10, 20, 9999}. Every cell's quantity is reached then, so the button for more progress
    // goes away.
    if (static_cast<size_t>(index) + 2 == mListQuantity.size()) LiveUi::Show(ButtonProgressAds.get(), false);
}

void EventGroupItem::ShowInfoBox() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (CanvasInfoBox) CanvasInfoBox->set_alpha(1.f);
    // A timer hides the box only if its token is still the latest. After a second press the first
    // timer finds 1 against 2 and does nothing, so the box stays for three seconds from the last
    // press.
    const int token = ++pendingInfoHide;
    engine::Ref<EventGroupItem> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(3.f, [self, token] {
        if (self && self->pendingInfoHide == token) self->HideInfoBoxNow();
    }));
}

void EventGroupItem::HideInfoBoxNow() {
    // Raising the counter makes the waiting timers stale, so an old one cannot close a box opened
    // later.
    ++pendingInfoHide;
    if (CanvasInfoBox && CanvasInfoBox->alpha() > 0.f) CanvasInfoBox->set_alpha(0.f);
}

std::vector<DataForSetRewardInEventRewardPopup> EventGroupItem::Claimable() const {
    std::vector<DataForSetRewardInEventRewardPopup> records;
    // Works from the states the last UpdateUI left. currentIndex is the config row, by which the
    // reward popup marks the claim.
    for (const auto& cell : mListEventReward)
        if (cell && cell->state == EventRewardState::CanClaim)
            records.emplace_back(cell->currentIndex, cell->mRewardData, cell->nameSkin, Type);
    return records;
}

void EventGroupItem::ClaimAll(bool withAdvert) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    auto claim = [self = engine::Ref<EventGroupItem>(this)] {
        if (!self) return;
        // The records are gathered when the claim runs, after any advert, so they follow the
        // states at that moment; an empty list opens no popup.
        auto records = self->Claimable();
        if (!records.empty()) CanvasManager::Push(GlobalInfo::UIEventRewardPopup, {records});
    };
    if (withAdvert && showAds) GameAds::ShowRewardAds(parentMenu.get(), "noel", claim, nullptr);
    else claim();
}

void EventGroupItem::ProgressAds() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<EventGroupItem> self(this);
    auto grant = [self] { if (self) self->GrantProgress(); };
    if (showAds) GameAds::ShowRewardAds(parentMenu.get(), "noel", grant, nullptr);
    else grant();
}

void EventGroupItem::GrantProgress() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::UPGRADE);
    GameData* data = GameData::I();
    if (!data) return;
    const std::string location = parentMenu ? parentMenu->UIIdentifier : std::string(GlobalInfo::UIEventSeasonPopup);
    // An advert that earned a token is also noted in NumberAdsGetToken, which Count subtracts on
    // the advert track, so one view does not advance both tracks.
    if (Type == EventGroupType::Candy) {
        data->ClaimReward(RewardType::EVENT, 1, -1, "noel", location, {}, false);
        data->SetNumberAdsGetToken(data->NumberAdsGetToken() + 1);
    } else {
        data->ClaimReward(RewardType::ZENIE, GlobalInfo::RewardCashEventProgressAds, -1, "noel", location, {}, false);
    }
    if (parentMenu) parentMenu->UpdateEventUI(true);
}

EventGroupItem* EventGroupItem::MakeTemplate(engine::GameObject* parent, const char* name, EventGroupType type, float y) {
    engine::GameObject* go = LiveUi::MakeObject(parent, name, {0.f, y}, {1000.f, 400.f});
    auto* track = go->AddComponent<EventGroupItem>();
    track->Type = type;
    engine::Localize* title = LiveUi::MakeLabel(go, "TextTitleNum", {-400.f, 180.f});
    track->TextTitleNum = title->GetComponent<engine::Text>();
    // One Localize serves both references: UpdateUI sets its term through the first and its number
    // through the second.
    track->localizeTextTileNum = title;
    track->LocalParaTextTileNum = title;
    track->ButtonInfoBox = LiveUi::MakeButton(go, "ButtonInfoBox", {-300.f, 150.f}, {60.f, 50.f});
    engine::GameObject* info = LiveUi::MakeObject(go, "CanvasInfoBox", {-300.f, 60.f});
    track->CanvasInfoBox = info->AddComponent<engine::CanvasGroup>();
    engine::Localize* infoText = LiveUi::MakeLabel(info, "TextInfoBox");
    track->TextInfoBox = infoText->GetComponent<engine::Text>();
    track->localizeTextInforBox = infoText;
    track->ButtonClaimAll = LiveUi::MakeButton(go, "ButtonClaimAll", {300.f, 150.f}, {100.f, 50.f});
    track->ButtonClaimAllAds = LiveUi::MakeButton(go, "ButtonClaimAllAds", {420.f, 150.f}, {100.f, 50.f});
    engine::GameObject* scroll = LiveUi::MakeObject(go, "Scroll", {0.f, 0.f}, {1000.f, 200.f});
    track->Scroll = scroll->AddComponent<engine::ScrollRect>();
    track->H_Group = LiveUi::MakeObject(scroll, "H_Group");
    // The template sits beside H_Group, not inside it, so it is not mixed with the cells Awake
    // clones into the group.
    track->cellTemplate = EventRewardItem::MakeTemplate(scroll, "CellTemplate");
    track->RectLineBG = engine::RectTransform::Of(LiveUi::MakeObject(go, "RectLineBG", {0.f, -100.f}, {1.f, 10.f}));
    track->RectLine = engine::RectTransform::Of(LiveUi::MakeObject(go, "RectLine", {0.f, -100.f}, {1.f, 10.f}));
    track->rectTranformBottomLine = engine::RectTransform::Of(LiveUi::MakeObject(go, "rectTranformBottomLine", {0.f, -110.f}));
    track->rectTranformFollowLine = engine::RectTransform::Of(LiveUi::MakeObject(go, "rectTranformFollowLine", {0.f, -100.f}, {1.f, 10.f}));
    track->rectTranformRefForButtonProgress =
        engine::RectTransform::Of(LiveUi::MakeObject(go, "rectTranformRefForButtonProgress", {0.f, -150.f}));
    track->ButtonProgressAds = LiveUi::MakeButton(go, "ButtonProgressAds", {0.f, -160.f}, {100.f, 50.f});
    track->RectProgressAds = engine::RectTransform::Of(track->ButtonProgressAds->gameObject());
    return track;
}
