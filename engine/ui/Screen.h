#pragma once
// The device screen: size in pixels, dpi and the safe area. Headless, so the values are settable;
// they are never zero (a portrait phone by default).
#include "engine/math/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches and rounded corners, in pixels; the whole screen unless set.
    static Rect safeArea();

    // Sizes below 1 are refused (logged) and the old size kept. Root canvases follow at once.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Clipped to the screen; an empty result is refused.
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();

    // Back to 1080 x 1920 at 440 dpi, full safe area.
    static void Reset();

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.f;
};

}  // namespace engine
