#pragma once
// Fits a panel's anchors to the screen's safe area (away from notches and rounded corners) when
// created and at its first frame.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

class MySafeArea : public engine::Behaviour {
    ENGINE_COMPONENT(MySafeArea)
    bool updateOnGizmos = false;
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0.f, 0.f, 0.f, 0.f};

    void Refresh();
    void ApplySafeArea(engine::Rect r);
    void ApplyVerticalSafeArea() { Refresh(); }
    static engine::Rect GetSafeArea();

    void Awake() override;
    void Start() override { Refresh(); }
    void OnCloned(const engine::CloneMap& map) override { Panel.Remap(map); }
};
