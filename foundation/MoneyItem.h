#pragma once
// One coin of a money animation, pooled; its place among its spawner's coins.
#include "foundation/PooledObject.h"

class MoneyItem : public KivFramework::PooledObject {
    ENGINE_COMPONENT(MoneyItem)

    int indexItem = 0;
    int GetIndexItem() const { return indexItem; }
    void SetIndexItem(int index) { indexItem = index; }

    // The coin's pieces sit on it whenever it shows.
    void OnEnable() override;
};
