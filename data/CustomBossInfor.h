#pragma once
// The presentation of a boss, keyed by its fighter id.
#include "engine/core/JsonFwd.h"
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

    static const engine::FieldTable<CustomBossInfor>& Fields();
};
