#pragma once
// The 3D fighter showcase behind the hub's hero cards, as the shared values and the start-up reach
// it: shown with the hub, lit by the battle map. The showcase itself is a menu
// (menus/FighterAnimationInMergeMenu) and implements this.
#include "engine/core/GameObject.h"

class FighterShowcase : public engine::Behaviour {
public:
    // Intensity of the showcase's light.
    virtual void SetLightAnimation(float intensity) = 0;
};
