#pragma once
// One fusion: heroes A and B fuse into a fused hero, with how the fusion completes on screen, its
// sound and the fused hero's skin per pair of input skins.
#include "data/SkinMergeInfor.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"
#include "foundation/MenuSoundIndex.h"

#include <string>
#include <vector>

class MergeHeroesRecord {
public:
    int id = 0;
    int indexHeroA = 0;
    int indexHeroB = 0;
    int indexHeroMerge = 0;
    std::string animationMergeComplete;
    bool lookStraightCharacter = true;
    engine::Vector3 positionWhenRunAnimationMegerComplete{0.f};
    engine::Vector3 rotateCharacterWhenIdle{0.f, 90.f, 0.f};
    float timeRunAnimationMerge = 0.f;
    MenuSoundIndex musicFusion = MenuSoundIndex::None;
    std::vector<SkinMergeInfor> listSkinMerge;

    static const engine::FieldTable<MergeHeroesRecord>& Fields();
};
