#pragma once
// MINIMAL SEAM: the flying-cash effect as start-up reaches it. The effect replaces this header.
#include "foundation/ManualSingletonComponent.h"

class CollectMoneyEffect : public KivFramework::ManualSingletonComponent<CollectMoneyEffect> {
    ENGINE_COMPONENT(CollectMoneyEffect)
    static constexpr int MAX_MONEY = 13;
    // Fills the coin pool once, at start-up.
    void CacheMoneyObject() {}
};
