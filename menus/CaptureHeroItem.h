#pragma once
// Marks a fighter model of the avatar capture scene with the fighter id it shows.
#include "engine/core/GameObject.h"

class CaptureHeroItem : public engine::Behaviour {
    ENGINE_COMPONENT(CaptureHeroItem)

    int indexHero = 0;
    int IndexHero() const { return indexHero; }
};
