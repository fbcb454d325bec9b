#pragma once
// MINIMAL SEAM: the 3D fighter showcase behind the hub's hero cards, as the shared values and the
// start-up reach it. The showcase replaces this header.
#include "engine/core/GameObject.h"

class FighterAnimationInMergeMenu : public engine::Behaviour {
    ENGINE_COMPONENT(FighterAnimationInMergeMenu)
    // Intensity of the showcase's light.
    void SetLightAnimation(float intensity) { lightIntensity = intensity; }
    float lightIntensity = 1.f;
};
