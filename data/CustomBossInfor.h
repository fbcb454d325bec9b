#pragma once
// The presentation of a boss, keyed by its fighter id.
#include "data/DataField.h"
#include "engine/math/Math.h"

#include <string>

class CustomBossInfor {
public:
    int id = 0;
    std::string animationGetHit;
    float scaleInMenuFinding = 1.f;
    std::string animationIdleInUI;
    engine::Vector2 sizeBodyCollider{0.f, 0.f};
    engine::Vector3 positionInFindingPopup{0.f};
    std::string animationCutSceneIntro;

    static const engine::FieldTable<CustomBossInfor>& Fields() {
        using R = CustomBossInfor;
        static const engine::FieldTable<R> t{
            DX_FIELD(R, id),                DX_FIELD(R, animationGetHit),        DX_FIELD(R, scaleInMenuFinding),
            DX_FIELD(R, animationIdleInUI), DX_FIELD(R, sizeBodyCollider),       DX_FIELD(R, positionInFindingPopup),
            DX_FIELD(R, animationCutSceneIntro),
        };
        return t;
    }
};
