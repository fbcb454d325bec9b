#pragma once
// A store connector of the framework; empty in this game.
#include "services/IAPBaseWrapper.h"

namespace KivFramework::IAP {

class PrimaryStoreWrapper : public IAPBaseWrapper {
    ENGINE_COMPONENT(PrimaryStoreWrapper)
};

}  // namespace KivFramework::IAP
