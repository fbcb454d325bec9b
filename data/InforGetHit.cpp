/*
 * Lists the stored fields of a victim's reaction, from the two effects and their offsets to the
 * push and the sound. The push is nested as a whole ForceInfo.
 */
#include "data/InforGetHit.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<InforGetHit>& InforGetHit::Fields() {
    using R = InforGetHit;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, effectGetHit),        DX_FIELD(R, offsetPositionEffect),   DX_FIELD(R, effectExtra),
        DX_FIELD(R, offsetPositionEffectExtra), DX_FIELD(R, animationGetHit), DX_FIELD(R, hasVibrateCamera),
        DX_FIELD(R, timeDelayVibrateCamera), DX_FIELD(R, animationVibrateCamera), DX_FIELD(R, hasEffectGround),
        DX_FIELD(R, forceAttackEnemyInfo), DX_FIELD(R, soundEnemyGetHit),
    };
    return t;
}
