#pragma once
// An info box that shows itself the first time it is enabled and hides again 3 s later (unscaled
// time), until ResetHasShowFirst lets the next enabling show it again.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class FadeWhenEnable : public engine::Behaviour {
    ENGINE_COMPONENT(FadeWhenEnable)
    engine::Ref<engine::CanvasGroup> CanvasInfoBox;
    engine::Tween tweenObjInfo;
    bool hasShowFirst = false;

    void ShowObject();
    void ResetHasShowFirst() { hasShowFirst = false; }

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kShowSeconds = 3.f;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override {
        CanvasInfoBox.Remap(map);
        tweenObjInfo = engine::Tween();
    }
};
