/*
 * Runs purchases from the request to the reward. Awake builds the lookup tables from the
 * configured packs and adds the store connector, and Start subscribes to the connector's events.
 * PurchaseItem remembers the callback and location, then asks the store for the active pack of a
 * group. The answer comes back as an event and is handled a frame later: FinishPurchase gives the
 * rewards, saves, and calls the callback. The tables link a store id to its pack, and to the
 * default pack of its group.
 */
#include "services/IAPManager.h"

#include "engine/core/Debug.h"
#include "foundation/CanvasManager.h"
#include "foundation/MainThreadDispatcher.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/IAPBaseWrapper.h"
#include "services/IAPTrackingHooks.h"
#include "services/PrimaryStoreWrapper.h"
#include "services/SecondaryStoreWrapper.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace KivFramework::IAP {

namespace {

constexpr float kAutoHideSeconds = 10.f;

// Gives the shortest text that reads back as the same number, whatever the locale: 4.99 gives
// "4.99" and 5.0 gives "5".
std::string Number(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

}  // namespace

// The mutex is not copied: a clone has its own.
IAPManager::IAPManager(const IAPManager& other)
    : ManualSingletonComponent<IAPManager>(other),
      _Config(other._Config),
      BillingSystemType(other.BillingSystemType),
      _ShowSimpleLoadingScreen(other._ShowSimpleLoadingScreen) {}

const IAPPackages* IAPManager::PackageConfig() const {
    const FrameworkGlobalConfig* config = _Config.get();
    return config ? &config->IAPConfig() : nullptr;
}

void IAPManager::Awake() {
    const IAPPackages* packages = PackageConfig();
    // Without packs no connector is added, and Start then does nothing.
    if (!packages || packages->CurrentData().empty()) return;

    if (BillingSystemType == eBillingSystem::PrimaryStore)
        mBillingSystem = gameObject()->AddComponent<PrimaryStoreWrapper>();
    else if (BillingSystemType == eBillingSystem::SecondaryStore)
        mBillingSystem = gameObject()->AddComponent<SecondaryStoreWrapper>();
    else
        engine::Debug::LogError("IAPManager invalid iap system " + std::to_string(static_cast<int>(BillingSystemType)));

    std::vector<std::string> ids;
    for (const PackageInfo& p : packages->CurrentData()) {
        // Two separate copies: the default one keeps the configured price, while UpdatePrice
        // changes the current one.
        auto def = p.Clone();
        def->DisplayPrice = Number(p.Price) + " " + p.Currency;
        auto cur = def->Clone();
        mDefaultPackages[p.PackageName] = def;
        mCurrentPackages[p.PackageName] = cur;
        mPackageIdToPackageNameMapping[p.PackageIdentifier.android] = p.PackageName;
        ids.push_back(p.PackageIdentifier.android);
    }

    const std::vector<std::string> keys = GroupKeys(ids);
    std::map<std::string, std::vector<std::shared_ptr<PackageInfo>>> groups;
    // Keeps the groups in the order of the configuration, since the map would sort them by key.
    std::vector<std::string> order;
    for (size_t i = 0; i < keys.size(); ++i) {
        const PackageInfo& p = packages->CurrentData()[i];
        const std::string& key = keys[i];
        if (!groups.count(key)) order.push_back(key);
        // The group shares this object with mCurrentPackages, so a price from the store shows in
        // both.
        groups[key].push_back(mCurrentPackages[p.PackageName]);
        // A group's default pack is the one whose id equals the group key. If no pack has that id,
        // the group's packs get no entry here and the loop below leaves the group out.
        auto named = mPackageIdToPackageNameMapping.find(key);
        if (named != mPackageIdToPackageNameMapping.end())
            mPackageIdToGroupPackageNameMapping[p.PackageIdentifier.android] = named->second;
    }
    for (const std::string& key : order) {
        auto named = mPackageIdToPackageNameMapping.find(key);
        if (named == mPackageIdToPackageNameMapping.end()) {
            engine::Debug::LogError("IAPManager: the pack group " + key + " has no default pack");
            continue;
        }
        // Groups are stored under the default pack's name, which is the name PurchaseItem looks
        // up.
        mActivePackages[named->second].SetPackageList(key, groups[key]);
    }
    ManualSingletonComponent<IAPManager>::Awake();
    MainThreadDispatcher::I();
}

// Returns one key per id, in the same order. Ids with the most parts are treated as variants and
// cut to four parts, and shorter ids are their own key. So "com.game.app.gold" and
// "com.game.app.gold.sale" both get "com.game.app.gold" and form one group.
std::vector<std::string> IAPManager::GroupKeys(const std::vector<std::string>& ids) {
    std::vector<std::vector<std::string>> parts;
    parts.reserve(ids.size());
    size_t fewest = std::numeric_limits<size_t>::max();
    size_t most = 0;
    for (const std::string& id : ids) {
        parts.push_back(Utility::Split(id, '.'));
        fewest = std::min(fewest, parts.back().size());
        most = std::max(most, parts.back().size());
    }
    // When the ids all have the same number of parts there are no variants. Raising the limit
    // makes each id its own key; otherwise "a.b.c.d.x" and "a.b.c.d.y" would be merged.
    if (fewest == most) ++most;
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::vector<std::string>& p = parts[i];
        if (p.size() < most) {
            keys.push_back(ids[i]);
            continue;
        }
        // An id of fewer than four parts keys its group with all it has.
        std::string key = p[0];
        for (size_t k = 1; k < std::min<size_t>(4, p.size()); ++k) key += "." + p[k];
        keys.push_back(std::move(key));
    }
    return keys;
}

void IAPManager::Start() {
    IAPBaseWrapper* billing = mBillingSystem.get();
    if (!billing) return;
    // Init hands the connector its manager before the events are connected.
    billing->Init(this);
    IAPBaseWrapper::EventOnPurchaseSucceeded.Add(this, [this](const std::string& id) { OnPurchaseSucceededEvent_AppUIThread(id); });
    IAPBaseWrapper::EventOnPurchaseFailed.Add(this, [this](const std::string& message) { OnPurchaseFailedEvent(message); });
    IAPBaseWrapper::EventOnIAPPackRefreshed.Add(this, [this] { OnIAPPackRefreshed(); });
}

void IAPManager::PurchaseItem(const std::string& packageName, CallbackDelegate callback, const std::string& location) {
    // Stored before the store is asked, because the answer arrives later and FinishPurchase reads
    // both. There is one slot, so a new request replaces the old callback.
    mCallback = std::move(callback);
    mPurchaseLocation = location;
    auto group = mActivePackages.find(packageName);
    if (group == mActivePackages.end() || !group->second.CurrentActivePackage()) return;
    // The id bought is that of the group's active pack, which may be a variant and not the pack
    // named by the caller.
    const std::string id = group->second.CurrentActivePackage()->PackageIdentifier.android;
    if (IAPBaseWrapper* billing = mBillingSystem.get()) billing->PurchaseItem(id);
    if (IAPTrackingHooks::TrackIAPClick) IAPTrackingHooks::TrackIAPClick(id, location);
    if (_ShowSimpleLoadingScreen) {
        ShowLoadingPopup();
        // Stops the timer of an earlier purchase, which would otherwise hide this popup too soon.
        StopAutoHide();
        mAutoHide = StartCoroutine(CRAutoHideLoading());
    }
}

engine::Routine IAPManager::CRAutoHideLoading() {
    co_await engine::WaitForSeconds(kAutoHideSeconds);
    // The handle is cleared first, so StopAutoHide does not try to stop a routine that has run
    // out.
    mAutoHide = 0;
    HideLoadingPopup();
}

void IAPManager::StopAutoHide() {
    if (mAutoHide) StopCoroutine(mAutoHide);
    mAutoHide = 0;
}

void IAPManager::ShowLoadingPopup() { UI::CanvasManager::ShowSystemLoadingPopup(true); }
void IAPManager::HideLoadingPopup() { UI::CanvasManager::ShowSystemLoadingPopup(false); }

void IAPManager::UpdatePrice(const std::string& productId, double price, const std::string& currency) {
    auto named = mPackageIdToPackageNameMapping.find(productId);
    if (named == mPackageIdToPackageNameMapping.end()) return;
    // Held while the three fields change, so code taking the same lock never sees a new price with
    // an old currency.
    std::lock_guard lock(mCurrentPackagesLock);
    PackageInfo& p = *mCurrentPackages[named->second];
    p.Price = price;
    p.Currency = currency;
    // Dollars get a sign in front, "$4.99"; other currencies follow the number, "4.99 EUR".
    p.DisplayPrice = currency == "USD" ? "$" + Number(price) : Number(price) + " " + currency;
}

bool IAPManager::IsBoughtPackage(const std::string& productId) {
    IAPBaseWrapper* billing = mBillingSystem.get();
    return billing && billing->IsBoughtPackage(productId);
}

// True means a store connector was there to ask, not that anything was restored.
bool IAPManager::RestorePurchase() {
    IAPBaseWrapper* billing = mBillingSystem.get();
    if (!billing) return false;
    for (const auto& [name, pack] : mCurrentPackages) {
        if (!billing->IsBoughtPackage(pack->PackageIdentifier.android)) continue;
        for (const auto& r : pack->Rewards)
            if (r && CanRestoreReward(r->Name)) HandleReward(r->Name, r->Amount);
    }
    return true;
}

void IAPManager::RestoreReward(const std::string& name, int amount) {
    if (CanRestoreReward(name)) HandleReward(name, amount);
}

std::shared_ptr<PackageInfo> IAPManager::PackageIdentifierToPackageInfo(const std::string& productId,
                                                                        bool defaultPackage) const {
    // An unknown id gives null. The flag chooses between the configured pack and the one with the
    // store's price.
    auto named = mPackageIdToPackageNameMapping.find(productId);
    if (named == mPackageIdToPackageNameMapping.end()) return nullptr;
    const auto& map = defaultPackage ? mDefaultPackages : mCurrentPackages;
    auto it = map.find(named->second);
    return it == map.end() ? nullptr : it->second;
}

const ActivePackageInfo* IAPManager::PackageIdentifierToActivePackage(const std::string& productId) const {
    auto group = mPackageIdToGroupPackageNameMapping.find(productId);
    if (group == mPackageIdToGroupPackageNameMapping.end()) return nullptr;
    auto it = mActivePackages.find(group->second);
    return it == mActivePackages.end() ? nullptr : &it->second;
}

bool IAPManager::CanTrackIAP() const {
    // FinishPurchase turns an empty location into "unknown", so a purchase that did not start from
    // a named place is not tracked.
    return !mPurchaseLocation.empty() && mPurchaseLocation != "unknown" && mPurchaseLocation != "restore" &&
           mPurchaseLocation != "launch";
}

void IAPManager::SetActivePackages(const std::vector<std::string>& ids) {
    // An id goes to the first group, in name order, whose name occurs in it. Ids without a match
    // are skipped, and the event is raised once at the end regardless.
    for (const std::string& id : ids)
        for (auto& [name, group] : mActivePackages)
            if (id.find(name) != std::string::npos) {
                group.SetActivePackage(id);
                break;
            }
    EventOnIAPPackRefreshed.Invoke();
}

void IAPManager::OnPurchaseSucceededEvent_AppUIThread(const std::string& productId) {
    StartCoroutine(CROnPurchaseSucceededEvent(productId));
}

// The id is taken by value because the routine outlives the caller's string.
engine::Routine IAPManager::CROnPurchaseSucceededEvent(std::string productId) {
    // The frame's wait lets PurchaseItem finish showing the popup even if the store answers at
    // once; hiding it first would leave it up until the timer ran out.
    co_await engine::NextFrame{};
    OnPurchaseSucceededEvent(productId);
}

void IAPManager::OnPurchaseSucceededEvent(const std::string& productId) {
    FinishPurchase(productId);
    OnIAPPackRefreshed();
    StopAutoHide();
}

void IAPManager::FinishPurchase(const std::string& productId) {
    if (_ShowSimpleLoadingScreen) HideLoadingPopup();
    if (mPurchaseLocation.empty()) mPurchaseLocation = "unknown";
    std::shared_ptr<PackageInfo> pack = PackageIdentifierToPackageInfo(productId, false);
    mLastPackId = "unknown";
    // Moved out before use, so the callback runs at most once and may start another purchase
    // without its new callback being wiped.
    CallbackDelegate callback = std::move(mCallback);
    mCallback = nullptr;
    // An unknown id reports failure and ends here, with no reward and no save.
    if (!pack) {
        if (callback) callback(false, "unknow package id");
        return;
    }
    mLastPackId = productId;
    for (const auto& r : pack->Rewards)
        if (r) HandleReward(r->Name, r->Amount);
    // Saves after the rewards are given and before the callback lets other code run.
    SaveGameManager::I()->Save(true, true, true);
    auto group = mPackageIdToGroupPackageNameMapping.find(productId);
    // Reports the group's default pack name, so buying a sale variant still answers with the name
    // the purchase was requested under.
    if (callback) callback(true, group != mPackageIdToGroupPackageNameMapping.end() ? group->second : pack->PackageName);
    if (CanTrackIAP()) TrackPurchase(productId, mPurchaseLocation);
}

void IAPManager::TrackPurchase(const std::string& productId, const std::string& location) {
    if (IAPTrackingHooks::TrackIAPPurchase) IAPTrackingHooks::TrackIAPPurchase(productId, location);
}

void IAPManager::OnPurchaseFailedEvent(const std::string& message) { StartCoroutine(CROnPurchaseFailed(message)); }

engine::Routine IAPManager::CROnPurchaseFailed(std::string message) {
    co_await engine::NextFrame{};
    if (_ShowSimpleLoadingScreen) HideLoadingPopup();
    CallbackDelegate callback = std::move(mCallback);
    mCallback = nullptr;
    if (callback) callback(false, message);
    StopAutoHide();
}

void IAPManager::HandleReward(const std::string& name, int amount) {
    (void)name;
    (void)amount;
    // The base class grants nothing; a game must override this for its rewards to take effect.
    engine::Debug::LogWarning("Need to override");
}

}  // namespace KivFramework::IAP
