/*
 * Lists what is stored of a projectile: thirty members covering its animation, timing, movement,
 * hit box, hits, effects and sounds. The list is flat, but some entries are records or lists
 * themselves, such as customHitData and effectValues, whose own types define what is inside them.
 */
#include "data/ProjectileValue.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// ParentSkill is the one data member absent from the table. It refers to a live game object, so it
// has to be set at run time and a stored projectile carries no parent. The custom hit data and
// sounds are listed unconditionally, so they belong to the stored form even while useCustomHit is
// false. Settings for the last hit have entries of their own beside the ordinary ones, as with
// hitIndexName and hitIndexNameAtLast.
const engine::FieldTable<ProjectileValue>& ProjectileValue::Fields() {
    // A local static is initialised once, even when threads make the first call together, and it
    // lives until the program ends, so the returned reference stays valid.
    static const engine::FieldTable<ProjectileValue> t{DX_FIELD(ProjectileValue, nameAnimOpponent),
                                                       DX_FIELD(ProjectileValue, plusAnimDuration),
                                                       DX_FIELD(ProjectileValue, isAnimLoop),
                                                       DX_FIELD(ProjectileValue, PosToPlayAnim),
                                                       DX_FIELD(ProjectileValue, isHitEvent),
                                                       DX_FIELD(ProjectileValue, isCheckHit),
                                                       DX_FIELD(ProjectileValue, isSpawnInNPC),
                                                       DX_FIELD(ProjectileValue, isBulletHitEvent),
                                                       DX_FIELD(ProjectileValue, isSpawnEffectWhenFirstHit),
                                                       DX_FIELD(ProjectileValue, isSpawnEffectWhenLastHit),
                                                       DX_FIELD(ProjectileValue, isChangeToIdleWhenHit),
                                                       DX_FIELD(ProjectileValue, duration),
                                                       DX_FIELD(ProjectileValue, durationHide),
                                                       DX_FIELD(ProjectileValue, moveSpeed),
                                                       DX_FIELD(ProjectileValue, DelayMove),
                                                       DX_FIELD(ProjectileValue, indexBullet),
                                                       DX_FIELD(ProjectileValue, offsetBox),
                                                       DX_FIELD(ProjectileValue, size),
                                                       DX_FIELD(ProjectileValue, offset),
                                                       DX_FIELD(ProjectileValue, targetMove),
                                                       DX_FIELD(ProjectileValue, bulletType),
                                                       DX_FIELD(ProjectileValue, bulletHitType),
                                                       DX_FIELD(ProjectileValue, hitIndexName),
                                                       DX_FIELD(ProjectileValue, hitIndexNameAtLast),
                                                       DX_FIELD(ProjectileValue, effectValues),
                                                       DX_FIELD(ProjectileValue, useCustomHit),
                                                       DX_FIELD(ProjectileValue, customHitData),
                                                       DX_FIELD(ProjectileValue, customSound),
                                                       DX_FIELD(ProjectileValue, customHitDataAtLast),
                                                       DX_FIELD(ProjectileValue, customSoundAtLast)};
    return t;
}
