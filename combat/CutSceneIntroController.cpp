#include "combat/CutSceneIntroController.h"

void CutSceneIntroController::RunCutSceneIntro(std::function<void()> actionWhenFinish) {
    ++runs;
    if (duration <= 0.f || !gameObject()->activeInHierarchy()) {
        if (actionWhenFinish) actionWhenFinish();
        return;
    }
    StartCoroutine(CRRun(std::move(actionWhenFinish)));
}

engine::Routine CutSceneIntroController::CRRun(std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    if (action) action();
}
