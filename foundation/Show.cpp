/*
 * Scales the turn by frame time: 0.02 s gives 1 degree.
 */
#include "foundation/Show.h"

#include "engine/core/Time.h"

void Show::Update() { transform()->Rotate({0.f, engine::Time::deltaTime() * kDegreesPerSecond, 0.f}); }
