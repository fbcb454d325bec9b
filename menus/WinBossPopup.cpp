/*
 * Settles a won boss level: it shows the level's cash and token, offers three chests with bonus
 * prizes, and gathers everything into one reward list at the end. Init computes the level rewards,
 * picks a bonus set and books the win, while CRChestIntro brings in the chests behind a lock. A
 * chest being taken calls ActionGetReward, which draws a prize and records its index in
 * listIndexRewardBonusHasGet. Finish turns the level rewards and these indices into the list for
 * RewardPopup, along with a callback that leads through an advert call to the fighter menu.
 */
#include "menus/WinBossPopup.h"

#include "combat/BattleManager.h"
#include "data/BoosterConfig.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/AssetLookup.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "foundation/InputBlocker.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "menus/RewardPopup.h"
#include "menus/ShowRewardBossItem.h"
#include "menus/WinBossItem.h"
#include "services/GameAds.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <string>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

constexpr int kChests = 3;
constexpr float kBetweenChests = 0.3f;
constexpr float kBeforeButtons = 1.f;
constexpr float kFinishFade = 0.3f;

}  // namespace

// Picks the cash picture by size: 49 gives index 0, 50 and 100 give 1, 101 gives 2. A list too
// short for the index, or no GlobalInfo, gives an empty handle.
SpriteHandle WinBossPopup::CashArt(int amount) {
    if (!GlobalInfo::IsInstanceValid()) return {};
    const auto& art = GlobalInfo::I()->listSpriteCash;
    const size_t i = amount <= 49 ? 0 : amount <= 100 ? 1 : 2;
    return i < art.size() ? art[i] : SpriteHandle();
}

bool WinBossPopup::IsBoosterReward(RewardType kind) {
    return kind == RewardType::HPBOOST || kind == RewardType::DMGBOOST || kind == RewardType::CASHBOOST;
}

SpriteHandle WinBossPopup::BoosterArt(RewardType kind) {
    BoosterConfig* config = ConfigDataManager::configBooster;
    if (!config || !IsBoosterReward(kind)) return {};
    const BoosterType type = kind == RewardType::HPBOOST    ? BoosterType::HP
                             : kind == RewardType::DMGBOOST ? BoosterType::POWER
                                                            : BoosterType::COIN;
    return config->GetSpriteBooster(type);
}

void WinBossPopup::Awake() {
    engine::Ref<WinBossPopup> self(this);
    if (engine::Button* b = buttonFinish.get())
        b->onClick.AddListener(this, [self] {
            if (WinBossPopup* p = self.get()) p->Finish();
        });
    if (ShowRewardBossItem* t = showRewardItemTemplate.get()) t->gameObject()->SetActive(false);
    configRewardBonus = engine::Resources::Load<ConfigRewardBonusLevelBoss>(kBonusPath);
    if (!configRewardBonus) engine::Debug::LogError(std::string("WinBossPopup: ") + kBonusPath + " is missing; no bonus is drawn");
    // Without the asset the length is 0, so Init picks no set, DrawReward returns -1 and a chest
    // holds a None reward of amount 0. The level rewards do not depend on it.
    lenghtListRewardInfor = configRewardBonus ? static_cast<int>(configRewardBonus->listRewardInfor.size()) : 0;
    configEnemy = ConfigDataManager::configEnemy;
    for (const auto& chest : listWinBoosterItem)
        if (WinBossItem* c = chest.get()) {
            c->actionGetReward = [self](WinBossItem* item) {
                if (WinBossPopup* p = self.get()) p->ActionGetReward(item);
            };
            c->actionLockWinBossPopup = [self](bool locked) {
                if (WinBossPopup* p = self.get()) p->ActionLockPopup(locked);
            };
            c->winBossPopup = this;
        }
}

void WinBossPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    listReward.clear();
    hasFinished = false;
    // Unlocking and resetting come before CRChestIntro starts, since that sets the lock and shows
    // the chests; the other way round they would undo it.
    if (engine::GameObject* lock = lockObject.get()) lock->SetActive(false);
    for (const auto& chest : listWinBoosterItem)
        if (WinBossItem* c = chest.get()) c->ResetItem();
    StartCoroutine(CRChestIntro());
    listIndexRewardBonusHasGet.clear();

    // Level rewards.
    if (engine::GameObject* contain = containShowReward.get())
        for (int i = contain->transform()->childCount() - 1; i >= 0; --i) {
            // Walking from the last child down keeps the remaining indices valid if a cell leaves
            // the list at once. The template is spared because new cells are cloned from it.
            engine::GameObject* cell = contain->transform()->GetChild(i)->gameObject();
            if (cell->activeSelf() && (!showRewardItemTemplate || cell != showRewardItemTemplate->gameObject())) {
                cell->SetActive(false);
                engine::Destroy(cell);
            }
        }
    GameData* data = GameData::I();
    const int count = configEnemy ? static_cast<int>(configEnemy->records.size()) : 0;
    // Clamped to the table, so progress past its end keeps giving the last record: with 50
    // records, progress 50 reads index 49. It is read before the win is booked further down, so
    // the booking cannot shift it.
    const int level = count > 0 ? std::clamp(data ? data->GetStoryModeProgress() : 0, 0, count - 1) : 0;
    const bool coin = data && data->IsBoosterEnabled(BoosterType::COIN);
    RewardData cash = count > 0 ? configEnemy->records[static_cast<size_t>(level)].RewardLevel : RewardData(RewardType::ZENIE, 0);
    // Doubles the local copy, not the table's record: 40 becomes 80, and the amount shown is also
    // the one Finish puts in the list.
    if (coin) cash.amount *= 2;
    rewardDataCash = cash;
    ShowLevelReward(cash);
    // Cleared first, or a token from an earlier opening would be listed again by Finish when the
    // conditions no longer hold.
    rewardDataToken.reset();
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    if (remote && remote->IsBattlePass() && data && data->GetStoryLevel() >= GlobalInfo::levelShowBattlePass &&
        !data->HasClaimFullTokenForBattlePassNew()) {
        rewardDataToken = RewardData(RewardType::EVENT, coin ? 2 : 1);
        ShowLevelReward(*rewardDataToken);
    }

    // The bonus set and its best prize.
    currentRewardInfor = lenghtListRewardInfor > 0
                             ? &configRewardBonus->listRewardInfor[static_cast<size_t>(engine::Random::Range(0, lenghtListRewardInfor))]
                             : nullptr;
    totalPercent = 0.f;
    if (currentRewardInfor)
        for (const auto& e : currentRewardInfor->listRewardBonusData) totalPercent += e.percentGet;
    if (engine::GameObject* o = cashBestPrizeObject.get()) o->SetActive(false);
    if (engine::GameObject* o = boosterBestPrizeObject.get()) o->SetActive(false);
    const RewardType best = currentRewardInfor ? currentRewardInfor->GetRewardTypeBestPrize() : RewardType::None;
    if (best == RewardType::ZENIE) {
        const int amount = currentRewardInfor->GetAmountRewardBestprize();
        if (engine::GameObject* o = cashBestPrizeObject.get()) o->SetActive(true);
        if (engine::Text* t = amountCashBestPrize.get()) t->text = std::to_string(amount);
        if (engine::Image* i = iconCashBestPrize.get()) i->sprite = AssetLookup::Sprite(CashArt(amount));
    } else if (IsBoosterReward(best)) {
        if (engine::GameObject* o = boosterBestPrizeObject.get()) o->SetActive(true);
        if (engine::Image* i = iconBoosterBestPrize.get()) i->sprite = AssetLookup::Sprite(BoosterArt(best));
    }

    // The win is booked now; an inserted boss level does not advance the story.
    if (GameManager::isInsertLevelBoss) {
        if (data) data->SetIndexLevelInsertBossPre(data->GetStoryLevel());
    } else {
        // Booked in Init and not in Finish, so the win counts before any button is pressed. A
        // further Init would book again, so the popup has to be opened once per win.
        GlobalInfo::AddWinBattle();
    }
    if (BattleManager* battle = MatchScreenKit::Battle(); battle && battle->isLevelBossOnMinimap && data) {
        data->SetIndexLevelBoss(data->IndexLevelBoss() + 1);
        const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
        // Wraps round to the first boss after the last: with four entries, index 3 goes to 4 and
        // then to 0. A missing config counts as zero entries and also gives 0.
        if (data->IndexLevelBoss() >= (bosses ? static_cast<int>(bosses->sortShowBoss.size()) : 0)) data->SetIndexLevelBoss(0);
    }

    // The finish button comes in after 5.5 s unless a chest brings it earlier.
    revealFinishTask.Kill();
    if (engine::Button* b = buttonFinish.get()) {
        b->gameObject()->SetActive(false);
        b->interactable = false;
    }
    if (engine::CanvasGroup* g = canvasGroupButtonFinish.get()) {
        g->set_alpha(0.f);
        g->interactable = false;
    }
    engine::Ref<WinBossPopup> self(this);
    // The timer of a previous opening is killed above, or it could reveal the button too soon.
    // ActionGetReward kills this one when a chest is taken first.
    revealFinishTask = engine::Tween::DelayedCall(kRevealFinishAfter, [self] {
        if (WinBossPopup* p = self.get()) p->RevealFinish();
    }, false).SetTarget(this);
}

void WinBossPopup::ShowLevelReward(const RewardData& reward) {
    ShowRewardBossItem* tmpl = showRewardItemTemplate.get();
    engine::GameObject* contain = containShowReward.get();
    if (!tmpl || !contain) return;
    engine::GameObject* made = engine::Instantiate(tmpl->gameObject(), contain);
    made->SetActive(true);
    if (auto* cell = made->GetComponent<ShowRewardBossItem>()) cell->SetData(reward);
}

// Locks the popup, shows the chests 0.3 s apart and waits a second after the last one. With three
// chests they appear at 0, 0.3 and 0.6 s and their buttons at 1.6 s. The lock is not released
// here: the chests' CRButton does that 0.95 s later, at about 2.55 s.
engine::Routine WinBossPopup::CRChestIntro() {
    if (engine::GameObject* lock = lockObject.get()) lock->SetActive(true);
    for (size_t i = 0; i < listWinBoosterItem.size(); ++i) {
        if (WinBossItem* c = listWinBoosterItem[i].get()) c->ShowChest();
        if (i + 1 < listWinBoosterItem.size()) co_await engine::WaitForSeconds(kBetweenChests);
    }
    co_await engine::WaitForSeconds(kBeforeButtons);
    for (const auto& chest : listWinBoosterItem)
        if (WinBossItem* c = chest.get()) c->ShowButton();
}

void WinBossPopup::ActionLockPopup(bool locked) {
    if (engine::GameObject* lock = lockObject.get()) lock->SetActive(locked);
}

// Draws a prize by weight among those not yet drawn, and returns its index, or -1 without a bonus
// set. Example with weights 50, 30 and 20: r = 60 passes the first, leaving 10, and stops at index
// 1. On the next draw index 1 is left out and the total is 70; r = 60 passes the first again and
// stops at index 2.
int WinBossPopup::DrawReward() {
    if (!currentRewardInfor || currentRewardInfor->listRewardBonusData.empty()) return -1;
    const auto& entries = currentRewardInfor->listRewardBonusData;
    auto drawn = [this](int i) {
        return std::find(listIndexRewardBonusHasGet.begin(), listIndexRewardBonusHasGet.end(), i) !=
               listIndexRewardBonusHasGet.end();
    };
    // The weights need not add up to 100, because r is drawn up to the sum of those still left.
    float w = 0.f;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (!drawn(i)) w += entries[static_cast<size_t>(i)].percentGet;
    float r = engine::Random::Range(0.f, w);
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(entries.size()) && chosen < 0; ++i) {
        if (drawn(i)) continue;
        const float p = entries[static_cast<size_t>(i)].percentGet;
        if (r <= p)
            chosen = i;
        else
            r -= p;
    }
    // Reached when each entry has been drawn already, or when rounding leaves r just above the
    // last weight. Entry 0 is then used, even if it was drawn before.
    if (chosen < 0) chosen = 0;
    // This list both bars the entry from later draws and tells Finish what to pay, so each draw is
    // recorded once.
    listIndexRewardBonusHasGet.push_back(chosen);
    return chosen;
}

void WinBossPopup::ActionGetReward(WinBossItem* item) {
    if (!item) return;
    const int index = DrawReward();
    if (index >= 0) {
        const auto& e = currentRewardInfor->listRewardBonusData[static_cast<size_t>(index)];
        item->rewardType = static_cast<int>(e.rewardType);
        item->amountReward = e.amountReward;
    } else {
        item->rewardType = static_cast<int>(RewardType::None);
        item->amountReward = 0;
    }
    const engine::Button* finish = buttonFinish.get();
    // The first chest taken brings the finish button in without the rest of the 5.5 s. Once the
    // button is active this is skipped, so later chests do not run its fade again.
    if (finish && !finish->gameObject()->activeSelf()) {
        revealFinishTask.Kill();
        RevealFinish();
    }
    for (const auto& chest : listWinBoosterItem)
        if (WinBossItem* c = chest.get(); c && !c->isGetReward) c->ChangeToAdsFace();
}

void WinBossPopup::RevealFinish() {
    engine::Button* b = buttonFinish.get();
    if (!b) return;
    b->gameObject()->SetActive(true);
    engine::CanvasGroup* g = canvasGroupButtonFinish.get();
    if (!g) {
        b->interactable = true;
        return;
    }
    engine::Tween::KillTarget(g, false);
    engine::Ref<engine::Button> button(b);
    engine::Ref<engine::CanvasGroup> group(g);
    // The button takes clicks only when the fade is done. The callback holds its own references
    // because the objects may be gone by then.
    engine::DOFade(g, 1.f, kFinishFade).OnComplete([button, group] {
        if (engine::Button* x = button.get()) x->interactable = true;
        if (engine::CanvasGroup* y = group.get()) y->interactable = true;
    });
}

void WinBossPopup::Finish() {
    // A second press would otherwise push a second reward list and pay twice.
    if (hasFinished) return;
    hasFinished = true;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    listReward.clear();
    if (rewardDataCash) listReward.emplace_back(rewardDataCash->type, rewardDataCash->amount, "");
    if (rewardDataToken) listReward.emplace_back(rewardDataToken->type, rewardDataToken->amount, "");
    if (currentRewardInfor)
        for (int index : listIndexRewardBonusHasGet) {
            // Only chests that were taken have an index here. It fits this set because DrawReward
            // took it from the same list.
            const auto& e = currentRewardInfor->listRewardBonusData[static_cast<size_t>(index)];
            listReward.emplace_back(e.rewardType, e.amountReward, "");
        }
    engine::Ref<WinBossPopup> self(this);
    const std::string location = UIIdentifier;
    // The scene change stands outside the null test, so the player reaches the fighter menu even
    // if the popup is gone. The location is captured as a copy for the same reason.
    auto close = [self, location] {
        GameAds::ShowInterFollowRemoteShowAdsPreBattle(
            [self] {
                if (WinBossPopup* p = self.get()) p->Pop();
                GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
            },
            location, true);
    };
    auto list = std::make_shared<RewardPopup::RewardList>(listReward);
    if (!CanvasManager::Push(RewardPopup::kIdentifier,
                             {list, std::string("Win Boss Level"), location, std::function<void()>(close), false})) {
        // Without the reward list the rewards are still granted, once.
        if (GameData* data = GameData::I())
            for (const RewardDataSkin& r : RewardPopup::MergeRewards(listReward))
                if (r.rewardData) data->ClaimReward(*r.rewardData, -1, "Win Boss Level", location);
        // No RewardPopup was pushed to run the callback, so it is called directly.
        close();
    }
}

void WinBossPopup::OnCloned(const engine::CloneMap& map) {
    lockObject.Remap(map);
    containShowReward.Remap(map);
    showRewardItemTemplate.Remap(map);
    cashBestPrizeObject.Remap(map);
    amountCashBestPrize.Remap(map);
    iconCashBestPrize.Remap(map);
    boosterBestPrizeObject.Remap(map);
    iconBoosterBestPrize.Remap(map);
    for (auto& c : listWinBoosterItem) c.Remap(map);
    buttonFinish.Remap(map);
    canvasGroupButtonFinish.Remap(map);
}

std::unique_ptr<engine::GameObject> WinBossPopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("WinBossPopup");
    auto* popup = root->AddComponent<WinBossPopup>();
    popup->_UILayer = eUILayer::Popup;
    engine::GameObject* contain = T::Object("containShowReward", root.get());
    popup->containShowReward = contain;
    popup->showRewardItemTemplate = ShowRewardBossItem::CreateTemplate(contain);
    engine::GameObject* bestCash = T::Object("cashBestPrizeObject", root.get(), false);
    popup->cashBestPrizeObject = bestCash;
    popup->amountCashBestPrize = T::Text("amountCashBestPrize", bestCash);
    popup->iconCashBestPrize = T::Image("iconCashBestPrize", bestCash);
    engine::GameObject* bestBooster = T::Object("boosterBestPrizeObject", root.get(), false);
    popup->boosterBestPrizeObject = bestBooster;
    popup->iconBoosterBestPrize = T::Image("iconBoosterBestPrize", bestBooster);
    engine::GameObject* chests = T::Object("Chests", root.get());
    for (int i = 0; i < kChests; ++i)
        popup->listWinBoosterItem.emplace_back(WinBossItem::CreateTemplate(("Chest" + std::to_string(i)).c_str(), chests));
    // The factor i - 1 gives x = -300, 0 and 300, which is centred for three chests only; another
    // kChests needs another formula.
    for (int i = 0; i < kChests; ++i) T::At(popup->listWinBoosterItem[static_cast<size_t>(i)].get(), {300.f * static_cast<float>(i - 1), 0.f}, {260.f, 300.f});
    popup->canvasGroupButtonFinish = T::Group("FinishGroup", root.get());
    // The button is a child of the group, so fading the group in RevealFinish fades the button
    // with it.
    popup->buttonFinish = T::Button("buttonFinish", popup->canvasGroupButtonFinish->gameObject(), false);
    T::At(popup->buttonFinish.get(), {0.f, -420.f});
    // Drawn last, so while it shows nothing under it can be pressed.
    engine::GameObject* lock = T::Image("lockObject", root.get(), false, true)->gameObject();
    engine::RectTransform::Of(lock)->StretchToParent();
    lock->AddComponent<KivFramework::UI::InputBlocker>();
    popup->lockObject = lock;
    return root;
}

void WinBossPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &WinBossPopup::CreatePrefab); }
