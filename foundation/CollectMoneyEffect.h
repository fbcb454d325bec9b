#pragma once
// MINIMAL SEAM: the flying-cash effect as start-up and the reward screens reach it. The effect
// replaces this header.
#include "engine/math/Math.h"
#include "foundation/ManualSingletonComponent.h"

#include <functional>

class TopBar;

class CollectMoneyEffect : public KivFramework::ManualSingletonComponent<CollectMoneyEffect> {
    ENGINE_COMPONENT(CollectMoneyEffect)
    static constexpr int MAX_MONEY = 13;
    // Fills the coin pool once, at start-up.
    void CacheMoneyObject() {}
    // Flies `amount` cash from `startPos` to `endPos` (world positions), counting up on `topBar`;
    // `endCallBack` runs once when the last coin has landed.
    void StartEffect(int /*amount*/, engine::Vector3 /*startPos*/, engine::Vector3 /*endPos*/,
                     std::function<void()> endCallBack, TopBar* /*topBar*/ = nullptr) {
        if (endCallBack) endCallBack();
    }
    bool IsRunning() const { return false; }
};
