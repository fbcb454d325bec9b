#pragma once
// A store connector: a component on the purchase manager's object. Reports may come from any
// thread; they reach the manager's events on the main thread (through the main-thread dispatcher).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace KivFramework::IAP {

class IAPManager;
struct PackageInfo;

class IAPBaseWrapper : public engine::Behaviour {
    ENGINE_COMPONENT(IAPBaseWrapper)
public:
    static inline engine::Event<> EventOnIAPPackRefreshed;
    static inline engine::Event<const std::string&> EventOnPurchaseSucceeded;
    static inline engine::Event<const std::string&> EventOnPurchaseFailed;

    virtual void Init(IAPManager* manager) { mManager = manager; }
    virtual void PurchaseItem(const std::string& productId) { (void)productId; }
    virtual bool IsBoughtPackage(const std::string& productId) {
        (void)productId;
        return false;
    }
    virtual std::shared_ptr<PackageInfo> GetProductInfo(const std::string& productId) {
        (void)productId;
        return nullptr;
    }

    // Callable from any thread.
    static void PurchaseSucceeded(const std::string& productId);
    static void PurchaseFailed(const std::string& message);

protected:
    IAPManager* mManager = nullptr;
};

}  // namespace KivFramework::IAP
