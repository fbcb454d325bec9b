#pragma once
// The scene's render settings the game changes: the fog. Back to the defaults at every engine reset
// once a user hooked them.
#include "engine/math/Math.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;
    static inline float fogDensity = 0.01f;

    static void Reset();
    // Makes engine resets restore the defaults; users call it once before changing a value.
    static void HookReset();
};

}  // namespace engine
