#pragma once
// MINIMAL SEAM: the intro cut-scene holder as the battle manager drives it. The battle stage
// replaces this header; until then an intro is a wait of `duration` seconds of game time.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"

#include <functional>
#include <string>

class CutSceneIntroController : public engine::Behaviour {
    ENGINE_COMPONENT(CutSceneIntroController)
    std::string nameCutScene;
    float duration = 2.5f;
    int runs = 0;

    void InitCutScene(const std::string& name) { nameCutScene = name; }
    // Calls `actionWhenFinish` once the intro has played (at once for an intro of no length).
    void RunCutSceneIntro(std::function<void()> actionWhenFinish);

private:
    engine::Routine CRRun(std::function<void()> action);
};
