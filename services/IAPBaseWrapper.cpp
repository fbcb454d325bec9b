#include "services/IAPBaseWrapper.h"

#include "foundation/MainThreadDispatcher.h"

namespace KivFramework::IAP {

// The events are main-thread objects: a report from a store thread is handed over first.
void IAPBaseWrapper::PurchaseSucceeded(const std::string& productId) {
    MainThreadDispatcher::Enqueue([productId] { EventOnPurchaseSucceeded.Invoke(productId); });
}

void IAPBaseWrapper::PurchaseFailed(const std::string& message) {
    MainThreadDispatcher::Enqueue([message] { EventOnPurchaseFailed.Invoke(message); });
}

}  // namespace KivFramework::IAP
