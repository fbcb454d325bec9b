#pragma once
// One sound of a fighter: which catalogue entry, the clip and how it plays.
#include "data/AssetHandle.h"
#include "data/SoundIndex.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class SoundData {
public:
    SoundIndex soundIndex = SoundIndex::None;
    AudioClipHandle clip;
    float volume = 0.7f;
    float pitch = 1.f;
    bool isLoop = false;

    static const engine::FieldTable<SoundData>& Fields();
};
