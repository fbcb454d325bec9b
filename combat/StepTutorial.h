#pragma once
// One panel of the first battle's tutorial: the panel's group, an optional extra part with its own
// fade, and the arrow. Fades follow the tutorial preset (ease, delay, speed-based, relative, loops).
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/ValueTween.h"

#include <functional>
#include <optional>

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class StepTutorial : public engine::Behaviour {
    ENGINE_COMPONENT(StepTutorial)

    engine::Ref<engine::CanvasGroup> canvasGroupTotal;
    engine::Ref<engine::CanvasGroup> canvasGroupAdd;  // may be absent
    engine::Ref<engine::Transform> transformCanvasGroupAdd;
    engine::Ref<engine::Image> imageArrow;
    // The global tutorial preset, taken when the panel is created.
    std::optional<ValueTween> value;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    void SetAlpha(float alpha);
    void DOFade(float end, float duration, std::function<void()> onComplete = {});
    void DOKill();
    void DOFadeCanvasGroupAdd(float end, float duration);
    void DOKillCanvasGroupAdd();
    void DOFadeImageArrow(float end, float duration);
    void DOKillImageArrow();
    // The extra part's transform when there is one, else the panel's own.
    engine::Transform* GetTRanformMakeParent() const;

private:
    engine::Tween Preset(engine::Tween t) const { return value ? value->Apply(t) : t; }
};
