#pragma once
// A store connector of the framework; empty in this game.
#include "services/IAPBaseWrapper.h"

namespace KivFramework::IAP {

class SecondaryStoreWrapper : public IAPBaseWrapper {
    ENGINE_COMPONENT(SecondaryStoreWrapper)
};

}  // namespace KivFramework::IAP
