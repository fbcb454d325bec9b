/*
 * Keeps the timing, movement and visibility settings of one fusion animation as plain data, with
 * defaults for a record that sets nothing.
 */
#pragma once
// How the fusion cinematic moves and shows the two heroes.
#include "engine/core/JsonFwd.h"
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
    // Starts at zero, not one, so a record that uses this scale has to give it.
    engine::Vector3 scaleCharacterB{0.f};
    bool hasOverlapCharacter = false;
    // Unlike the other vectors, this starts off the origin, at 1.5 on z.
    engine::Vector3 positionFighterStart{0.f, 0.f, 1.5f};
    float timeShowEffectMerge = 0.f;
    float timeHideTwoCharacter = 0.f;
    bool hideTwoCharacterAfterFinishAnim = false;
    bool hasStopAnimation = false;
    bool haveMoveYCharacterSmall = false;
    float positionYMove = 0.25f;
    float timeBeginMove = 0.f;

    static const engine::FieldTable<AnimationMergeRecord>& Fields();
};
