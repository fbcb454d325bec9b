#pragma once
// The colours of one ultimate cut-scene: HTML colours written without their leading "#" (the
// cut-scene adds it before parsing).
#include "engine/core/JsonFwd.h"

#include <string>

class ColorCutSceneUltimate {
public:
    std::string backgroundColor;
    std::string fogColor;
    std::string cameraColor;

    static const engine::FieldTable<ColorCutSceneUltimate>& Fields();
};
