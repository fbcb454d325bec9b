#pragma once
// MINIMAL SEAM: the pooled cash pickup of the cash-drop booster. The fighter accessories replace
// this header.
#include "foundation/PooledObject.h"

class CashDropPickup : public KivFramework::PooledObject {
    ENGINE_COMPONENT(CashDropPickup)
};
