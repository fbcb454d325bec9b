#pragma once
// The coin the cash-drop booster knocks out of the computer's fighter: launched by an impulse, it
// waits 1.5 s, then flies to the player and adds 10 cash when it arrives.
#include "data/ForceInfo.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Routine.h"
#include "foundation/PooledObject.h"

class BaseCharacter;

class CashDropPickup : public KivFramework::PooledObject {
    ENGINE_COMPONENT(CashDropPickup)
    engine::Ref<engine::Rigidbody> pickupBody;
    float minForceX = 0.5f;
    float maxForceX = 1.f;
    float minForceY = 0.5f;
    float maxForceY = 1.f;
    float speedMove = 5.f;
    float moveOnBodyPos = 1.f;
    float distanceHide = 0.5f;
    engine::Ref<engine::Transform> _transformTarget;
    engine::Ref<BaseCharacter> _characterSpawn;
    bool startMove = false;

    static constexpr int kCash = 10;

    // The force record is not used.
    void SpawnCash(const ForceInfo& forceInfo, BaseCharacter* characterSpawn);
    void StartMove();
    void Moving();
    void AddCash();

    void Update() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override {
        PooledObject::OnCloned(map);
        pickupBody.Remap(map);
    }

private:
    engine::Routine BeginMove();
};
