/*
 * Describes one hit window as plain data, with the box and the combo-fire settings held by value,
 * so copying an event copies them as well.
 */
#pragma once
// One hit window of a combo step (seconds from the start of the step).
#include "data/CombatType.h"
#include "data/ComboFireData.h"
#include "data/HitColliderInfo.h"
#include "data/HitDataIndexName.h"

class HitEvent {
public:
    CombatType combatType = CombatType::None;
    // Same type as the hitIndex of HitData and the id of HitPowerConfigRecord, so one value can
    // name a hit's description and its damage row.
    HitDataIndexName hitIndex = HitDataIndexName::NONE;
    float hitBeginTime = 0.f;
    float hitEndTime = 0.f;
    float hitEndTimeWhenDontTouchEnemy = 0.f;
    HitColliderInfo hitCollider;
    ComboFireData comboFire;

    static const engine::FieldTable<HitEvent>& Fields() {
        static const engine::FieldTable<HitEvent> t{
            DX_FIELD(HitEvent, combatType),   DX_FIELD(HitEvent, hitIndex),
            DX_FIELD(HitEvent, hitBeginTime), DX_FIELD(HitEvent, hitEndTime),
            DX_FIELD(HitEvent, hitEndTimeWhenDontTouchEnemy),
            DX_FIELD(HitEvent, hitCollider),  DX_FIELD(HitEvent, comboFire),
        };
        return t;
    }
};
