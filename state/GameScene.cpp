/*
 * Supplies the recipes from which the scene manager builds the start scene, the game scene and one
 * scene per map. Register hands over the two fixed recipes with their build indices, while
 * RegisterMapScenes needs a filled map table and so comes later. The optional hooks are tested
 * inside the recipes, so each has to be set before its scene is built, and an unset one is
 * skipped.
 */
#include "state/GameScene.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigMap.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "foundation/KivPlayerFilter.h"
#include "foundation/MainThreadDispatcher.h"
#include "foundation/TimeServer.h"
#include "services/GameServer.h"
#include "state/AudioManager.h"
#include "state/CollectMoneyEffect.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"
#include "state/MessagePopup.h"
#include "state/StartupHooks.h"

using engine::Scene;

namespace {

void BuildStartScene(Scene& scene) {
    auto* filter = scene.CreateRoot("KivPlayerFilter")->AddComponent<KivFramework::KivPlayerFilter>();
    filter->GameSceneBuildIndex = GameScene::kGameSceneIndex;
}

void BuildGameScene(Scene& scene) {
    // The screens the boot opens before the later menus exist; each keeps a template registered
    // earlier (a test's, or a richer one).
    if (StartupHooks::RegisterLoadingScreen) StartupHooks::RegisterLoadingScreen();
    ChangeScenePopup::RegisterPrefab();
    MessagePopup::RegisterPrefab();

    // The player record comes first: every other component may read it from its creation on.
    scene.CreateRoot("GameData")->AddComponent<GameData>();
    scene.CreateRoot("TimeServer")->AddComponent<KivFramework::TimeServer>();

    // The UI canvas: built under the scene being made, so it is a root of this scene.
    engine::GameObject* canvas = engine::ui::CreateObject("Canvas");
    // The canvas component goes on before the manager and the money effect that share its object.
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<KivFramework::UI::CanvasManager>();
    CollectMoneyEffect::Create(canvas);

    scene.CreateRoot("ConfigDataManager")->AddComponent<ConfigDataManager>();
    // Manager and shared values are kept in locals because the menus hook below takes both by
    // reference.
    auto* manager = scene.CreateRoot("GameManager")->AddComponent<GameManager>();
    auto* info = scene.CreateRoot("GlobalInfo")->AddComponent<GlobalInfo>();
    scene.CreateRoot("AudioManager")->AddComponent<AudioManager>();
    scene.CreateRoot("MainThreadDispatcher")->AddComponent<KivFramework::MainThreadDispatcher>();
    if (GameScene::AddMenus) GameScene::AddMenus(scene, *info, *manager);
    if (GameScene::AddGameHalves) GameScene::AddGameHalves(scene);
    scene.CreateRoot("GameServer")->AddComponent<KivFramework::Server::GameServer>();
    scene.CreateRoot("GameRemoteConfig")->AddComponent<GameRemoteConfig>();
    if (GameScene::AddAdverts) GameScene::AddAdverts(scene);
    if (GameScene::AddPurchases) GameScene::AddPurchases(scene);
}

}  // namespace

void GameScene::RegisterMapScenes(const ConfigMap& maps) {
    for (const ConfigMapItem& map : maps.records) {
        // Two records with the same map name share one recipe: the first registers it and the
        // second finds it there.
        if (map.nameMap.empty() || engine::SceneManager::IsRegistered(map.nameMap)) continue;
        // The recipe runs long after this loop, so it captures its own copy of the name instead of
        // a reference into the table.
        const std::string name = map.nameMap;
        engine::SceneManager::Register(name, [name](Scene& scene) {
            // The hook is looked up when the map is built, so it may be wired after registration.
            if (GameScene::BuildMapScene) GameScene::BuildMapScene(scene, name);
            else scene.CreateRoot(name);
        });
    }
}

void GameScene::Register() {
    engine::SceneManager::Register(kStartSceneName, BuildStartScene, kStartSceneIndex);
    engine::SceneManager::Register(kGameSceneName, BuildGameScene, kGameSceneIndex);
}
