#pragma once
// One sound of a fighter: which catalogue entry, the clip and how it plays.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/SoundIndex.h"

class SoundData {
public:
    SoundIndex soundIndex = SoundIndex::None;
    AudioClipHandle clip;
    float volume = 0.7f;
    float pitch = 1.f;
    bool isLoop = false;

    static const engine::FieldTable<SoundData>& Fields() {
        static const engine::FieldTable<SoundData> t{DX_FIELD(SoundData, soundIndex), DX_FIELD(SoundData, clip),
                                                     DX_FIELD(SoundData, volume),     DX_FIELD(SoundData, pitch),
                                                     DX_FIELD(SoundData, isLoop)};
        return t;
    }
};
