/*
 * Keeps a running average of the unscaled frame time and turns it into the label text each frame.
 * Start reads the screen size once, so the text area does not follow a later resize.
 */
#include "foundation/FPSDisplay.h"

#include "engine/core/Time.h"
#include "engine/ui/Screen.h"

#include <cstdio>

void FPSDisplay::Start() {
    _w = engine::Screen::width();
    _h = engine::Screen::height();
    // Integer arithmetic, a fortieth of the height rounded down: 1080 gives 27.
    _fontSize = 2 * _h / 80;
    _rect = engine::Rect{0.f, 0.f, static_cast<float>(_w), static_cast<float>(2 * _h / 80)};
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time, so one slow frame barely shows; the
    // average starts at 0 and needs some frames to settle.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    OnGUI();
}

void FPSDisplay::OnGUI() {
    // The test keeps the rate from dividing by zero before any time has passed.
    label = _deltaTime > 0.f ? Format(format, _deltaTime * 1000.f, 1.f / _deltaTime) : std::string();
}

std::string FPSDisplay::Format(const std::string& fmt, float milliseconds, float fps) {
    // The two placeholders of the pattern, with one and no decimals as the default pattern asks.
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '{' && i + 1 < fmt.size() && (fmt[i + 1] == '0' || fmt[i + 1] == '1')) {
            const size_t close = fmt.find('}', i);
            if (close != std::string::npos) {
                const bool first = fmt[i + 1] == '0';
                const std::string spec = fmt.substr(i, close - i + 1);
                // Decimals are the zeros straight after the dot: "{0:0.0}" has one and "{1:0.}"
                // none, so 16.67 ms and 60 fps give "16.7 ms (60 fps)". A brace that is never
                // closed is copied as plain text.
                const size_t dot = spec.find('.');
                int decimals = 0;
                if (dot != std::string::npos)
                    for (size_t k = dot + 1; k < spec.size() && spec[k] == '0'; ++k) ++decimals;
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(first ? milliseconds : fps));
                out += buf;
                i = close;
                continue;
            }
        }
        out += fmt[i];
    }
    return out;
}
