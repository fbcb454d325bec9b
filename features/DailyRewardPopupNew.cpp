/*
 * Runs a page of daily rewards on the state held by DailyRewardManager. Awake builds the extra
 * markers and the bar's scale once from the config table, and Init then brings the manager up to
 * date and calls UpdateUI, which redraws the cells, markers, fill and buttons. A claim marks the
 * day in the manager before it hands the rewards over, and the page is redrawn when the reward
 * list reports back. While no claim is waiting, a countdown routine runs to the next reset and
 * then calls UpdateUI, which starts the routine anew.
 */
#include "features/DailyRewardPopupNew.h"

#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "engine/ui/Image.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/DailyRewardExtraItemNew.h"
#include "features/DailyRewardItemNew.h"
#include "features/DailyRewardManager.h"
#include "features/DailyRewardPopup.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

// Runs the copied references through the map so that they name the clone's own objects instead of
// the template's; the cell list is a vector and needs RemapAll.
void DailyRewardPopupNew::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, extraTemplate, parentRewardExtraItem, rectTransformProgressBar, rectTransformProgress,
                  buttonNoThank, buttonClaimX2, buttonClose, buttonNextClaimObject, textNextClaim, buttonClaimGrey);
    engine::RemapAll(listDailyRewardItem, map);
}

void DailyRewardPopupNew::Awake() {
    configDailyReward = ConfigDataManager::configDailyRewardNew;
    DailyRewardManager* daily = DailyRewardManager::I();
    // Const like the table's vector, so both arms of the conditional have one type and records
    // binds to the table without copying it.
    const std::vector<ConfigDailyRewardRecord> empty;
    const auto& records = configDailyReward ? configDailyReward->configNormal : empty;
    daily->AddStatusClaim(static_cast<int>(records.size()));
    for (const auto& r : records)
        if (r.RewardExtra.type != RewardType::None) listConfigExtra.push_back(r);
    // The template is shown while it is copied, so the markers start visible, and is hidden again
    // after the loop. The index given to InitUI is the position in listConfigExtra, the same one
    // Claim passes to SetStatusClaimExtraNew.
    for (size_t i = 0; i < listConfigExtra.size() && extraTemplate; ++i) {
        LiveUi::Show(extraTemplate.get(), true);
        DailyRewardExtraItemNew* marker = engine::Instantiate(extraTemplate.get(), parentRewardExtraItem.get());
        if (!marker) continue;
        engine::RectTransform::Of(marker->gameObject())->set_anchoredPosition({-300.f + 60.f * static_cast<float>(i), 0.f});
        marker->InitUI(listConfigExtra[i], static_cast<int>(i));
        listDailyRewardExtraNew.emplace_back(marker);
    }
    LiveUi::Show(extraTemplate.get(), false);
    const int extras = static_cast<int>(listConfigExtra.size());
    // The bar spans the gaps between extras, one fewer than the extras: four give 3 * 192.5 =
    // 577.5.
    sizeXMaxProgressBar = extras > 1 ? static_cast<float>(extras - 1) * kMarkerSpacing : 0.f;
    if (rectTransformProgressBar)
        rectTransformProgressBar->set_sizeDelta({sizeXMaxProgressBar, rectTransformProgressBar->sizeDelta().y});
    daily->AddStatusClaimExtraNew(extras);
    // The bar needs two extras on different days to have a length per day.
    maxDistance = extras > 1 ? listConfigExtra.back().id - listConfigExtra.front().id : 0;
    // Width per day between the first and last extra. With a 577.5 bar and ids 7 and 28 the
    // distance is 21 and the step 27.5. A distance of zero or less gives step 0, so the rows must
    // be in ascending id order for the fill to grow.
    stepProgress = maxDistance > 0 ? sizeXMaxProgressBar / static_cast<float>(maxDistance) : 0.f;

    // The listeners hold a Ref and test it, since a callback may run after the popup is gone.
    engine::Ref<DailyRewardPopupNew> self(this);
    if (buttonClose) buttonClose->onClick.AddListener(this, [self] { if (self) self->Back(); });
    if (buttonNoThank) buttonNoThank->onClick.AddListener(this, [self] { if (self) self->ClickClaim(false); });
    if (buttonClaimX2) buttonClaimX2->onClick.AddListener(this, [self] { if (self) self->ClickClaim(true); });
}

void DailyRewardPopupNew::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    DailyRewardManager* daily = DailyRewardManager::I();
    // Entered only while the manager reports no earlier setting, so one already made is not
    // overwritten.
    if (!daily->HasSetUseDailyRewardPopup()) {
        daily->SetHasSetUseDailyRewardPopup(true);
        daily->SetUseDailyRewardPopupNew(true);
    }
    // Back faded the holder out; the next opening shows it again.
    if (Holder) Holder->set_alpha(1.f);
    // Must come before UpdateUI, which reads the day index and the claim flag from the manager.
    daily->CheckReset();
    UpdateUI();
}

// Forgets both ids, so the next UpdateUI does not try to stop tasks from before the popup was
// disabled.
void DailyRewardPopupNew::OnDisable() {
    taskNoThanks = 0;
    taskCountDown = 0;
}

// Returns a pointer into the config table, not a copy, or null when the table is missing or the
// index lies outside it.
const ConfigDailyRewardRecord* DailyRewardPopupNew::Record(int index) const {
    if (!configDailyReward || index < 0 || static_cast<size_t>(index) >= configDailyReward->configNormal.size())
        return nullptr;
    return &configDailyReward->configNormal[static_cast<size_t>(index)];
}

// An id of 0 means that no task is pending.
void DailyRewardPopupNew::StopNoThanks() {
    if (taskNoThanks) StopCoroutine(taskNoThanks);
    taskNoThanks = 0;
}

void DailyRewardPopupNew::UpdateUI() {
    StopNoThanks();
    DailyRewardManager* daily = DailyRewardManager::I();
    const int n = std::max(1, numberDayShow);
    // Integer division finds the first day of the current page: day index 9 with 7 cells gives 7 *
    // (9 / 7) = 7, so the cells show records 7 to 13. The lower bound of 1 on n prevents a
    // division by zero.
    const int first = n * (std::max(0, daily->GetIndexDay()) / n);
    for (size_t k = 0; k < listDailyRewardItem.size(); ++k) {
        DailyRewardItemNew* cell = listDailyRewardItem[k].get();
        if (!cell) continue;
        const ConfigDailyRewardRecord* record = static_cast<int>(k) < n ? Record(first + static_cast<int>(k)) : nullptr;
        LiveUi::Show(cell, record != nullptr);
        if (record) cell->InitUI(*record);
    }
    for (auto& marker : listDailyRewardExtraNew)
        if (marker) marker->UpdateUI();
    // With a step of 27.5 and a 577.5 bar, day index 10 gives 275, while index 30 would give 825
    // and is cut to 577.5. A negative index counts as 0.
    progressWidth = std::min(sizeXMaxProgressBar, stepProgress * static_cast<float>(std::max(0, daily->GetIndexDay())));
    if (rectTransformProgress) rectTransformProgress->set_sizeDelta({progressWidth, rectTransformProgress->sizeDelta().y});

    const bool claimable = daily->CanClaimDailyReward();
    LiveUi::Show(buttonClaimX2.get(), claimable);
    LiveUi::Show(buttonNextClaimObject.get(), !claimable);
    // Hidden on each refresh; CRShowNoThanks brings it back after its delay if the claim is still
    // waiting.
    LiveUi::Show(buttonNoThank.get(), false);
    LiveUi::Show(buttonClaimGrey.get(), daily->GetStatusClaimAllNew());
    if (claimable) taskNoThanks = StartCoroutine(CRShowNoThanks());
    // The old countdown is stopped first, or two would run and each would refresh the page. The
    // new one starts after the next-claim object has been shown or hidden, because it ends at once
    // if that object is hidden.
    if (taskCountDown) StopCoroutine(taskCountDown);
    taskCountDown = StartCoroutine(CRCountDown());
}

engine::Routine DailyRewardPopupNew::CRShowNoThanks() {
    co_await engine::WaitForSeconds(kDelayNoThanks);
    taskNoThanks = 0;
    // Asks again, since the day may have been claimed or reset during the wait.
    if (DailyRewardManager::I()->CanClaimDailyReward()) LiveUi::Show(buttonNoThank.get(), true);
}

engine::Routine DailyRewardPopupNew::CRCountDown() {
    if (!LiveUi::Shown(buttonNextClaimObject.get())) co_return;
    DailyRewardManager* daily = DailyRewardManager::I();
    while (daily->NextResetRemainSeconds() > 1.0) {
        LiveUi::SetText(textNextClaim.get(), KivFramework::Utility::TimeFormat(static_cast<float>(daily->NextResetRemainSeconds())));
        co_await engine::NextFrame();
    }
    // The loop leaves at one second or less, so this wait carries the routine past the reset
    // before CheckReset runs.
    co_await engine::WaitForSeconds(1.f);
    // Cleared before UpdateUI, which would otherwise stop the very routine that is calling it.
    taskCountDown = 0;
    daily->CheckReset();
    UpdateUI();
}

void DailyRewardPopupNew::ClickClaim(bool isDoubled) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (!DailyRewardManager::I()->CanClaimDailyReward()) return;
    if (!isDoubled) {
        Claim(false);
        return;
    }
    engine::Ref<DailyRewardPopupNew> self(this);
    // The doubled claim happens in the advert's callback. Time has passed by then, so the popup is
    // tested here and the waiting day again in Claim.
    GameAds::ShowRewardAds(this, DailyRewardPopup::kAdvertItem, [self] { if (self) self->Claim(true); }, nullptr);
}

void DailyRewardPopupNew::Claim(bool isDoubled) {
    DailyRewardManager* daily = DailyRewardManager::I();
    if (!daily->CanClaimDailyReward()) return;
    const int index = daily->GetIndexDay();
    // A calendar that outlives this table repeats its last day.
    const ConfigDailyRewardRecord* record = Record(index);
    // With 7 rows, index 9 pays the seventh row again, while the status below is still set for
    // index 9.
    if (!record && configDailyReward && !configDailyReward->configNormal.empty())
        record = &configDailyReward->configNormal.back();
    if (!record) {
        engine::Debug::LogError("DailyRewardPopupNew: the 7-day table is empty; nothing to claim");
        return;
    }
    StopNoThanks();
    const ConfigDailyRewardRecord today = *record;
    // The flag drops before any reward is handed over, so another tap while the reward list is
    // open finds nothing to claim.
    daily->SetCanClaimDailyReward(false);
    daily->SetStatusClaim(index);
    GlobalInfo::actionHideButtonDailtRewrad.Invoke();
    LiveRewards::List rewards;
    // Empty slots are left out; a doubled claim doubles each reward that is added, the extra
    // included.
    auto add = [&rewards, isDoubled](const RewardData& r, const std::string& skin) {
        if (r.type == RewardType::None) return;
        RewardDataSkin reward(r.type, r.amount, skin);
        rewards.push_back(isDoubled ? LiveRewards::Doubled(reward) : reward);
    };
    add(today.RewardOne, today.NameSkinOne);
    add(today.RewardTwo, today.NameSkinTwo);
    add(today.RewardThree, today.NameSkinThree);
    add(today.RewardExtra, today.NameSkinExtra);
    // Finds the extra by day id, because its position in listConfigExtra differs from the day
    // index.
    if (today.RewardExtra.type != RewardType::None)
        for (size_t i = 0; i < listConfigExtra.size(); ++i)
            if (listConfigExtra[i].id == today.id) daily->SetStatusClaimExtraNew(static_cast<int>(i));
    engine::Ref<DailyRewardPopupNew> self(this);
    // The refresh waits for the reward list's callback and is skipped if this popup is no longer
    // active.
    LiveRewards::Hand(rewards, DailyRewardPopup::kReason, UIIdentifier.empty() ? std::string(kIdentifier) : UIIdentifier,
                      [self] { if (self && self->gameObject()->activeInHierarchy()) self->UpdateUI(); }, false);
}

void DailyRewardPopupNew::Back() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    engine::Ref<DailyRewardPopupNew> self(this);
    auto close = [self] { if (self) self->Pop(); };
    // When the fade is used, Pop is left to its callback; otherwise the popup closes at once.
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), true, close);
    else close();
}

std::unique_ptr<engine::GameObject> DailyRewardPopupNew::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<DailyRewardPopupNew>(root, "DailyRewardPopupNew");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    // Seven cells 130 apart run from -390 to 390, centred on the holder.
    for (int k = 0; k < popup->numberDayShow; ++k)
        popup->listDailyRewardItem.emplace_back(DailyRewardItemNew::MakeTemplate(
            h, "DailyRewardItemNew" + std::to_string(k), {-390.f + 130.f * static_cast<float>(k), 300.f}));
    // The width here is only a starting value: Awake sets the bar's width and UpdateUI the fill's.
    engine::GameObject* bar = LiveUi::MakeObject(h, "rectTransformProgressBar", {0.f, 0.f}, {600.f, 20.f});
    popup->rectTransformProgressBar = engine::RectTransform::Of(bar);
    popup->rectTransformProgress = engine::RectTransform::Of(LiveUi::MakeObject(bar, "rectTransformProgress", {}, {1.f, 20.f}));
    popup->parentRewardExtraItem = LiveUi::MakeObject(h, "parentRewardExtraItem", {0.f, 0.f});
    popup->extraTemplate = DailyRewardExtraItemNew::MakeTemplate(popup->parentRewardExtraItem.get());
    popup->buttonClaimX2 = LiveUi::MakeButton(h, "buttonClaimX2", {-150.f, -500.f});
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {150.f, -500.f});
    popup->buttonNextClaimObject = LiveUi::MakeObject(h, "buttonNextClaimObject", {0.f, -600.f});
    popup->textNextClaim = LiveUi::MakeText(popup->buttonNextClaimObject.get(), "textNextClaim");
    popup->buttonClaimGrey = LiveUi::MakeObject(h, "buttonClaimGrey", {0.f, -680.f});
    popup->buttonClose = LiveUi::MakeButton(h, "buttonClose", {400.f, 800.f});
    return root;
}

void DailyRewardPopupNew::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &DailyRewardPopupNew::CreatePrefab);
}
