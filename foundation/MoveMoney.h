#pragma once
// A coin spawner of money animations on templates: coins start at a spawn point (with an optional
// random offset), fly one after another to a target (straight, or bent through a random way point)
// and switch off on arrival; the first and the last coin call back.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/MoneyItem.h"

#include <functional>
#include <vector>

class MoveMoney : public engine::Behaviour {
    ENGINE_COMPONENT(MoveMoney)

    engine::Ref<engine::Transform> transformStart;
    engine::Ref<engine::Transform> transformStartWhenUseAds;
    engine::Ref<engine::Transform> transformTarget;
    engine::Ref<MoneyItem> templateMoney;
    bool hasRandomOffsetSpawn = false;
    float offsetSpawnYMax = 1.f;
    float offsetSpawnYMin = -1.f;
    float offsetSpawnXMax = 1.f;
    float offsetSpawnXmin = -1.f;
    float timeMove = 0.2f;
    float timeDelayBeforeMove = 0.3f;
    bool isBezierPath = false;
    std::vector<engine::Ref<engine::Transform>> listTransformWayPoint;
    int numberMoneySpawn = 10;
    float timeStepSpawnMoney = 0.05f;
    std::vector<engine::Ref<engine::Transform>> listTransformWayPointWhenUseAds;
    int numberMoneySpawnWhenUseAds = 20;
    float timeStepSpawnMoneWhenUseAds = 0.05f;
    std::vector<engine::Ref<MoneyItem>> listMoney;
    int lenghtListMoney = 0;
    int lenghtListTransformWayPoint = 0;
    int lenghtListTransformWayPointWhenUseAds = 0;
    bool isUseAds = false;

    // Grows or shrinks the coin list to `numberMoney` (removed coins stay as inactive children).
    void SetNumberMoneySpawn(int numberMoney);
    void SpawnMoney(std::function<void()> callBackFirstItem, std::function<void()> callBackFinalItem, bool useAds);
    float GetTimeRunCounter() const { return timeStepSpawnMoney * static_cast<float>(lenghtListMoney); }

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    MoneyItem* NewCoin(int index);
    engine::Routine CRSpawn(int count, std::function<void()> first, std::function<void()> last);
};
