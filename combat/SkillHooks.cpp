/*
 * Routes what skills ask of the fight through replaceable functions. Each call uses its hook if
 * one is set and otherwise falls back on the fighter, its ultimate state or the battle manager.
 * The hooks are static, so a replacement affects every skill until Reset.
 */
#include "combat/SkillHooks.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/CharacterUltimateSkillState.h"

#include <cmath>

void SkillHooks::ReportHit(const Hit& hit) {
    // A set hook takes the hit over completely, including one without a victim or hit data.
    if (getHit) {
        getHit(hit);
        return;
    }
    BaseCharacter* victim = hit.victim;
    // Without a hit record there is nothing to apply.
    if (!victim || !hit.hitData) return;
    const engine::Vector2 dir(hit.direction.x, hit.direction.y);
    if (hit.custom)
        victim->OnGetCustomHit(hit.point, dir, *hit.hitData, hit.nameAnimOpponent, hit.isAnimLoop, hit.animLength,
                               hit.sound, hit.blockable);
    else
        victim->OnGetHit(hit.point, dir, *hit.hitData, nullptr, nullptr, hit.blockable);
}

void SkillHooks::SpawnHitEffect(BaseCharacter* opponent, const HitData* data, engine::Vector3 point,
                                engine::Vector3 direction) {
    // Checked before the hook, so a replacement gets a valid opponent and data with an effect set.
    if (!opponent || !data || !data->hitEffect.IsSet()) return;
    if (spawnHitEffect) spawnHitEffect(opponent, *data, point, direction);
    else opponent->SpawnHitEffect(*data, point, engine::Vector2(direction.x, direction.y), nullptr);
}

int SkillHooks::UltimateSkillId(const BaseCharacter& owner) {
    if (ultimateSkillId) return ultimateSkillId(owner);
    const auto* state = dynamic_cast<const CharacterUltimateSkillState*>(owner.ultimateSkillState.get());
    return state ? state->skillId : 0;
}

bool SkillHooks::PlayerInCutSceneUltimate() {
    if (playerInCutSceneUltimate) return playerInCutSceneUltimate();
    const BaseCharacter* player = BattleManager::IsInstanceValid() ? BattleManager::I()->PlayerCharacter() : nullptr;
    // The state is tested first: the flag matters only while the ultimate runs.
    if (!player || player->stateID() != StateID::UltimateSkillStateID) return false;
    const auto* state = dynamic_cast<const CharacterUltimateSkillState*>(player->ultimateSkillState.get());
    return state && state->IsCutScene();
}

bool SkillHooks::IsObjectInMap(engine::Vector3 position) {
    if (isObjectInMap) return isObjectInMap(position);
    // A NaN or infinite position counts as outside, so a projectile with a broken position is not
    // kept as in the map.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    const BattleManager* battle = BattleManager::I();
    if (!battle) return false;
    // In a battle the area the camera may show.
    if (battle->IsInBattle()) return battle->IsObjectInMap(position);
    // Outside one, the stage from its floor to well above the camera: a thrown-off projectile that
    // falls through the floor or flies off the top has left.
    const engine::Bounds2D b = battle->MapBound;
    // With bounds from y = -2 to 10, heights from -7 to 40 count as inside; the sides get no
    // margin.
    return position.x >= b.min().x && position.x <= b.max().x && position.y >= b.min().y - 5.f &&
           position.y <= b.max().y + 30.f;
}

// Also drops the hooks set by ScriptedSkillClasses::InstallHooks; those it sets on other classes
// stay.
void SkillHooks::Reset() {
    getHit = nullptr;
    spawnHitEffect = nullptr;
    ultimateSkillId = nullptr;
    playerInCutSceneUltimate = nullptr;
    isObjectInMap = nullptr;
    startActionList = nullptr;
    setCameraInUltimateSkill = nullptr;
}
