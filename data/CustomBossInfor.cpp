/*
 * Declares the fields that fill a boss's animations, menu scale and position, and collider size
 * from JSON; a missing member keeps its default from the header.
 */
#include "data/CustomBossInfor.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CustomBossInfor>& CustomBossInfor::Fields() {
    using R = CustomBossInfor;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, id),                DX_FIELD(R, animationGetHit),        DX_FIELD(R, scaleInMenuFinding),
        DX_FIELD(R, animationIdleInUI), DX_FIELD(R, sizeBodyCollider),       DX_FIELD(R, positionInFindingPopup),
        DX_FIELD(R, animationCutSceneIntro),
    };
    return t;
}
