// Cash, event tokens, boosters and reward grants.
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Debug.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"
#include "state/AnalyticsHooks.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"
#include "state/GameDataInternal.h"
#include "state/GameManager.h"

#include <algorithm>

using gamedata_detail::InRange;
using gamedata_detail::SatAdd;

namespace {

// The booster's slot, or -1 for a value outside the enumeration.
int BoosterSlot(BoosterType type) {
    const int i = static_cast<int>(type);
    // The bound is the size of the enumeration, not of the saved list, so callers that index
    // mData.BoosterNum still have to test the slot with InRange.
    return i >= 0 && i < GameData::kBoosterCount ? i : -1;
}

}  // namespace

// ---- Cash and tokens ----

void GameData::AddSoftCurrency(int amount, const std::string& reason) {
    mData.SoftCurrency = SatAdd(mData.SoftCurrency, amount);
    if (auto* tracking = KivFramework::Analytics::TrackingManager::Find())
        tracking->FirebaseEarnVirtualCurrency("cash", amount, reason);
    // The balance is already stored and marked when the listeners run, so a handler that reads it
    // gets the new value.
    MarkChanged();
    EventOnSoftCurrencyChanged.Invoke();
}

// All or nothing: with 50 held, a price of 80 runs actionFailed and leaves the balance alone,
// while a price of 50 succeeds and leaves 0.
bool GameData::UseSoftCurrency(int amount, const std::string& reason, const std::function<void()>& actionFailed) {
    if (mData.SoftCurrency < amount) {
        if (actionFailed) actionFailed();
        return false;
    }
    // The amount is widened before it is negated, because negating the smallest int would
    // overflow.
    mData.SoftCurrency = SatAdd(mData.SoftCurrency, -static_cast<long long>(amount));
    // A price of 0 succeeds and still fires the event below, but is not reported as spending.
    if (auto* tracking = KivFramework::Analytics::TrackingManager::Find(); tracking && amount > 0)
        tracking->FirebaseSpendVirtualCurrency("cash", amount, reason);
    MarkChanged();
    EventOnSoftCurrencyChanged.Invoke();
    return true;
}

void GameData::AddEventCurrency(int amount, const std::string&) {
    mData.EventCurrency = SatAdd(mData.EventCurrency, amount);
    MarkChanged();
    EventOnEventCurrencyChanged.Invoke();
}

// Same all-or-nothing rule as UseSoftCurrency, but nothing goes to tracking and the reason is
// ignored.
bool GameData::UseEventCurrency(int amount, const std::string&, const std::function<void()>& actionFailed) {
    if (mData.EventCurrency < amount) {
        if (actionFailed) actionFailed();
        return false;
    }
    mData.EventCurrency = SatAdd(mData.EventCurrency, -static_cast<long long>(amount));
    MarkChanged();
    EventOnEventCurrencyChanged.Invoke();
    return true;
}

bool GameData::HasClaimFullToken() const { return mData.EventCurrency >= GameManager::numberTokenMaxBattlePass; }

bool GameData::HasClaimFullTokenForBattlePassNew() const {
    return mData.EventCurrency >= GameManager::numberTokenMaxBattlePassNew;
}

// Advances nodeCurrent as well as answering, so a second call with the same tokens returns false.
// No token is spent, since the walk works on a copy of the balance. With costs 10, 20, 30 and 35
// tokens, 25 and then 5 remain, the third cost is out of reach, and node 1 is the furthest one.
bool GameData::HasUnlockNewNode() {
    const ConfigBattlePassNew* pass = ConfigDataManager::configBattlePassNew;
    if (!pass) return false;
    long long remaining = mData.EventCurrency;
    bool reached = false;
    for (size_t i = 0; i < pass->records.size(); ++i) {
        const int cost = pass->records[i].numberToken;
        if (remaining < cost) break;
        // The index is made signed so that a negative nodeCurrent counts as lower than node 0. The
        // test also keeps nodeCurrent from moving back when the balance has dropped.
        if (static_cast<long long>(i) > mData.nodeCurrent) {
            mData.nodeCurrent = static_cast<int>(i);
            MarkChanged();
            reached = true;
        }
        remaining -= cost;
    }
    return reached;
}

// ---- Boosters ----

int GameData::GetBoosterNum(BoosterType type) const {
    return gamedata_detail::At(mData.BoosterNum, BoosterSlot(type), 0);
}

void GameData::GainBooster(BoosterType type, int amount) {
    const int slot = BoosterSlot(type);
    // Covers both the -1 of an unknown type and a saved list shorter than the enumeration.
    if (!InRange(mData.BoosterNum, slot)) {
        engine::Debug::LogWarningf("GainBooster: no booster {}", static_cast<int>(type));
        return;
    }
    int& count = mData.BoosterNum[static_cast<size_t>(slot)];
    // Whatever exceeds kBoosterCap is lost, not kept for later.
    count = std::min(SatAdd(count, amount), kBoosterCap);
    MarkChanged();
}

bool GameData::IsBoosterEnabled(BoosterType type) const {
    const int slot = BoosterSlot(type);
    if (slot < 0) return false;
    return mBoosterStates[static_cast<size_t>(slot)] || IsPermanentBooster(type);
}

void GameData::UseBooster(BoosterType type, bool) {
    const int slot = BoosterSlot(type);
    if (!InRange(mData.BoosterNum, slot)) {
        engine::Debug::LogWarningf("UseBooster: no booster {}", static_cast<int>(type));
        return;
    }
    // Must come before the decrement: a booster that is already active, or permanent, uses up no
    // stock.
    if (IsBoosterEnabled(type)) return;
    int& count = mData.BoosterNum[static_cast<size_t>(slot)];
    count = SatAdd(count, -1);
    MarkChanged();
    mBoosterStates[static_cast<size_t>(slot)] = true;
    mLastBoosterUsed = type;
    EventOnUseBooster.Invoke();
    // CacheBooster waits for the end of the frame before it calls the hook, so the listeners above
    // have already run by then.
    if (type == BoosterType::CASH_DROP) StartCoroutine(CacheBooster());
}

void GameData::ResetCurrentBooster() {
    // Only the active flags are cleared; the stock spent by UseBooster is not given back.
    mBoosterStates.fill(false);
    MarkChanged();
}

engine::Routine GameData::CacheBooster() {
    co_await engine::WaitForEndOfFrame{};
    if (CombatHooks::CacheBoosterObject) CombatHooks::CacheBoosterObject();
}

// ---- Rewards ----

void GameData::ClaimReward(const RewardData& rewardData, int indexSkin, const std::string& reason,
                           const std::string& location, const std::function<void()>& callback) {
    ClaimReward(rewardData.type, rewardData.amount, indexSkin, reason, location, callback, true);
}

// The meaning of amount depends on the type: a quantity for cash, tokens and boosters, a fighter
// id for CHARACTER, and for CUSTOM a selector of which only 1 has an effect.
void GameData::ClaimReward(RewardType rewardType, int amount, int indexSkin, const std::string& reason,
                           const std::string&, const std::function<void()>& callback, bool hasChangeCharacter) {
    switch (rewardType) {
        case RewardType::ZENIE:
            if (amount >= 1) AddSoftCurrency(amount, reason);
            break;
        // Grants nothing, but is listed so that it does not reach the error in the default branch.
        case RewardType::DIAMOND:
            break;
        case RewardType::CHARACTER: {
            // Tracked only when the fighter is newly unlocked. One that is already owned skips
            // this but can still become the selection below.
            if (UnlockFighter(amount, indexSkin, reason, hasChangeCharacter) && AnalyticsHooks::TrackUnlockHeroes)
                AnalyticsHooks::TrackUnlockHeroes(-1, -1, amount, reason, 0, {});
            // Only a fighter of the table becomes the selection: anything else would send the next
            // battle (and the next boot) looking for a fighter that does not exist.
            if (hasChangeCharacter && gamedata_detail::FighterRecord(amount)) {
                // Slot 0 has to exist before it is written; the -1 is overwritten at once.
                if (GameManager::P1FighterID.empty()) GameManager::P1FighterID.assign(1, -1);
                GameManager::P1FighterID[0] = amount;
                SetLastSelectFighter(GameManager::P1FighterID);
            }
            break;
        }
        case RewardType::CUSTOM:
            if (amount == 1) KivFramework::Ads::AdsManager::I()->PurchaseRemoveAds();
            break;
        case RewardType::HPBOOST:
            GainBooster(BoosterType::HP, amount);
            break;
        case RewardType::DMGBOOST:
            GainBooster(BoosterType::POWER, amount);
            break;
        case RewardType::CASHBOOST:
            GainBooster(BoosterType::COIN, amount);
            break;
        case RewardType::EVENT:
            if (amount >= 1) {
                AddEventCurrency(amount, reason);
                ConfigDataManager::SetConfigDailyRewardNonToken();
            }
            break;
        default:
            engine::Debug::LogError("Unsupport reward");
            break;
    }
    // Runs after every branch, even when nothing was granted, so it signals the end of the claim
    // and not its success.
    if (callback) callback();
}
