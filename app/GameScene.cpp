/*
 * Registers a scene recipe that, each time it is run, gives the time server and the main-thread
 * dispatcher a root object each.
 */
#include "app/GameScene.h"

#include "engine/scene/Scene.h"
#include "foundation/MainThreadDispatcher.h"
#include "foundation/TimeServer.h"

using namespace engine;

void RegisterGameScene() {
    SceneManager::Register(kGameSceneName, [](Scene& scene) {
        scene.CreateRoot("TimeServer")->AddComponent<KivFramework::TimeServer>();
        scene.CreateRoot("MainThreadDispatcher")->AddComponent<KivFramework::MainThreadDispatcher>();
    });
}
