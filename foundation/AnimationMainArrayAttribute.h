#pragma once
// Editor attribute: offers the animation names of "AnimationNameConfig" as the choices of the field
// it marks. No effect on the running game.
#include "foundation/AnimationNameConfig.h"

#include <string>
#include <utility>
#include <vector>

struct AnimationMainArrayAttribute {
    explicit AnimationMainArrayAttribute(std::string targetEnum)
        : displayText(std::move(targetEnum)), listNames(AnimationNameConfig::Names("AnimationNameConfig")) {}
    std::string displayText;
    std::vector<std::string> listNames;
};
