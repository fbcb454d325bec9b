/*
 * Adds this game's packs to the framework's purchase manager: what a reward grants, what is
 * already owned and what is saved. A successful purchase is first entered in the game's own record
 * and in GameData, then passed on to IAPManager. Ownership is not part of that step;
 * UpdateOwnedPack() derives it from the claimed rewards and writes it to IAPPackOwnedList.
 * IsOwned() only reads that list, so its answer is as recent as the last refresh.
 */
#include "services/GameIAP.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/CurrencyType.h"
#include "engine/core/Debug.h"
#include "engine/scene/Scene.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"
#include "services/AdsManager.h"
#include "services/FrameworkGlobalConfig.h"
#include "state/GameData.h"

#include <cmath>

namespace {

constexpr float kOwnedRefreshDelay = 3.f;
// Size limit handed to the JSON parser for a stored record: 1,048,576 bytes.
constexpr size_t kMaxRecordBytes = 1u << 20;

}  // namespace

const engine::FieldTable<GameIAP::SaveData>& GameIAP::SaveData::Fields() {
    using engine::F;
    // The quoted names are the keys of the stored record. Changing one would leave the value in
    // existing saves unread, even if the member itself keeps its name.
    static const engine::FieldTable<SaveData> t{
        F("FirstPurchaseBonus", &SaveData::FirstPurchaseBonus), F("DoubleGold", &SaveData::DoubleGold),
        F("DoubleGold2Hrs", &SaveData::DoubleGold2Hrs),         F("DoubleDiamond", &SaveData::DoubleDiamond),
        F("DoubleDiamond2Hrs", &SaveData::DoubleDiamond2Hrs),   F("RemoveAdsOffer", &SaveData::RemoveAdsOffer),
        F("PurchaseTime", &SaveData::PurchaseTime),
    };
    return t;
}

GameIAP* GameIAP::I() { return dynamic_cast<GameIAP*>(IAPManager::I()); }

void GameIAP::Awake() {
    IAPManager::Awake();
    engine::Ref<GameIAP> self(this);
    // Works ownership out after 3 s even if no catalogue refresh has arrived by then. The delayed
    // call checks its reference, as the component may be gone.
    StartCoroutine(KivFramework::Utility::CRDelayFunction(kOwnedRefreshDelay, [self] {
        if (GameIAP* iap = self.get()) iap->UpdateOwnedPack();
    }));
}

void GameIAP::SetData(const std::string& data) {
    mSaveData = SaveData{};
    if (data.empty()) return;
    // Read into a separate record, so that a text that fails halfway leaves the fresh defaults in
    // place and not a mix of both.
    SaveData read;
    engine::ReadErrors errs;
    const auto j = engine::ParseJson(data, kMaxRecordBytes);
    if (!j || !engine::FromJson(*j, read, &errs)) {
        engine::Debug::LogWarning("gameiap: the stored record cannot be read; a new record starts");
        return;
    }
    mSaveData = read;
}

void GameIAP::RegisterSaveData() { KivFramework::SaveGameManager::I()->RegisterMandatoryData(kSaveName, this); }

// Ownership is updated before the event, so listeners that call IsOwned() see the new state.
void GameIAP::OnIAPPackRefreshed() {
    UpdateOwnedPack();
    EventOnIAPPackRefreshed.Invoke();
}

bool GameIAP::IsOwned(const std::string& groupName) const {
    auto it = IAPPackOwnedList.find(groupName);
    return it != IAPPackOwnedList.end() && it->second;
}

void GameIAP::OnPurchaseSucceededEvent(const std::string& productId) {
    // An id without a group still gets its answer ("unknow package id") from the framework.
    if (const KivFramework::IAP::ActivePackageInfo* group = PackageIdentifierToActivePackage(productId)) {
        const std::string groupName = mPackageIdToGroupPackageNameMapping[productId];
        // Counts only purchases of groups not owned at the last refresh, so buying an owned group
        // again does not raise it.
        if (!IsOwned(groupName)) ++mSaveData.PurchaseTime;
        GameData* data = GameData::I();
        const std::string current = group->CurrentActivePackage() ? group->CurrentActivePackage()->PackageName : "";
        const bool doubling = current.find("diamondpack") != std::string::npos || current.find("goldpack") != std::string::npos;
        // Has to be worked out before PurchasePackage() enters this purchase, or a first purchase
        // would no longer look like the first. Without game data the purchase counts as a first
        // one.
        DoubleCurrency = doubling && (!data || data->GetPurchaseTime(groupName) <= 0);
        if (data) data->PurchasePackage(groupName);
        mDataChanged = true;
    }
    IAPManager::OnPurchaseSucceededEvent(productId);
}

void GameIAP::TrackPurchase(const std::string& productId, const std::string& location) {
    auto group = mPackageIdToGroupPackageNameMapping.find(productId);
    // Neither an id without a group nor a group that is already owned is tracked.
    if (group == mPackageIdToGroupPackageNameMapping.end() || IsOwned(group->second)) return;
    IAPManager::TrackPurchase(productId, location);
}

void GameIAP::HandleReward(const std::string& name, int amount) {
    if (name == "removeads") {
        KivFramework::Ads::AdsManager::I()->PurchaseRemoveAds();
    } else if (name == "doublegold") {
        mSaveData.DoubleGold = true;
        mDataChanged = true;
    } else if (name == "doublediamond") {
        mSaveData.DoubleDiamond = true;
        mDataChanged = true;
    } else if (name == "universalpack" || name == "character") {
        // For a character the amount is the fighter's id, the same meaning that IsRewardClaimed()
        // gives its value.
        if (GameData* data = GameData::I()) data->UnlockFighter(amount, 0, "iap_pack", true);
    } else if (name == "gold" || name == "diamond" || name == "boosterpack" || name == "singlefighter") {
        // granted elsewhere in this game
    } else {
        engine::Debug::LogError("[IAPManager] UnHandle Reward");
    }
}

bool GameIAP::CanRestoreReward(const std::string& name) const {
    return name == "universalpack" || name == "character" || name == "removeads" || name == "boosterpack" ||
           name == "doublegold" || name == "doublediamond";
}

void GameIAP::UpdateOwnedPack() {
    std::lock_guard lock(mCurrentPackagesLock);
    for (const auto& [name, group] : mActivePackages) {
        bool owned = false;
        const auto& pack = group.CurrentActivePackage();
        if (pack && pack->Type == KivFramework::IAP::eProductType::NonConsumable) {
            // A non-consumable pack counts as owned until an unclaimed reward is found, so one
            // with no rewards is owned. Packs of other types, and groups without an active pack,
            // are entered as not owned.
            owned = true;
            for (const auto& r : pack->Rewards)
                if (r && !IsRewardClaimed(r->Name, r->Amount)) {
                    owned = false;
                    break;
                }
        }
        IAPPackOwnedList[name] = owned;
    }
}

bool GameIAP::IsRewardClaimed(const std::string& rewardName, int value) const {
    const GameData* data = GameData::I();
    if (rewardName == "universalpack") {
        if (!data) return false;
        const ConfigFighter* fighters = ConfigDataManager::configFighter;
        for (int id : ConfigDataManager::availableFighters) {
            const auto* record = fighters ? fighters->GetRecord(id) : nullptr;
            // Fighters priced RANDOM_ADS are not needed for the full set, while a fighter without
            // a record still is. If none is left to check, the answer is true.
            if (record && record->price_type == CurrencyType::RANDOM_ADS) continue;
            if (!data->IsUnlockedFighter(id)) return false;
        }
        return true;
    }
    if (rewardName == "character" || rewardName == "singlefighter") return data && data->IsUnlockedFighter(value);
    if (rewardName == "removeads") return KivFramework::Ads::AdsManager::I()->IsAdsRemoved();
    if (rewardName == "doublediamond") return mSaveData.DoubleDiamond;
    if (rewardName == "doublegold") return mSaveData.DoubleGold;
    // Other names, such as gold, have no claimed state here, so a pack that contains one is never
    // entered as owned.
    return false;
}

int GameIAP::GetPackPercentOff(const std::string& packName) {
    static const std::map<std::string, int> kPercent{
        {"universalpack", 70}, {"avengerpack", 50}, {"civilpack", 40}, {"dcpack", 50},   {"endgamepack", 40},
        {"superpack", 50},     {"goldenpack", 30},  {"commonpack", 50}, {"thunderpack", 30}, {"starterpack", 50}};
    auto it = kPercent.find(packName);
    return it == kPercent.end() ? 0 : it->second;
}

float GameIAP::GetFakePrice(const std::string& packName) const {
    auto group = mActivePackages.find(packName);
    if (group == mActivePackages.end() || !group->second.CurrentActivePackage()) return 0.f;
    const double x = group->second.CurrentActivePackage()->Price;
    const int p = GetPackPercentOff(packName);
    // A full discount has no price before it: the price itself stands.
    if (p >= 100) return static_cast<float>(x);
    // Treats the price as what is left after the discount. A price of 10.00 at 30 percent off
    // gives 100000 / 70 = 1428.57 cents, cut to 1428, and so 14.28. A pack without a listed
    // discount keeps its price, cut to whole cents.
    const double cents = std::trunc(x * 100.0 * 100.0 / (100.0 - p));
    return static_cast<float>(cents / 100.0);
}

// Sets only the saved flag: PurchaseTime does not rise and GameData is not told of a purchase.
void GameIAP::ExternalPurchaseDoubleGold() {
    mSaveData.DoubleGold = true;
    mDataChanged = true;
}

void GameIAP::ExternalPurchaseDoubleDiamond() {
    mSaveData.DoubleDiamond = true;
    mDataChanged = true;
}

void GameIAP::AddToScene(engine::Scene& scene) {
    // The purchase manager builds its catalogue when first active, so it is configured before.
    engine::GameObject* iapObject = scene.CreateRoot("GameIAP");
    iapObject->SetActive(false);
    iapObject->AddComponent<GameIAP>()->_Config = KivFramework::FrameworkGlobalConfig::Load();
    iapObject->SetActive(true);
}
