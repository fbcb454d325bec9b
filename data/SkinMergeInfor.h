#pragma once
// The fused hero's skin for a pair of input skins.
#include "data/DataField.h"

class SkinMergeInfor {
public:
    int indexSkinCharacterA = 0;
    int indexSkinCharcaterB = 0;
    int indexSkinCharacterMerge = 0;

    static const engine::FieldTable<SkinMergeInfor>& Fields() {
        static const engine::FieldTable<SkinMergeInfor> t{DX_FIELD(SkinMergeInfor, indexSkinCharacterA),
                                                          DX_FIELD(SkinMergeInfor, indexSkinCharcaterB),
                                                          DX_FIELD(SkinMergeInfor, indexSkinCharacterMerge)};
        return t;
    }
};
