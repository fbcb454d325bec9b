/*
 * Throws a pooled cash pickup out of a fighter and later steers it to that fighter's opponent to
 * pay out. SpawnCash sets the target, applies the impulse and starts BeginMove, whose wait ends in
 * StartMove; from then on Update runs Moving until AddCash pays and returns the object to the
 * pool.
 */
#include "combat/CashDropPickup.h"

#include "combat/BaseCharacter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"

#include <algorithm>
#include <cmath>

void CashDropPickup::SpawnCash(const ForceInfo&, BaseCharacter* characterSpawn) {
    _characterSpawn = characterSpawn;
    BaseCharacter* target = characterSpawn ? characterSpawn->opponent() : nullptr;
    _transformTarget = target ? (target->bodyTrans ? target->bodyTrans.get() : target->transform()) : nullptr;
    const float s = (characterSpawn && characterSpawn->isFacingRight) ? -1.f : 1.f;
    const float x = engine::Random::Range(minForceX, maxForceX);
    const float y = engine::Random::Range(minForceY, maxForceY);
    if (engine::Rigidbody* body = pickupBody.get()) body->AddForce({s * x, y, 0.f}, engine::ForceMode::Impulse);
    StartCoroutine(BeginMove());
}

engine::Routine CashDropPickup::BeginMove() {
    co_await engine::WaitForSeconds{1.5f};
    StartMove();
}

void CashDropPickup::StartMove() {
    startMove = true;
    // The flight to the player is steered, not thrown.
    if (engine::Rigidbody* body = pickupBody.get()) {
        body->velocity = engine::Vector3(0.f);
        body->isKinematic = true;
    }
}

void CashDropPickup::Update() {
    if (startMove) Moving();
}

void CashDropPickup::Moving() {
    engine::Transform* target = _transformTarget.get();
    if (!target) return;
    // The step is a share of the remaining distance, so the flight slows as it closes in: speed 5
    // at a 0.02 s frame covers a tenth of the gap. The clamp keeps a long frame from overshooting.
    const float t = std::clamp(speedMove * engine::Time::deltaTime(), 0.f, 1.f);
    const engine::Vector3 to = target->position() + engine::Vector3(0.f, moveOnBodyPos, 0.f);
    engine::Transform* self = transform();
    self->set_position(self->position() + (to - self->position()) * t);
    // Arrival is judged on the horizontal gap alone; height does not count.
    if (std::fabs(self->position().x - to.x) <= distanceHide) AddCash();
}

void CashDropPickup::AddCash() {
    if (GameData* data = GameData::I()) data->AddSoftCurrency(kCash, "Use Booser Cash");
    startMove = false;
    // StartMove made the body kinematic; it must be dynamic again for the impulse of the next
    // launch to move it.
    if (engine::Rigidbody* body = pickupBody.get()) body->isKinematic = false;
    ReturnToPool();
}

void CashDropPickup::OnDisable() {
    StopAllCoroutines();
    startMove = false;
}

namespace {

// The shared values hand out the pooled pickup through their hooks.
[[maybe_unused]] const bool kPickupHookWired = [] {
    CombatHooks::AsCashDropPickup = [](KivFramework::PooledObject* spawned) {
        return dynamic_cast<CashDropPickup*>(spawned);
    };
    return true;
}();

}  // namespace
