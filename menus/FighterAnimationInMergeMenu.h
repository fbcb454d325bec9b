#pragma once
// MINIMAL SEAM: the 3D fighter showcase behind the hub's hero cards, as the shared values and the
// start-up reach it. The showcase replaces this header.
#include "state/FighterShowcase.h"

class FighterAnimationInMergeMenu : public FighterShowcase {
    ENGINE_COMPONENT(FighterAnimationInMergeMenu)
    void SetLightAnimation(float intensity) override { lightIntensity = intensity; }
    float lightIntensity = 1.f;
};
