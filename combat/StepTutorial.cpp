/*
 * Shows and hides one tutorial panel by tweening the alpha of its group, its extra part or its
 * arrow. Each fade first kills the tween on the same target, so two tweens don't fight over one
 * alpha. The preset read in Awake shapes the later fades; without it they run with the plain end
 * and duration.
 */
#include "combat/StepTutorial.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "state/GlobalInfo.h"

void StepTutorial::Awake() {
    if (const GlobalInfo* info = GlobalInfo::I()) value = info->valueTutorialBattle;
}

void StepTutorial::OnCloned(const engine::CloneMap& map) {
    canvasGroupTotal.Remap(map);
    canvasGroupAdd.Remap(map);
    transformCanvasGroupAdd.Remap(map);
    imageArrow.Remap(map);
}

void StepTutorial::SetAlpha(float alpha) {
    if (engine::CanvasGroup* g = canvasGroupTotal.get()) g->set_alpha(alpha);
}

void StepTutorial::DOFade(float end, float duration, std::function<void()> onComplete) {
    engine::CanvasGroup* g = canvasGroupTotal.get();
    // With no group there is nothing to fade, and onComplete is not called either.
    if (!g) return;
    engine::Tween::KillTarget(g, false);
    Preset(engine::DOFade(g, end, duration)).OnComplete([done = std::move(onComplete)] {
        // The default onComplete is an empty function, and calling one throws, so it is tested
        // first.
        if (done) done();
    });
}

void StepTutorial::DOKill() {
    if (engine::CanvasGroup* g = canvasGroupTotal.get()) engine::Tween::KillTarget(g, false);
}

void StepTutorial::DOFadeCanvasGroupAdd(float end, float duration) {
    engine::CanvasGroup* g = canvasGroupAdd.get();
    if (!g) return;
    engine::Tween::KillTarget(g, false);
    Preset(engine::DOFade(g, end, duration));
}

void StepTutorial::DOKillCanvasGroupAdd() {
    if (engine::CanvasGroup* g = canvasGroupAdd.get()) engine::Tween::KillTarget(g, false);
}

void StepTutorial::DOFadeImageArrow(float end, float duration) {
    engine::Image* i = imageArrow.get();
    if (!i) return;
    engine::Tween::KillTarget(i, false);
    Preset(engine::DOFade(i, end, duration));
}

void StepTutorial::DOKillImageArrow() {
    if (engine::Image* i = imageArrow.get()) engine::Tween::KillTarget(i, false);
}

engine::Transform* StepTutorial::GetTRanformMakeParent() const {
    // An extra part without its own transform field falls back to the transform of its group.
    if (canvasGroupAdd) return transformCanvasGroupAdd ? transformCanvasGroupAdd.get() : canvasGroupAdd->transform();
    return transform();
}
