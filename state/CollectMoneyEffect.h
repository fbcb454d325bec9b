#pragma once
// The flying-coin effect that carries collected cash from a popup to a top bar: coins fly from a
// spawn point along random bends to the bar's cash icon; the first arrival starts the bar's count
// (over the spread of the arrivals), each arrival pulses it, and the end callback runs once the
// last coin has shrunk away. Runs may overlap, each with its own counts. The callers book the
// cash in GameData themselves.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "foundation/ManualSingletonComponent.h"
#include "foundation/ObjectPool.h"
#include "foundation/PooledObject.h"

#include <functional>
#include <memory>

class TopBar;

class CollectMoneyEffect : public KivFramework::ManualSingletonComponent<CollectMoneyEffect> {
    ENGINE_COMPONENT(CollectMoneyEffect)

    static constexpr int MAX_MONEY = 13;

    float RADIUS = 10.f;
    float MOVE_SPEED_RADIUS = 10.f;  // not read
    float MOVE_SPEED_TARGET = 11.5f;
    float WAIT_TIME_RADIUS = 0.5f;
    engine::Ref<KivFramework::PooledObject> moneyTemplate;
    engine::Ref<KivFramework::ObjectPool> poolHolder;

    // Once at start-up: the coin pool on this object, filled with MAX_MONEY coins.
    void CacheMoneyObject();
    // World positions of UI elements; `topBar` optional.
    void StartEffect(int amount, engine::Vector3 startPos, engine::Vector3 endPos, std::function<void()> endCallBack,
                     TopBar* topBar = nullptr);
    // Some coin of the pool is out.
    bool IsRunning() const;

    void OnCloned(const engine::CloneMap& map) override;

    // The effect with a code-built coin template, under `parent` (a root of the active scene when
    // none).
    static CollectMoneyEffect* Create(engine::GameObject* parent = nullptr);
};
