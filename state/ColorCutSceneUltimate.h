#pragma once
// The colours of one ultimate cut-scene: HTML colours written without their leading "#" (the
// cut-scene adds it before parsing).
#include "data/DataField.h"

#include <string>

class ColorCutSceneUltimate {
public:
    std::string backgroundColor;
    std::string fogColor;
    std::string cameraColor;

    static const engine::FieldTable<ColorCutSceneUltimate>& Fields() {
        using R = ColorCutSceneUltimate;
        static const engine::FieldTable<R> t{DX_FIELD(R, backgroundColor), DX_FIELD(R, fogColor),
                                             DX_FIELD(R, cameraColor)};
        return t;
    }
};
