/*
 * With the default Speed and Direction, half a second turns it by -0.5 degrees.
 */
#include "foundation/AutoRotate.h"

#include "engine/core/Time.h"

void AutoRotate::Update() {
    transform()->Rotate({0.f, 0.f, Speed * static_cast<float>(Direction) * engine::Time::unscaledDeltaTime()});
}
