#pragma once
// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its rectangle is
// Screen size / scaleFactor, scaled by scaleFactor and centred on the screen, so world space
// under it is screen pixels. A nested canvas only matters for draw order: with overrideSorting
// its sortingOrder replaces the one inherited from the canvas above it.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a ScreenSpaceCamera canvas renders with, by object name ("" for none).
    std::string renderCameraName;
    float planeDistance = 100.f;
    bool overrideSorting = false;
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    // Values at or below 0 are refused. A root canvas follows at once.
    void set_scaleFactor(float s);

    // No enabled Canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The sorting order this canvas draws with (its own when root or overriding).
    int effectiveSortingOrder() const;
    // The screen in pixels for screen-space canvases; the rectangle's world bounds otherwise.
    Rect pixelRect() const;

    // Fits this root canvas to the screen (no-op for nested and world-space canvases).
    void FitToScreen();
    // Fits every enabled root canvas (the screen or a scale changed).
    static void RefreshRootCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.f;
};

}  // namespace engine
