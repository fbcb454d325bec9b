/*
 * Describes a fighter sound by five fields: its index, clip, volume, pitch and loop flag, in a
 * table built on first use.
 */
#include "data/SoundData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<SoundData>& SoundData::Fields() {
    static const engine::FieldTable<SoundData> t{DX_FIELD(SoundData, soundIndex), DX_FIELD(SoundData, clip),
                                                 DX_FIELD(SoundData, volume),     DX_FIELD(SoundData, pitch),
                                                 DX_FIELD(SoundData, isLoop)};
    return t;
}
