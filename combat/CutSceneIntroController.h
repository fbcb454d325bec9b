#pragma once
// Holds the intro cut-scene of the coming fight: loads "CutSceneIntro/<name>" under itself (kept
// while the next battle uses the same intro; only the fighters' copies are renewed) and plays it.
//
// Use (through BattleManager::InitCutSceneIntro and RunAnimationIntro):
//   controller->InitCutScene(name);   // the boss record's intro, else "CutSceneIntroNormal"
//   controller->RunCutSceneIntro([] { /* fighters to their places, HUD in */ });
// An intro that is not there opens the fight at once (the finish action runs in the call).
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

class IntroInGameController;

class CutSceneIntroController : public engine::Behaviour {
    ENGINE_COMPONENT(CutSceneIntroController)
    engine::Ref<IntroInGameController> introInGameController;
    std::string nameCutScenePre;
    // Loads done so far (a reused intro is not loaded again).
    int loads = 0;

    void InitCutScene(const std::string& nameCutSceneIntro);
    void RunCutSceneIntro(std::function<void()> actionWhenFinish);

    void OnCloned(const engine::CloneMap& map) override;
};
