#include "combat/SkillHooks.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "data/HitPowerConfigRecord.h"

#include <cmath>

void SkillHooks::ReportHit(const Hit& hit) {
    if (getHit) {
        getHit(hit);
        return;
    }
    BaseCharacter* victim = hit.victim;
    if (!victim || victim->isDead()) return;
    if (hit.blockable && victim->stateID() == StateID::BlockStateID) return;
    int dame = 0;
    if (hit.attacker && hit.hitData)
        if (const HitPowerConfigRecord* row = hit.attacker->GetHitPowerData(hit.hitData->hitIndex)) dame = row->dame;
    victim->DecreaseHp(dame);
    if (!victim->isDead() && victim->hittedState) victim->ChangeState(victim->hittedState.get());
}

void SkillHooks::SpawnHitEffect(BaseCharacter* opponent, const HitData* data, engine::Vector3 point,
                                engine::Vector3 direction) {
    if (!opponent || !data || !data->hitEffect.IsSet()) return;
    if (spawnHitEffect) spawnHitEffect(opponent, *data, point, direction);
}

int SkillHooks::UltimateSkillId(const BaseCharacter& owner) { return ultimateSkillId ? ultimateSkillId(owner) : 0; }

bool SkillHooks::PlayerInCutSceneUltimate() { return playerInCutSceneUltimate && playerInCutSceneUltimate(); }

bool SkillHooks::IsObjectInMap(engine::Vector3 position) {
    if (isObjectInMap) return isObjectInMap(position);
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    // The stage from its floor to well above the camera: a thrown-off projectile that falls
    // through the floor or flies off the top has left.
    const engine::Bounds2D b = BattleManager::I()->MapBound;
    return position.x >= b.min().x && position.x <= b.max().x && position.y >= b.min().y - 5.f &&
           position.y <= b.max().y + 30.f;
}

void SkillHooks::Reset() {
    getHit = nullptr;
    spawnHitEffect = nullptr;
    ultimateSkillId = nullptr;
    playerInCutSceneUltimate = nullptr;
    isObjectInMap = nullptr;
    startActionList = nullptr;
    setCameraInUltimateSkill = nullptr;
}
