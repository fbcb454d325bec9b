/*
 * Keeps one intro loaded under this object and plays it on request. InitCutScene must come before
 * RunCutSceneIntro; if it found no intro, the run goes straight to the finish action so the fight
 * can still open.
 */
#include "combat/CutSceneIntroController.h"

#include "combat/IntroInGameController.h"
#include "data/IntroSceneData.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

void CutSceneIntroController::OnCloned(const engine::CloneMap& map) { introInGameController.Remap(map); }

void CutSceneIntroController::InitCutScene(const std::string& nameCutSceneIntro) {
    // Both tests matter: after a failed load the name matches but the reference is empty, so
    // asking for the same name tries the load again.
    if (nameCutSceneIntro == nameCutScenePre && introInGameController) {
        introInGameController->SetAllHero();
        return;
    }
    nameCutScenePre = nameCutSceneIntro;
    introInGameController.reset();
    // Children are destroyed immediately because the loop depends on the child count falling with
    // each pass.
    engine::Transform* self = transform();
    while (self->childCount() > 0) engine::DestroyImmediate(self->GetChild(self->childCount() - 1)->gameObject());
    const auto* tmpl = engine::Resources::Load<IntroInGameController>(IntroSceneData::kRoot + nameCutSceneIntro);
    if (!tmpl) {
        engine::Debug::LogWarningf("CutSceneIntroController: no intro '{}'; the fight opens without one", nameCutSceneIntro);
        return;
    }
    ++loads;
    introInGameController = engine::Instantiate(tmpl, gameObject());
    if (IntroInGameController* intro = introInGameController.get()) intro->SetAllHero();
}

void CutSceneIntroController::RunCutSceneIntro(std::function<void()> actionWhenFinish) {
    IntroInGameController* intro = introInGameController.get();
    // An inactive holder also skips the intro and finishes within the call.
    if (!intro || !isActiveAndEnabled()) {
        if (actionWhenFinish) actionWhenFinish();
        return;
    }
    intro->RunAnimationIntro(this, std::move(actionWhenFinish));
}
