/*
 * Groups a victim's reaction as plain data with working defaults, so a fresh record already names
 * an animation and carries a push.
 */
#pragma once
// How the victim of a combo step reacts: effects, animation, camera shake, push and sound.
#include "data/AssetHandle.h"
#include "data/ForceInfo.h"
#include "data/JsonExtras.h"
#include "data/SoundIndex.h"

#include <string>

class InforGetHit {
public:
    PrefabHandle effectGetHit;
    engine::Vector2 offsetPositionEffect{0.f, 0.f};
    PrefabHandle effectExtra;
    engine::Vector2 offsetPositionEffectExtra{0.f, 0.f};
    std::string animationGetHit = "Beaten_01";
    bool hasVibrateCamera = false;
    float timeDelayVibrateCamera = 0.f;
    std::string animationVibrateCamera = "Vibrate_X_01";
    bool hasEffectGround = false;
    // The arguments are mode, force, friction, begin and end. The push starts at 0.1 s with x = 10
    // and loses 80 per second, so at 0.15 s it is 10 - 0.05 * 80 = 6. Past 0.17 s it gives 0,
    // although friction alone would take until 0.225 s to get there.
    ForceInfo forceAttackEnemyInfo{FighterForceMode::OneTime, {10.f, 0.f}, 80.f, 0.1f, 0.17f};
    SoundIndex soundEnemyGetHit = SoundIndex::None;

    static const engine::FieldTable<InforGetHit>& Fields() {
        using R = InforGetHit;
        static const engine::FieldTable<R> t{
            DX_FIELD(R, effectGetHit),        DX_FIELD(R, offsetPositionEffect),   DX_FIELD(R, effectExtra),
            DX_FIELD(R, offsetPositionEffectExtra), DX_FIELD(R, animationGetHit), DX_FIELD(R, hasVibrateCamera),
            DX_FIELD(R, timeDelayVibrateCamera), DX_FIELD(R, animationVibrateCamera), DX_FIELD(R, hasEffectGround),
            DX_FIELD(R, forceAttackEnemyInfo), DX_FIELD(R, soundEnemyGetHit),
        };
        return t;
    }
};
