#pragma once
// The fused hero's skin for a pair of input skins.
#include "engine/core/JsonFwd.h"

class SkinMergeInfor {
public:
    int indexSkinCharacterA = 0;
    int indexSkinCharcaterB = 0;
    int indexSkinCharacterMerge = 0;

    static const engine::FieldTable<SkinMergeInfor>& Fields();
};
