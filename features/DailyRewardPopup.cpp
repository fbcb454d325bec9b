/*
 * Shows the daily calendar as rows of day cells plus a strip of extra rewards, and pays out
 * today's record. Awake builds the cells once; Init runs the roll-over check, puts a replaced
 * table into the existing cells and ends in UpdateUI, which sets buttons, scroll positions and
 * timers from DailyRewardManager. A click goes through ClickClaim, by way of an advert when
 * doubled, to Claim, which records the day as claimed before handing out the rewards and then
 * refreshes. The manager owns the claim state, and the cell lists are indexed by the same
 * positions as its claim flags.
 */
#include "features/DailyRewardPopup.h"

#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "engine/ui/Image.h"
#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/DailyRewardItem.h"
#include "features/DailyRewardManager.h"
#include "features/DailyRewardRowItem.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/AudioManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

namespace {

// Answers false while the remote config singleton does not exist, so callers need no check of
// their own.
bool Feature115Now() {
    return GameRemoteConfigSingleton::IsInstanceValid() && GameRemoteConfigSingleton::I()->Feature115();
}

void PlayClick(MenuSoundIndex index = MenuSoundIndex::CLICK) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(index);
}

}  // namespace

// Points the clone's references at its own children. A reference set in CreatePrefab has to be
// listed here too, or the clone would go on using the template's object.
void DailyRewardPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, ButtonClose, TextCurrentDay, localParaTextCurrentDay, TextLogin, localParaTextLogin,
                  Scroll, rowTemplate, ScrollExtra, H_GroupExtra, extraTemplate, ButtonClaimX2, ButtonNextClaim,
                  ButtonClaimGray, TextNextClaim, buttonNoThank);
}

// The listeners hold a Ref instead of a bare this, so a click or callback that outlives the popup
// finds it empty and does nothing.
void DailyRewardPopup::Awake() {
    Build();
    engine::Ref<DailyRewardPopup> self(this);
    if (ButtonClaimX2)
        ButtonClaimX2->onClick.AddListener(this, [self] { if (self) self->ClickClaim(true); });
    if (buttonNoThank)
        buttonNoThank->onClick.AddListener(this, [self] { if (self) self->ClickClaim(false); });
    if (ButtonClose) ButtonClose->onClick.AddListener(this, [self] { if (self) self->Back(); });
}

void DailyRewardPopup::Build() {
    DailyRewardManager* daily = DailyRewardManager::I();
    configDailyReward = ConfigDataManager::configDailyReward;
    isFeature115 = Feature115Now();
    // Stands in for a missing table, so the code below runs with zero records instead of needing
    // null checks.
    const std::vector<ConfigDailyRewardRecord> empty;
    const auto& records = configDailyReward ? configDailyReward->configNormal : empty;
    // The claim list has to cover every record before cells and the all-claimed check read it.
    daily->AddStatusClaim(static_cast<int>(records.size()));

    // Rows of five; a last, shorter row holds what is left, so every record has its cell.
    const int perRow = std::max(1, GlobalInfo::LengthRowDailyReward);
    float y = 300.f;
    // Turns the records gathered in mListConfig into one row and empties the list for the next.
    // Rows are placed 110 apart from y = 300, so the third sits at 80. An empty list makes no row,
    // which lets the final call after the loop run even when the last row was full.
    auto flushRow = [this, &y] {
        if (mListConfig.empty() || !rowTemplate) return;
        // The template is shown while it is copied so that the copies start out shown; it is
        // hidden again once all rows exist.
        LiveUi::Show(rowTemplate.get(), true);
        DailyRewardRowItem* row = engine::Instantiate(rowTemplate.get(), rowTemplate->gameObject()->parent());
        if (row) {
            engine::RectTransform::Of(row->gameObject())->set_anchoredPosition({0.f, y});
            y -= 110.f;
            row->SetData(mListConfig);
            mListDailyRewardRow.emplace_back(row);
            // Cells are appended in table order, so a position in mListDailyRewardItem is also the
            // 0-based day index. RecordOfToday and Claim rely on this.
            for (auto& cell : row->mListDailyRewardItem) mListDailyRewardItem.push_back(cell);
        }
        mListConfig.clear();
    };
    for (const auto& record : records) {
        mListConfig.push_back(record);
        // The position in this list, not the record id, is the index used for the extra claim
        // flags and compared with GetCounterClaimDay.
        if (record.RewardExtra.type != RewardType::None) mListConfigExtra.push_back(record);
        if (static_cast<int>(mListConfig.size()) == perRow) flushRow();
    }
    flushRow();
    LiveUi::Show(rowTemplate.get(), false);

    daily->AddStatusClaimExtra(static_cast<int>(mListConfigExtra.size()));
    std::string ids;
    float x = -300.f;
    for (size_t i = 0; i < mListConfigExtra.size() && extraTemplate; ++i) {
        LiveUi::Show(extraTemplate.get(), true);
        DailyRewardItem* cell = engine::Instantiate(extraTemplate.get(), H_GroupExtra.get());
        if (!cell) continue;
        engine::RectTransform::Of(cell->gameObject())->set_anchoredPosition({x, 0.f});
        x += 100.f;
        cell->SetDataExtra(mListConfigExtra[i], static_cast<int>(i));
        mListDailyRewardItemExtra.emplace_back(cell);
        // Joins the ids with slashes for the login label: extras on records 7, 14 and 21 give
        // "7/14/21".
        ids += (ids.empty() ? "" : "/") + std::to_string(mListConfigExtra[i].id);
    }
    LiveUi::Show(extraTemplate.get(), false);
    LiveUi::SetParameter(localParaTextLogin.get(), "number", ids);
}

void DailyRewardPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    DailyRewardManager* daily = DailyRewardManager::I();
    // Sets the popup choice only if none was made before; an existing choice is left alone.
    if (!daily->HasSetUseDailyRewardPopup()) {
        daily->SetHasSetUseDailyRewardPopup(true);
        daily->SetUseDailyRewardPopupNew(false);
    }
    if (GlobalInfo::IsInstanceValid()) GlobalInfo::I()->AnimFadePopup(Holder.get(), false);
    // Has to come before UpdateUI, so that a day that began since the last opening is already
    // claimable when the buttons are chosen.
    daily->CheckReset();
    const ConfigDailyReward* table = ConfigDataManager::configDailyReward;
    // Compares table addresses, so the cells are refilled only when another table object has been
    // put in place.
    if (table && table != configDailyReward) {
        // A new table is shown in the cells already built.
        configDailyReward = table;
        const auto& records = table->configNormal;
        const size_t perRow = static_cast<size_t>(std::max(1, GlobalInfo::LengthRowDailyReward));
        for (size_t r = 0; r < mListDailyRewardRow.size(); ++r) {
            // Both ends are held to the record count, so a shorter table gives short or empty
            // slices instead of reading past the end. With five per row and 28 records, row 5 gets
            // records 25 to 27 and a row 6 would get none.
            const size_t begin = std::min(records.size(), r * perRow);
            const size_t end = std::min(records.size(), begin + perRow);
            if (DailyRewardRowItem* row = mListDailyRewardRow[r].get())
                row->SetDataAgain(std::vector<ConfigDailyRewardRecord>(records.begin() + static_cast<std::ptrdiff_t>(begin),
                                                                       records.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        mListConfigExtra.clear();
        std::string ids;
        for (const auto& record : records)
            if (record.RewardExtra.type != RewardType::None) {
                mListConfigExtra.push_back(record);
                ids += (ids.empty() ? "" : "/") + std::to_string(record.id);
            }
        // Stops at the shorter list, because no extra cells are created here.
        for (size_t i = 0; i < mListDailyRewardItemExtra.size() && i < mListConfigExtra.size(); ++i)
            if (DailyRewardItem* cell = mListDailyRewardItemExtra[i].get())
                cell->SetDataExtra(mListConfigExtra[i], static_cast<int>(i));
        LiveUi::SetParameter(localParaTextLogin.get(), "number", ids);
        daily->AddStatusClaim(static_cast<int>(records.size()));
    }
    UpdateUI();
    // The token views are redrawn only when the remote switch differs from the value the cells
    // were last drawn with.
    if (Feature115Now() != isFeature115) {
        for (auto& cell : mListDailyRewardItem)
            if (cell) cell->UpdateUIToken();
        for (auto& cell : mListDailyRewardItemExtra)
            if (cell) cell->UpdateUIToken();
        isFeature115 = Feature115Now();
    }
    // A one-time request to refill the day cells. It is cleared only after the refill, so it stays
    // pending while there is no table.
    if (ConfigDataManager::HasSetDataAgainDailyPopup && configDailyReward) {
        const auto& records = configDailyReward->configNormal;
        for (size_t i = 0; i < mListDailyRewardItem.size() && i < records.size(); ++i)
            if (DailyRewardItem* cell = mListDailyRewardItem[i].get()) cell->SetData(records[i]);
        daily->AddStatusClaim(static_cast<int>(records.size()));
        ConfigDataManager::HasSetDataAgainDailyPopup = false;
    }
}

// Zeroes the handle as well, so calling it again, or with no timer running, does nothing.
void DailyRewardPopup::StopNoThanks() {
    if (taskNoThanks) StopCoroutine(taskNoThanks);
    taskNoThanks = 0;
}

// Redraws everything from the manager's state and can be called repeatedly: both timers are
// stopped before new ones start, so two never run side by side.
void DailyRewardPopup::UpdateUI() {
    StopNoThanks();
    DailyRewardManager* daily = DailyRewardManager::I();
    for (auto& cell : mListDailyRewardItem)
        if (cell) cell->UpdateUI();
    for (size_t i = 0; i < mListDailyRewardItemExtra.size(); ++i)
        if (DailyRewardItem* cell = mListDailyRewardItemExtra[i].get())
            cell->UpdateUIExtra(daily->GetStatusClaimExtra(static_cast<int>(i)));
    // The index is 0-based, so index 4 is shown as "5/30".
    LiveUi::SetParameter(localParaTextCurrentDay.get(), "day", std::to_string(daily->GetIndexDay() + 1) + "/30");

    const int rows = std::max(1, GlobalInfo::LengthColumnDailyReward - 1);
    const int row = std::max(0, daily->GetIndexDay()) / std::max(1, GlobalInfo::LengthRowDailyReward);
    // The first row gives 1 and the last 0. With five cells per row and six rows, index 12 is in
    // row 2, so the position is 1 - 2/5 = 0.6. The max calls prevent division by zero and a
    // negative index.
    targetRowPosition = 1.f - std::clamp(static_cast<float>(row) / static_cast<float>(rows), 0.f, 1.f);
    const size_t extras = mListDailyRewardItemExtra.size();
    // A counter of -1, no extra reached yet, is clamped to 0. The empty case is answered apart
    // because it would divide by zero.
    targetExtraPosition =
        extras == 0 ? 0.f : std::clamp(static_cast<float>(daily->GetCounterClaimDay()) / static_cast<float>(extras), 0.f, 1.f);
    if (Scroll) Scroll->set_verticalNormalizedPosition(targetRowPosition);
    if (ScrollExtra) ScrollExtra->set_horizontalNormalizedPosition(targetExtraPosition);

    const bool claimable = daily->CanClaimDailyReward();
    LiveUi::Show(buttonNoThank.get(), false);
    LiveUi::Show(ButtonClaimX2.get(), claimable);
    // Must be set before the countdown starts, since CRCountDown ends at once if this object is
    // not shown.
    LiveUi::Show(ButtonNextClaim.get(), !claimable);
    LiveUi::Show(ButtonClaimGray.get(), daily->GetStatusClaimAll());
    if (claimable && !daily->GetStatusClaimAll()) taskNoThanks = StartCoroutine(CRShowNoThanks());
    if (taskCountDown) StopCoroutine(taskCountDown);
    taskCountDown = StartCoroutine(CRCountDown());
}

// Offers the undoubled claim only after a delay. The state is checked again after the wait because
// the day may have been claimed meanwhile.
engine::Routine DailyRewardPopup::CRShowNoThanks() {
    co_await engine::WaitForSeconds(kDelayNoThanks);
    taskNoThanks = 0;
    if (DailyRewardManager::I()->CanClaimDailyReward()) LiveUi::Show(buttonNoThank.get(), true);
}

// Rewrites the remaining time every frame, then rolls the day over without the popup being
// reopened.
engine::Routine DailyRewardPopup::CRCountDown() {
    if (!LiveUi::Shown(ButtonNextClaim.get())) co_return;
    DailyRewardManager* daily = DailyRewardManager::I();
    while (daily->NextResetRemainSeconds() > 1.0) {
        LiveUi::SetText(TextNextClaim.get(), KivFramework::Utility::TimeFormat(static_cast<float>(daily->NextResetRemainSeconds())));
        co_await engine::NextFrame();
    }
    // The loop ends with a second or less to go, so this wait carries the check past midnight:
    // with 0.4 seconds left it runs about 0.6 seconds into the new day.
    co_await engine::WaitForSeconds(1.f);
    // Cleared first because UpdateUI stops the task held here, which would be this very routine.
    taskCountDown = 0;
    daily->CheckReset();
    UpdateUI();
}

// The plain claim is paid at once. The doubled one changes no claim state until the advert's
// callback reaches Claim, so the day stays claimable until then.
void DailyRewardPopup::ClickClaim(bool isDoubled) {
    PlayClick();
    if (!DailyRewardManager::I()->CanClaimDailyReward()) return;
    if (!isDoubled) {
        Claim(false);
        return;
    }
    engine::Ref<DailyRewardPopup> self(this);
    GameAds::ShowRewardAds(this, kAdvertItem, [self] { if (self) self->Claim(true); }, nullptr);
}

// Prefers the record held by the cell, so what is paid is what the player sees, and falls back to
// the table when the cell is missing. The pointer leads into the cell or the table and is not
// owned by the caller; null means the index is in neither.
const ConfigDailyRewardRecord* DailyRewardPopup::RecordOfToday() const {
    const int index = DailyRewardManager::I()->GetIndexDay();
    if (index >= 0 && static_cast<size_t>(index) < mListDailyRewardItem.size())
        if (const DailyRewardItem* cell = mListDailyRewardItem[static_cast<size_t>(index)].get()) return &cell->mConfig;
    if (configDailyReward && index >= 0 && static_cast<size_t>(index) < configDailyReward->configNormal.size())
        return &configDailyReward->configNormal[static_cast<size_t>(index)];
    return nullptr;
}

void DailyRewardPopup::Claim(bool isDoubled) {
    DailyRewardManager* daily = DailyRewardManager::I();
    // An advert that completes after the day was claimed some other way claims nothing.
    if (!daily->CanClaimDailyReward()) return;
    const ConfigDailyRewardRecord* record = RecordOfToday();
    if (!record) {
        engine::Debug::LogError("DailyRewardPopup: no record for day " + std::to_string(daily->GetIndexDay() + 1));
        return;
    }
    StopNoThanks();
    const int index = daily->GetIndexDay();
    // The second reward is paid only if today's cell has isTwoItem set; a missing cell counts as
    // having one.
    const bool twoSlots = index >= 0 && static_cast<size_t>(index) < mListDailyRewardItem.size() &&
                          mListDailyRewardItem[static_cast<size_t>(index)] &&
                          mListDailyRewardItem[static_cast<size_t>(index)]->isTwoItem;
    // Copied because the pointer leads into a cell or table, and the calls below raise events
    // whose listeners could change either.
    const ConfigDailyRewardRecord today = *record;
    // The day is closed before any reward is handed out, so a second call stops at the check above
    // and cannot pay twice.
    daily->SetCanClaimDailyReward(false);
    daily->SetStatusClaim(index);
    GameTracking::TrackDailyReward(index + 1);
    GlobalInfo::actionHideButtonDailtRewrad.Invoke();

    LiveRewards::List rewards;
    // Skips empty rewards and applies the doubling in one place, so the extra reward is doubled
    // along with the daily ones.
    auto add = [&rewards, isDoubled](const RewardData& r, const std::string& skin) {
        if (r.type == RewardType::None) return;
        RewardDataSkin reward(r.type, r.amount, skin);
        rewards.push_back(isDoubled ? LiveRewards::Doubled(reward) : reward);
    };
    add(today.RewardOne, today.NameSkinOne);
    if (twoSlots) add(today.RewardTwo, today.NameSkinTwo);
    const int counter = daily->GetCounterClaimDay();
    // The extra is paid only when it is due and its position has a cell. It is marked claimed at
    // that position: counter 2 marks the third extra.
    if (daily->CanClaimExtraDailyReward() && counter >= 0 &&
        static_cast<size_t>(counter) < mListDailyRewardItemExtra.size()) {
        daily->SetCanClaimExtraDailyReward(false);
        daily->SetStatusClaimExtra(counter);
        add(today.RewardExtra, today.NameSkinExtra);
    }
    // The callback may come after the popup is closed or destroyed, so it refreshes only one that
    // still exists and is active.
    engine::Ref<DailyRewardPopup> self(this);
    LiveRewards::Hand(rewards, kReason, UIIdentifier.empty() ? std::string(kIdentifier) : UIIdentifier,
                      [self] { if (self && self->gameObject()->activeInHierarchy()) self->UpdateUI(); }, true);
}

// With the popup animation on, Pop waits for the fade to finish; otherwise the popup closes at
// once.
void DailyRewardPopup::Back() {
    PlayClick(MenuSoundIndex::BACK);
    engine::Ref<DailyRewardPopup> self(this);
    auto close = [self] { if (self) self->Pop(); };
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), true, close);
    else close();
}

// Presses the close button, never a claim, and only when the player could press it too; otherwise
// nothing happens.
void DailyRewardPopup::HandleSafeChoice() {
    if (engine::Button* close = ButtonClose.get(); close && close->IsInteractable() && LiveUi::Shown(close)) close->Invoke();
}

// Builds the template object tree and gives its ownership to the caller. The popup's fields point
// into this tree until OnCloned redirects them in a copy.
std::unique_ptr<engine::GameObject> DailyRewardPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<DailyRewardPopup>(root, "DailyRewardPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    engine::Localize* day = LiveUi::MakeLabel(h, "TextCurrentDay", {0.f, 800.f});
    popup->TextCurrentDay = day->GetComponent<engine::Text>();
    popup->localParaTextCurrentDay = day;
    engine::Localize* login = LiveUi::MakeLabel(h, "TextLogin", {0.f, 740.f});
    popup->TextLogin = login->GetComponent<engine::Text>();
    popup->localParaTextLogin = login;
    engine::GameObject* scroll = LiveUi::MakeObject(h, "Scroll", {0.f, 100.f}, {600.f, 700.f});
    popup->Scroll = scroll->AddComponent<engine::ScrollRect>();
    // Build puts the rows under this template's parent, so creating it inside the scroll object is
    // what places them there.
    popup->rowTemplate = DailyRewardRowItem::MakeTemplate(scroll);
    engine::GameObject* strip = LiveUi::MakeObject(h, "ScrollExtra", {0.f, -400.f}, {600.f, 120.f});
    popup->ScrollExtra = strip->AddComponent<engine::ScrollRect>();
    popup->H_GroupExtra = LiveUi::MakeObject(strip, "H_GroupExtra");
    // Sits beside H_GroupExtra, not in it, so the group holds only the copies made by Build.
    popup->extraTemplate = DailyRewardItem::MakeTemplate(strip, "ExtraTemplate", false);
    popup->ButtonClaimX2 = LiveUi::MakeButton(h, "ButtonClaimX2", {-150.f, -600.f});
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {150.f, -600.f});
    popup->ButtonNextClaim = LiveUi::MakeObject(h, "ButtonNextClaim", {0.f, -700.f});
    popup->TextNextClaim = LiveUi::MakeText(popup->ButtonNextClaim.get(), "TextNextClaim");
    popup->ButtonClaimGray = LiveUi::MakeObject(h, "ButtonClaimGray", {0.f, -780.f});
    popup->ButtonClose = LiveUi::MakeButton(h, "ButtonClose", {400.f, 800.f});
    return root;
}

// Registers the function, not a finished object, so the tree is built only when CreatePrefab is
// called.
void DailyRewardPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &DailyRewardPopup::CreatePrefab); }
