/*
 * Lists the stored fields of a hit window: its kind and index, its three times, and the nested
 * collider and combo-fire records.
 */
#include "data/HitEvent.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HitEvent>& HitEvent::Fields() {
    static const engine::FieldTable<HitEvent> t{
        DX_FIELD(HitEvent, combatType),   DX_FIELD(HitEvent, hitIndex),
        DX_FIELD(HitEvent, hitBeginTime), DX_FIELD(HitEvent, hitEndTime),
        DX_FIELD(HitEvent, hitEndTimeWhenDontTouchEnemy),
        DX_FIELD(HitEvent, hitCollider),  DX_FIELD(HitEvent, comboFire),
    };
    return t;
}
