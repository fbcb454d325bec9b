/*
 * Keeps one shared record of the screen size, dpi and optional safe area, which the static getters
 * read and the setters replace. Bad values are logged and leave the record as it was. The safe
 * area is clipped to the screen when it is set and again when it is read, because the resolution
 * may change in between.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool hasSafeArea = false;
    Rect safeArea;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
    const State& s = S();
    // With no area set, the whole screen is worked out from the current size, so it follows later
    // resolution changes.
    if (!s.hasSafeArea) return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    // Keep inside the current screen even after a resolution change.
    const float x0 = std::clamp(s.safeArea.x, 0.f, static_cast<float>(s.width));
    const float y0 = std::clamp(s.safeArea.y, 0.f, static_cast<float>(s.height));
    // Using x0 as the lower limit keeps the width from going negative. A stored area with y 100 to
    // 1820, read on a screen 1000 high, gives y 100 and height 900; the stored copy stays
    // unclipped.
    const float x1 = std::clamp(s.safeArea.xMax(), x0, static_cast<float>(s.width));
    const float y1 = std::clamp(s.safeArea.yMax(), y0, static_cast<float>(s.height));
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetResolution(int w, int h) {
    ui::EnsureLayer();
    if (w < 1 || h < 1) {
        Debug::LogWarningf("Screen: refused resolution {}x{}", w, h);
        return;
    }
    // Setting the same size again returns here, so the root canvases are not refreshed for
    // nothing.
    if (w == S().width && h == S().height) return;
    S().width = w;
    S().height = h;
    Canvas::RefreshRootCanvases();
}

void Screen::SetDpi(float d) {
    ui::EnsureLayer();
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(d > 0.f) || !std::isfinite(d)) {
        Debug::LogWarningf("Screen: refused dpi {}", d);
        return;
    }
    S().dpi = d;
}

void Screen::SetSafeArea(Rect area) {
    ui::EnsureLayer();
    State& s = S();
    const float x0 = std::clamp(area.x, 0.f, static_cast<float>(s.width));
    const float y0 = std::clamp(area.y, 0.f, static_cast<float>(s.height));
    const float x1 = std::clamp(area.xMax(), 0.f, static_cast<float>(s.width));
    const float y1 = std::clamp(area.yMax(), 0.f, static_cast<float>(s.height));
    // An area wholly off screen collapses here: x 1200 to 1300 on a 1080 wide screen clamps to
    // 1080 on both sides. The earlier safe area then stays in force.
    if (!(x1 > x0) || !(y1 > y0)) {
        Debug::LogWarning("Screen: refused an empty safe area");
        return;
    }
    s.hasSafeArea = true;
    s.safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::ClearSafeArea() { S().hasSafeArea = false; }

void Screen::Reset() { S() = State{}; }

}  // namespace engine
