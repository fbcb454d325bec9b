#pragma once
// The two scenes of the game. The start scene (build index 0) holds only the start-up player
// filter, which loads the game scene (build index 1) when the player may play. The game scene holds
// the long-lived singletons from the start: the player record, the clock, the UI stack on the UI
// canvas, the table loader, the game manager (whose first frame boots the game), the shared values
// (with their popup fade), the menu audio, the main-thread dispatcher, the backend client and the
// remote configuration; building it registers the templates of the loading screen (a menu, through
// StartupHooks::RegisterLoadingScreen) and of the scene-change and message popups. Once the tables
// are loaded, every map of the map table gets a scene recipe of its own name, which a battle loads
// additively.
#include <functional>
#include <string>

class ConfigMap;
class GameManager;
class GlobalInfo;
namespace engine {
class Scene;
}

class GameScene {
public:
    static constexpr const char* kStartSceneName = "Start";
    static constexpr const char* kGameSceneName = "Game";
    static constexpr int kStartSceneIndex = 0;
    static constexpr int kGameSceneIndex = 1;

    // Registers both recipes (again: a later registration replaces the recipe).
    static void Register();
    // Registers a map scene for every map of the table that has no recipe yet (one registered
    // earlier, a test's or a richer one, stays). The stage holds a root named after the map; its
    // contents come with the battle.
    static void RegisterMapScenes(const ConfigMap& maps);

    // Add the game halves that live in the game scene while it is built; they sit above this
    // layer, so whoever starts the game wires them: the tracking (GameTracking::AddToScene, added
    // before the server and the remote configuration), then last the adverts
    // (GameAds::AddToScene) and the purchases (GameIAP::AddToScene).
    static inline std::function<void(engine::Scene&)> AddGameHalves;
    static inline std::function<void(engine::Scene&)> AddAdverts;
    static inline std::function<void(engine::Scene&)> AddPurchases;
    // The menus' long-lived scene objects (the 3D showcases) and their screens' templates, added
    // once the shared values and the game manager stand.
    static inline std::function<void(engine::Scene&, GlobalInfo&, GameManager&)> AddMenus;
    // Fills a map scene with its stage (combat's builder, wired by whoever starts the game); unset,
    // the scene holds only the root named after the map.
    static inline std::function<void(engine::Scene&, const std::string&)> BuildMapScene;
};
