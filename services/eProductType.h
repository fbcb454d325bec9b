/*
 * Numbers the three kinds of store product from 0 to 2.
 */
#pragma once
namespace KivFramework::IAP {

enum class eProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace KivFramework::IAP
