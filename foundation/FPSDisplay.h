#pragma once
// Draws the smoothed frame time and rate in the upper-left corner (a developer aid). Headless, the
// label is kept as text.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string>

class FPSDisplay : public engine::Behaviour {
    ENGINE_COMPONENT(FPSDisplay)

    int Size = 0;  // not read
    engine::Color textColor = engine::Color(1.f, 1.f, 1.f, 1.f);
    std::string format = "{0:0.0} ms ({1:0.} fps)";
    float _deltaTime = 0.f;
    int _w = 0;
    int _h = 0;
    int _fontSize = 0;
    engine::Rect _rect{0.f, 0.f, 0.f, 0.f};
    // What the immediate-mode draw shows.
    std::string label;

    void Start() override;
    void Update() override;
    // The immediate-mode draw.
    void OnGUI();
    // `format` filled with the frame time in milliseconds and the frames per second.
    static std::string Format(const std::string& format, float milliseconds, float fps);
};
