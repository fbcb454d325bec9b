/*
 * Converts the safe area from pixels into anchor fractions of the screen, and does so only when
 * the area differs from the last one applied.
 */
#include "foundation/MySafeArea.h"

#include "engine/ui/Screen.h"

void MySafeArea::Awake() {
    Panel = engine::RectTransform::Of(gameObject());
    Refresh();
}

engine::Rect MySafeArea::GetSafeArea() { return engine::Screen::safeArea(); }

void MySafeArea::Refresh() {
    const engine::Rect area = GetSafeArea();
    if (!(area == LastSafeArea)) ApplySafeArea(area);
}

void MySafeArea::ApplySafeArea(engine::Rect r) {
    LastSafeArea = r;
    engine::RectTransform* panel = Panel.get();
    if (!panel) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // On a screen 2000 wide, x 100 and width 1800 give 0.05 and 0.95.
    panel->set_anchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}
