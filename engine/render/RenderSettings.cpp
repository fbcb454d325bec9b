/*
 * Restores the fog defaults, on request or at engine resets.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

void RenderSettings::Reset() {
    fog = false;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    fogMode = FogMode::ExponentialSquared;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    fogDensity = 0.01f;
}

void RenderSettings::HookReset() {
    // A static initialiser runs once, so repeated calls still add a single listener.
    static const bool hooked = [] {
        Engine::AddResetListener(&RenderSettings::Reset);
        return true;
    }();
    (void)hooked;
}

}  // namespace engine
