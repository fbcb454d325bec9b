#pragma once
// How the fusion cinematic moves and shows the two heroes.
#include "data/DataField.h"
#include "engine/math/Math.h"

#include <string>

class AnimationMergeRecord {
public:
    int id = 0;
    std::string nameAnimation;
    float timeRunAnimation = 0.f;
    bool hasMoveCharacter = false;
    bool hasSetDistanceMoveBySizeChar = false;
    float MoveCharacterAxisX = 0.f;
    float timeMove = 0.f;
    engine::Vector3 rotationCharacter{0.f};
    engine::Vector3 scaleCharacterB{0.f};
    bool hasOverlapCharacter = false;
    engine::Vector3 positionFighterStart{0.f, 0.f, 1.5f};
    float timeShowEffectMerge = 0.f;
    float timeHideTwoCharacter = 0.f;
    bool hideTwoCharacterAfterFinishAnim = false;
    bool hasStopAnimation = false;
    bool haveMoveYCharacterSmall = false;
    float positionYMove = 0.25f;
    float timeBeginMove = 0.f;

    static const engine::FieldTable<AnimationMergeRecord>& Fields() {
        using R = AnimationMergeRecord;
        static const engine::FieldTable<R> t{
            DX_FIELD(R, id),
            DX_FIELD(R, nameAnimation),
            DX_FIELD(R, timeRunAnimation),
            DX_FIELD(R, hasMoveCharacter),
            DX_FIELD(R, hasSetDistanceMoveBySizeChar),
            DX_FIELD(R, MoveCharacterAxisX),
            DX_FIELD(R, timeMove),
            DX_FIELD(R, rotationCharacter),
            DX_FIELD(R, scaleCharacterB),
            DX_FIELD(R, hasOverlapCharacter),
            DX_FIELD(R, positionFighterStart),
            DX_FIELD(R, timeShowEffectMerge),
            DX_FIELD(R, timeHideTwoCharacter),
            DX_FIELD(R, hideTwoCharacterAfterFinishAnim),
            DX_FIELD(R, hasStopAnimation),
            DX_FIELD(R, haveMoveYCharacterSmall),
            DX_FIELD(R, positionYMove),
            DX_FIELD(R, timeBeginMove),
        };
        return t;
    }
};
