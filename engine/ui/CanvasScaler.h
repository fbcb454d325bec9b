#pragma once
// Sets the scale factor of the root canvas on its object from the screen size, every frame.
#include "engine/core/GameObject.h"

namespace engine {

class CanvasScaler : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;  // ConstantPixelSize
    Vector2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 = width, 1 = height
    float defaultSpriteDPI = 96.f;   // ConstantPhysicalSize: one UI unit is one point at this dpi

    // The scale factor these settings give for the current screen (1 when they are unusable).
    float ComputeScaleFactor() const;
    // Applies it to the canvas now.
    void Apply();

    void OnEnable() override;
    void Update() override;
};

}  // namespace engine
