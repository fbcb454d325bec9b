/*
 * Derives a scale factor from the screen and the chosen mode, then hands it to the Canvas on the
 * same object, once on enable and again on each update.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    float s = 1.f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            s = scaleFactor;
            break;
        case ScaleMode::ConstantPhysicalSize:
            s = defaultSpriteDPI > 0.f ? Screen::dpi() / defaultSpriteDPI : 1.f;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // Guards the divisions below; NaN fails the test as well.
            if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f)) return 1.f;
            const float rw = w / referenceResolution.x;
            const float rh = h / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Interpolate in log space so a ratio and its inverse weigh the same.
                    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
                    // With rw = 2, rh = 0.5 and an even match the logs 1 and -1 cancel to a factor
                    // of 1, where a plain average would give 1.25.
                    s = std::pow(2.f, std::log2(rw) * (1.f - m) + std::log2(rh) * m);
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the whole reference area on screen; the larger one
                    // in Shrink fills the screen and may cut some off.
                    s = std::min(rw, rh);
                    break;
                case ScreenMatchMode::Shrink:
                    s = std::max(rw, rh);
                    break;
            }
            break;
        }
    }
    // Also catches a screen size of 0, whose ratios give no usable factor.
    return (s > 0.f && std::isfinite(s)) ? s : 1.f;
}

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const float s = ComputeScaleFactor();
    // set_scaleFactor refits the canvas on every accepted call, so an unchanged factor is not
    // sent.
    if (s != canvas->scaleFactor()) canvas->set_scaleFactor(s);
}

void CanvasScaler::OnEnable() { Apply(); }
void CanvasScaler::Update() { Apply(); }

}  // namespace engine
