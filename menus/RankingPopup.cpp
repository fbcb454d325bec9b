/*
 * Moves the player's row from the old rank to the new one over a scrolling leaderboard and then
 * hands out the rewards passed on the way. Init fetches ranks and scores, gathers rewards and
 * starts CRRankAnimation, which ends in Confirm and Finish. With rewards, a second popup's
 * callback closes this one; without, the OK button does, both through OnClickOK. Ranks are
 * zero-based with smaller being better, and gain 1 for display. The coroutine reads fields that
 * Init must have filled before.
 */
#include "menus/RankingPopup.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigRewardRanking.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "state/TopBar.h"
#include "menus/LeaderBoardItem.h"
#include "menus/LocalLeaderboard.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "menus/RewardLeaderBoarditem.h"
#include "menus/RewardPopup.h"
#include "state/GameRemoteConfig.h"

#include <algorithm>
#include <cmath>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

constexpr float kListFadeIn = 0.1f;
constexpr float kRewardHandOverAfter = 1.f;

LocalLeaderboard* Board() { return LocalLeaderboard::I(); }

}  // namespace

// Gives the rank and score to show t seconds into the travel, both in a straight line and held at
// the end once t passes kTravel. Half way from index 9 to 4 with scores 100 to 200, the index is
// 6.5, which rounds to the even 6 and shows as rank 7, with score 150.
std::pair<int, int> RankingPopup::Shown(int from, int to, int fromScore, int toScore, float t) {
    const float s = std::clamp(t / kTravel, 0.f, 1.f);
    const int rank = static_cast<int>(std::nearbyint(static_cast<float>(from) + static_cast<float>(to - from) * s)) + 1;
    const int score = static_cast<int>(std::nearbyint(static_cast<float>(fromScore) + static_cast<float>(toScore - fromScore) * s));
    return {rank, score};
}

void RankingPopup::Awake() {
    I = this;
    if (TopBar* bar = topBar.get()) bar->SetParentMenu(this);
    engine::Ref<RankingPopup> self(this);
    if (engine::Button* ok = buttonOK.get())
        ok->onClick.AddListener(this, [self] {
            if (RankingPopup* p = self.get()) p->OnClickOK();
        });
    // The list asks for a fixed kRows rows of equal height, however many entries the board has;
    // FillRow copes with indexes beyond them.
    if (engine::RecyclingList* list = rankingScroller.get())
        list->SetDataSource(
            this, [] { return kRows; }, [](int) { return kRowSize; },
            [self](engine::GameObject* view, int index) {
                if (RankingPopup* p = self.get()) p->FillRow(view, index);
            });
    if (LocalLeaderboard* board = Board()) board->AddMyScore(0);
    configRewardRanking = ConfigDataManager::configRewardRanking;
    lenghtRecordRewardRanking = configRewardRanking ? static_cast<int>(configRewardRanking->records.size()) : 0;
}

void RankingPopup::OnDestroy() {
    // The check leaves the pointer alone if a newer popup has already taken it over.
    if (I == this) I = nullptr;
}

void RankingPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const auto* action = KivFramework::UI::GetParam<std::function<void()>>(initParams, 0);
    actionCallBack = action ? *action : nullptr;
    // The same popup can be opened again, so the results and flags of the last opening are dropped
    // before anything is collected.
    indexReward = 0;
    hasConfirmed = false;
    isClosing = false;
    if (engine::GameObject* o = iconRewardObject.get()) o->SetActive(false);
    listRewardRanking.clear();
    listIndexRewardItem.clear();
    listDataReward.clear();
    // Supplies the old and new rank and score that all later steps compare, so it comes before the
    // rewards are collected.
    if (LocalLeaderboard* board = Board()) board->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    // With the feature off the reward lists stay empty, which also makes Finish offer the OK
    // button.
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    if (remote && remote->Feature116())
        CollectRankingRewards();
    else if (RewardLeaderBoarditem* tile = rewardRankingTop.get())
        tile->gameObject()->SetActive(false);
    lenghtListRewardRanking = static_cast<int>(listRewardRanking.size());
    // The best rank is the smallest index, so it is replaced only by a lower one: 4 replaces 9,
    // but 9 does not replace 4.
    if (LocalLeaderboard* board = Board(); board && currentRank < board->HightMyRank()) board->SetHightMyRank(currentRank);
    if (engine::RecyclingList* list = rankingScroller.get()) {
        // fisrtShow is false only until the first opening is done: that one builds the list, later
        // ones just refill the cells in view.
        if (fisrtShow)
            list->RefreshActiveCells();
        else
            list->ReloadData();
    }
    fisrtShow = true;
    StartCoroutine(CRRankAnimation());
}

void RankingPopup::FillRow(engine::GameObject* view, int dataIndex) {
    auto* row = view ? view->GetComponent<LeaderBoardItem>() : nullptr;
    const LocalLeaderboard* board = Board();
    if (!row || !board) return;
    const auto& list = board->RankingList();
    // An index past the end or an empty entry leaves the view as it is.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(list.size()) || !list[static_cast<size_t>(dataIndex)]) return;
    row->UpdateUI(*list[static_cast<size_t>(dataIndex)], dataIndex + 1);
    // The rows at both ends of the move get false, because the floating row stands in for them.
    // For a move from 9 to 4 these are the rows labelled 10 and 5.
    row->ShowItem(dataIndex != lastRank && dataIndex != currentRank);
}

engine::Routine RankingPopup::CRRankAnimation() {
    engine::CanvasGroup* canvas = rankingScrollerCanvas.get();
    // The list stays invisible while it jumps about below to measure positions.
    if (canvas) canvas->set_alpha(0.f);
    if (engine::Button* ok = buttonOK.get()) ok->gameObject()->SetActive(false);
    LeaderBoardItem* floating = playerRankingItem.get();
    if (floating) floating->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(kStartWait);
    engine::RecyclingList* list = rankingScroller.get();
    // Only rows near the scroll position have a cell, so the list first goes to the new rank and,
    // a frame later, the place of that row is read. The travel ends at this same scroll target, so
    // the measured point is still right then.
    if (list) list->JumpToDataIndex(ScrollTarget(currentRank));
    co_await engine::NextFrame();
    engine::Vector3 endPoint(0.f);
    if (list)
        if (engine::GameObject* row = list->GetCellViewAtDataIndex(currentRank)) endPoint = row->transform()->position();
    // Back to the old rank, where the show begins; the fade starts only now, so the measuring jump
    // is not seen.
    if (list) list->JumpToDataIndex(ScrollTarget(lastRank));
    if (canvas) engine::DOFade(canvas, 1.f, kListFadeIn);
    co_await engine::NextFrame();
    if (floating) {
        if (list)
            if (engine::GameObject* row = list->GetCellViewAtDataIndex(lastRank))
                floating->transform()->set_position(row->transform()->position());
        if (const LocalLeaderboard* board = Board())
            if (LocalLeaderboard::Row me = board->MyEntry()) floating->UpdateUI(*me, lastRank + 1);
        // Overwrites what UpdateUI just set, so the counting starts from the old score.
        floating->UpdateRank(lastRank + 1, lastScore);
        floating->gameObject()->SetActive(true);
    }
    // Picked once and kept, because the same sound has to be stopped at the confirm step.
    const MenuSoundIndex loopSound = engine::Random::Range(0, 2) == 0 ? MenuSoundIndex::RANKING_LOOP : MenuSoundIndex::RANKING_LOOP_2;
    // No change of rank: the new score is shown at once, without travel or Confirm. Rewards are
    // collected only on a climb, so Finish brings up the OK button.
    if (lastRank == currentRank) {
        if (floating) floating->UpdateRank(lastRank + 1, currentScore);
        Finish();
        co_return;
    }
    co_await engine::WaitForSeconds(kBeforeMove);
    engine::Animator* rowAnimator = floating ? floating->animator.get() : nullptr;
    if (currentRank < lastRank) {
        if (rowAnimator) rowAnimator->Play("Ranking_Up", true);
        MatchScreenKit::Sound(MenuSoundIndex::RANKING_START);
    } else if (rowAnimator) {
        rowAnimator->Play("Ranking_Down", true);
    }
    co_await engine::WaitForSeconds(kRowPlay);
    // Speed 0 freezes the row's animation in mid-play for the hold; 1 lets it run on as the travel
    // starts.
    if (rowAnimator) rowAnimator->speed = 0.f;
    co_await engine::WaitForSeconds(kRowHold);
    if (rowAnimator) rowAnimator->speed = 1.f;
    MatchScreenKit::Sound(loopSound, true);
    if (floating) {
        engine::Transform* t = floating->transform();
        engine::Tween::To([t] { return t->position(); }, [t](engine::Vector3 v) { t->set_position(v); }, endPoint, kTravel)
            .SetTarget(t);
    }
    // The scroll takes kTravel like the row's tween above, so both arrive together, and its linear
    // course matches the counting in Shown.
    if (list)
        list->JumpToDataIndex(ScrollTarget(currentRank), 0.f, 0.f, true, engine::RecyclingList::JumpEase::Linear, kTravel);
    float t = 0.f;
    bool firstFrame = true;
    // Counts rank and score up or down frame by frame. The first pass only draws the start values;
    // Confirm can follow from the second pass on, once, when t reaches kConfirmAt.
    while (t < kEndAt) {
        const auto [rank, score] = Shown(lastRank, currentRank, lastScore, currentScore, t);
        if (floating) floating->UpdateRank(rank, score);
        if (!firstFrame && !hasConfirmed && t >= kConfirmAt) {
            MatchScreenKit::StopSound(loopSound);
            Confirm();
        }
        firstFrame = false;
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // One long frame may have jumped past the confirm step and the end of the travel.
    if (!hasConfirmed) {
        MatchScreenKit::StopSound(loopSound);
        Confirm();
    }
    // The last pass may have drawn a value short of the end, so the exact result is written here.
    if (floating) floating->UpdateRank(currentRank + 1, currentScore);
    Finish();
}

// Plays the confirm sound and, if there are rewards, opens the reward popup after a delay. The
// flag is set first, which keeps the check after the loop from confirming twice.
void RankingPopup::Confirm() {
    hasConfirmed = true;
    MatchScreenKit::Sound(MenuSoundIndex::RANKING_CONFIRM);
    if (listDataReward.empty()) return;
    engine::Ref<RankingPopup> self(this);
    // Both reward lists grow together, so a filled listDataReward means there is a last record
    // here. It is copied, as the delayed call runs later.
    const RewardRankingRecord last = *listRewardRanking.back();
    engine::Tween::DelayedCall(kRewardHandOverAfter, [self, last] {
        RankingPopup* p = self.get();
        if (!p) return;
        // A copy of its own for the reward popup, so a later Init that clears the list does not
        // empty it.
        auto rewards = std::make_shared<RewardPopup::RewardList>(p->listDataReward);
        CanvasManager::Push(RewardPopup::kRankingIdentifier,
                            {rewards, std::string("Reward Ranking"), std::string(p->UIIdentifier), std::function<void()>([self] {
                                 if (RankingPopup* q = self.get()) q->OnClickOK();
                             }),
                             false, last});
    }, false).SetTarget(this);
}

// Marks each collected reward as given, by its position in the table and not by its id; a record
// that is not found is skipped. This happens when the animation ends and does not wait for the
// reward popup.
void RankingPopup::Finish() {
    LocalLeaderboard* board = Board();
    if (board && configRewardRanking)
        for (const RewardRankingRecord* record : listRewardRanking) {
            const int position = configRewardRanking->GetRecordIndex(record->id);
            if (position >= 0) board->SetRewardRanking(position, true);
        }
    // With rewards the button stays hidden, since the reward popup's callback closes this popup.
    if (listRewardRanking.empty())
        if (engine::Button* ok = buttonOK.get()) ok->gameObject()->SetActive(true);
}

void RankingPopup::CollectRankingRewards() {
    LocalLeaderboard* board = Board();
    if (!configRewardRanking || !board) return;
    // Only a climb earns rewards. Each record goes into all three lists, which keeps them at equal
    // length and in the same order.
    if (currentRank < lastRank) {
        for (const RewardRankingRecord* record : configRewardRanking->GetListRewardRanking(lastRank, currentRank)) {
            listRewardRanking.push_back(record);
            listIndexRewardItem.push_back(configRewardRanking->RevertRankToIndexRankingItem(record->rankGetReward));
            listDataReward.emplace_back(record->typeReward, record->amountReward, "");
        }
    }
    // After a climb with rewards the last one collected becomes the current reward; otherwise it
    // follows from the present rank.
    if (!listRewardRanking.empty())
        board->SetIndexRewardCurrent(listRewardRanking.back()->id);
    else
        board->SetIndexRewardCurrent(configRewardRanking->GetIndexRewardRankingByRankCurrent(currentRank));
    RewardLeaderBoarditem* tile = rewardRankingTop.get();
    if (!tile) return;
    const int index = board->IndexRewardCurrent();
    const RewardRankingRecord* shown = configRewardRanking->GetRecord(index);
    // Index 0 alone is not enough to show the tile: it appears there only if a reward was just
    // collected. From index 1 on, an existing record is enough.
    const bool show = shown && (index > 0 || !listRewardRanking.empty());
    tile->gameObject()->SetActive(show);
    if (show) tile->UpdateUI(*shown);
}

void RankingPopup::OnClickOK() {
    // Both the button and the reward popup's callback lead here; the flag lets only the first one
    // through.
    if (isClosing) return;
    isClosing = true;
    // Taken out of the field before the call, so it runs once, and a callback that sets a new one
    // does not have it wiped afterwards.
    std::function<void()> action = std::move(actionCallBack);
    actionCallBack = nullptr;
    if (action) action();
    Pop();
}

// Covers the objects set on the template; the reward table is fetched in Awake instead.
void RankingPopup::OnCloned(const engine::CloneMap& map) {
    topBar.Remap(map);
    buttonOK.Remap(map);
    rankingScroller.Remap(map);
    rankingScrollerCanvas.Remap(map);
    playerRankingItem.Remap(map);
    leaderBoardItemTemplate.Remap(map);
    scrollRect.Remap(map);
    iconRewardObject.Remap(map);
    imageIconReward.Remap(map);
    rewardRankingTop.Remap(map);
}

std::unique_ptr<engine::GameObject> RankingPopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("RankingPopup");
    auto* popup = root->AddComponent<RankingPopup>();
    popup->_UILayer = eUILayer::Popup;
    engine::GameObject* bar = T::Object("TopBar", root.get());
    auto* topBar = bar->AddComponent<TopBar>();
    topBar->ImgSoftCurrency = T::Image("ImgSoftCurrency", bar);
    popup->topBar = topBar;
    popup->rankingScrollerCanvas = T::Group("rankingScroller", root.get());
    engine::GameObject* listObject = popup->rankingScrollerCanvas->gameObject();
    // Tall enough for eight rows. The row template below has the same kRowSize that the data
    // source reports, so rows neither overlap nor leave gaps.
    engine::RectTransform::Of(listObject)->set_sizeDelta({600.f, kRowSize * 8.f});
    auto* list = listObject->AddComponent<engine::RecyclingList>();
    LeaderBoardItem* rowTemplate = LeaderBoardItem::CreateRow("LeaderBoardItem", listObject);
    engine::RectTransform::Of(rowTemplate)->set_sizeDelta({600.f, kRowSize});
    // Serves only as the model for the list's cells, so it is not shown itself.
    rowTemplate->gameObject()->SetActive(false);
    list->cellTemplate = rowTemplate->gameObject();
    popup->leaderBoardItemTemplate = rowTemplate;
    popup->rankingScroller = list;
    // A child of the root and not of the list, so it neither scrolls nor fades with the list while
    // it travels across it.
    popup->playerRankingItem = LeaderBoardItem::CreateRow("playerRankingItem", root.get());
    popup->playerRankingItem->gameObject()->SetActive(false);
    engine::GameObject* reward = T::Object("iconRewardObject", root.get(), false);
    popup->iconRewardObject = reward;
    popup->imageIconReward = T::Image("imageIconReward", reward);
    engine::GameObject* tile = T::Object("rewardRankingTop", root.get(), false);
    auto* top = tile->AddComponent<RewardLeaderBoarditem>();
    top->textRankReward = T::Text("textRankReward", tile);
    popup->rewardRankingTop = top;
    popup->buttonOK = T::Button("buttonOK", root.get(), false);
    T::At(popup->buttonOK.get(), {0.f, -520.f});
    return root;
}

void RankingPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &RankingPopup::CreatePrefab); }
