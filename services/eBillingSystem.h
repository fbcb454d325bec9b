#pragma once
// Which store connector the purchase manager adds.
namespace KivFramework::IAP {

enum class eBillingSystem { Invalid = -1, PrimaryStore = 0, SecondaryStore = 1 };

}  // namespace KivFramework::IAP
