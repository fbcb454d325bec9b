#pragma once
// Editor attribute: offers the camera shake names of "AnimationCameraNameConfig" as the choices of
// the field it marks. No effect on the running game.
#include "foundation/AnimationNameConfig.h"

#include <string>
#include <utility>
#include <vector>

struct AnimationCameraArrayAttribute {
    explicit AnimationCameraArrayAttribute(std::string targetEnum)
        : displayText(std::move(targetEnum)), listNames(AnimationNameConfig::Names("AnimationCameraNameConfig")) {}
    std::string displayText;
    std::vector<std::string> listNames;
};
