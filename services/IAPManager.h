#pragma once
// The framework's purchase manager: the catalogue of packs (grouped by the first four parts of
// their product ids), a store connector, and the handling of a reported purchase (rewards, save,
// the caller's answer, the analytics report). Reports reach it on the main thread.
//
// The configuration must be set before the component's first activation (its creation handler
// builds the catalogue); without packs it stays inert and I() empty.
#include "engine/core/Event.h"
#include "foundation/ManualSingletonComponent.h"
#include "services/ActivePackageInfo.h"
#include "services/IAPPackages.h"
#include "services/eBillingSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KivFramework {
class FrameworkGlobalConfig;
}

namespace KivFramework::IAP {

class IAPBaseWrapper;

class IAPManager : public ManualSingletonComponent<IAPManager> {
    ENGINE_COMPONENT(IAPManager)
public:
    using CallbackDelegate = std::function<void(bool success, const std::string& text)>;

    static inline engine::Event<> EventOnIAPPackRefreshed;

    // ---- Settings ----
    engine::Ref<FrameworkGlobalConfig> _Config;
    eBillingSystem BillingSystemType = eBillingSystem::PrimaryStore;
    bool _ShowSimpleLoadingScreen = false;

    IAPManager() = default;
    IAPManager(const IAPManager& other);

    virtual const IAPPackages* PackageConfig() const;
    // The group key of each Android product id, in order. When the ids differ in length, those
    // with the most "."-separated parts are variants grouped under their first four parts; every
    // other id is a group of its own.
    static std::vector<std::string> GroupKeys(const std::vector<std::string>& ids);
    virtual void PurchaseItem(const std::string& packageName, CallbackDelegate callback, const std::string& location);
    void UpdatePrice(const std::string& productId, double price, const std::string& currency);
    bool IsBoughtPackage(const std::string& productId);
    bool RestorePurchase();
    void RestoreReward(const std::string& name, int amount);
    std::shared_ptr<PackageInfo> PackageIdentifierToPackageInfo(const std::string& productId, bool defaultPackage) const;
    const ActivePackageInfo* PackageIdentifierToActivePackage(const std::string& productId) const;
    const std::map<std::string, ActivePackageInfo>& ActivePackages() const { return mActivePackages; }
    const std::string& LastIAPPack() const { return mLastPackId; }
    bool CanTrackIAP() const;
    virtual void SetActivePackages(const std::vector<std::string>& ids);
    IAPBaseWrapper* BillingSystem() const { return mBillingSystem.get(); }

    virtual void OnIAPPackRefreshed() { EventOnIAPPackRefreshed.Invoke(); }
    // The main-thread entry of a reported success or failure (one frame later the handling).
    virtual void OnPurchaseSucceededEvent_AppUIThread(const std::string& productId);
    virtual engine::Routine CROnPurchaseSucceededEvent(std::string productId);
    virtual void OnPurchaseSucceededEvent(const std::string& productId);
    virtual void TrackPurchase(const std::string& productId, const std::string& location);
    virtual void OnPurchaseFailedEvent(const std::string& message);
    virtual void HandleReward(const std::string& name, int amount);
    virtual bool CanRestoreReward(const std::string& name) const {
        (void)name;
        return false;
    }
    virtual void ShowLoadingPopup();
    virtual void HideLoadingPopup();

protected:
    void Awake() override;
    void Start() override;
    // The framework's part of a reported success: the answer, rewards, save, report.
    void FinishPurchase(const std::string& productId);
    engine::Routine CRAutoHideLoading();
    engine::Routine CROnPurchaseFailed(std::string message);
    void StopAutoHide();

    engine::Ref<IAPBaseWrapper> mBillingSystem;
    CallbackDelegate mCallback;
    std::string mPurchaseLocation = "launch";
    std::map<std::string, std::string> mPackageIdToPackageNameMapping;
    std::map<std::string, std::string> mPackageIdToGroupPackageNameMapping;
    std::map<std::string, std::shared_ptr<PackageInfo>> mDefaultPackages;
    std::map<std::string, std::shared_ptr<PackageInfo>> mCurrentPackages;
    std::map<std::string, ActivePackageInfo> mActivePackages;
    std::string mLastPackId = "unknown";
    uint64_t mAutoHide = 0;
    // Held while the owned list walks the groups.
    mutable std::mutex mCurrentPackagesLock;
};

}  // namespace KivFramework::IAP
