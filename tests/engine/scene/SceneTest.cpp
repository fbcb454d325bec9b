// Scenes: the registry and build indexes, single and additive loads (now or at the end of the
// frame), async loads and unloads, the active scene and its event, DontDestroyOnLoad.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;
using enginetest::TakeJournal;

namespace {

// Registers Loading, Hub and Battle, which get build indexes 0, 1 and 2. Loading one creates a
// single root named after the scene, such as HubRoot, whose Probe writes its lifecycle calls to
// the journal. Changes of the active scene are collected as text, such as "Loading>Hub".
class Scenes : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        // Emptied first so that the indexes start at 0 in each test.
        SceneManager::ClearRegistry();
        for (const char* name : {"Loading", "Hub", "Battle"}) {
            std::string n = name;
            // The name is captured by value, since the recipe runs when the scene is loaded, after
            // the loop has ended.
            SceneManager::Register(n, [n](Scene&) {
                GameObject::Create(n + "Root")->AddComponent<Probe>()->logUpdates = false;
            });
        }
        SceneManager::activeSceneChanged.Add([this](Scene* prev, Scene* next) {
            changes.push_back((prev ? prev->name() : "-") + ">" + (next ? next->name() : "-"));
        });
    }
    std::vector<std::string> changes;
};

TEST_F(Scenes, RegistrationGivesBuildIndexesInOrder) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_TRUE(SceneManager::IsRegistered("Hub"));
    EXPECT_FALSE(SceneManager::IsRegistered("Nope"));
    EXPECT_EQ(SceneManager::Register("Hub", nullptr), 1);  // re-registering keeps the index
    EXPECT_EQ(SceneManager::Register("Shop", nullptr, 9), 9);
    // Index 9 already belongs to Shop, so the call gives -1 and logs an error.
    EXPECT_EQ(SceneManager::Register("Clash", nullptr, 9), -1);
    EXPECT_TRUE(Log().Contains("build index 9", LogLevel::Error));
    // The recipe is replaced while index 1 stays, so loading by index runs the new one.
    SceneManager::Register("Hub", [](Scene&) { GameObject::Create("NewHub"); });
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");
    EXPECT_NE(GameObject::Find("NewHub"), nullptr);
}

TEST_F(Scenes, SingleLoadReplacesEverySceneButDontDestroyOnLoad) {
    auto* early = GameObject::Create("early")->AddComponent<Probe>();
    auto* kept = GameObject::Create("kept")->AddComponent<Probe>();
    kept->logUpdates = false;
    SceneManager::DontDestroyOnLoad(kept->gameObject());
    // A Ref turns false once its object is destroyed; the raw pointer could not be tested after
    // that.
    Ref<Probe> earlyRef(early), keptRef(kept);
    // Discards the entries made while the two objects were created.
    TakeJournal();

    ASSERT_TRUE(SceneManager::LoadScene(0));  // between frames: at once
    // The old scene is torn down before the new recipe runs. "early" has no Start entry because no
    // frame has run, and LoadingRoot's Start waits for the next Step.
    EXPECT_EQ(TakeJournal(), "early.OnDisable early.OnDestroy LoadingRoot.Awake LoadingRoot.OnEnable");
    EXPECT_FALSE(earlyRef);
    EXPECT_TRUE(keptRef);
    Scene* loading = SceneManager::GetActiveScene();
    EXPECT_EQ(loading->name(), "Loading");
    EXPECT_EQ(loading->buildIndex(), 0);
    // The scene that holds kept objects is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(changes, std::vector<std::string>{"Untitled>Loading"});
    Step();
    EXPECT_EQ(TakeJournal(), "kept.Start LoadingRoot.Start");

    SceneManager::LoadScene("Hub");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
    EXPECT_EQ(changes.back(), "Loading>Hub");
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(kept->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(Scenes, LoadsAskedForDuringAFrameLandAtItsEnd) {
    std::vector<std::string> seen;
    Engine::AddHook(Phase::Update, [&] {
        // The hook runs each frame; the check limits the request to the first.
        if (Time::frameCount() == 1) {
            EXPECT_TRUE(SceneManager::LoadScene("Battle"));
            // Recorded right after LoadScene returned true, this shows the old scene still active:
            // true here means accepted, not loaded.
            seen.push_back("asked in " + SceneManager::GetActiveScene()->name());
        }
    });
    SceneManager::sceneLoaded.Add([&](Scene* s, LoadSceneMode mode) {
        seen.push_back("loaded " + s->name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"asked in Untitled", "loaded Battle single"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Battle");
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Hub");
    SceneManager::LoadScene("Battle", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Battle");
    // Valid positions end at sceneCount - 1, so with two scenes position 2 gives null.
    EXPECT_EQ(SceneManager::GetSceneAt(2), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2)->name(), "Battle");
    ASSERT_NE(GameObject::Find("BattleRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("BattleRoot")->scene()->name(), "Battle");

    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Battle")));
    EXPECT_EQ(changes.back(), "Hub>Battle");
    EXPECT_EQ(GameObject::Create("new")->scene()->name(), "Battle");  // new objects go to the active scene
    // LoadedScenes lists DontDestroyOnLoad first, although sceneCount leaves it out. It can never
    // be the active scene.
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::LoadedScenes().front()));  // DontDestroyOnLoad
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
}

TEST_F(Scenes, AsyncLoadIsDoneAtTheEndOfTheNextFrameAndCanHoldActivation) {
    // Asked for between frames, it lands at the end of the next frame.
    auto early = SceneManager::LoadSceneAsync("Loading");
    EXPECT_FALSE(early->isDone);
    Step();
    EXPECT_TRUE(early->isDone);

    std::shared_ptr<AsyncOperation> op;
    int completed = 0;
    Engine::AddHook(Phase::Update, [&] {
        // The hook outlasts the first frame; without this check each frame would ask for another
        // load.
        if (op) return;
        op = SceneManager::LoadSceneAsync("Hub");
        op->completed.Add([&] { ++completed; });
    });
    Step();
    ASSERT_NE(op, nullptr);
    // Asked for during this frame's Update, the load does not land at the same frame's end. It
    // takes the next Step, unlike LoadScene, which lands at the end of the frame that asked.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading");
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");

    auto held = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    // Holds the load at 0.9 progress for as long as it is false. The scene cannot be found by name
    // until it is allowed and one more frame ends.
    held->allowSceneActivation = false;
    Steps(3);
    EXPECT_FALSE(held->isDone);
    EXPECT_FLOAT_EQ(held->progress, 0.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Battle"), nullptr);
    held->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(held->isDone);
    EXPECT_NE(SceneManager::GetSceneByName("Battle"), nullptr);
}

TEST_F(Scenes, AsyncUnloadDestroysTheSceneNextFrameAndNeverTheLastOne) {
    SceneManager::LoadScene("Hub");
    SceneManager::LoadScene("Battle", LoadSceneMode::Additive);
    // Battle is made active so that its unloading has to hand that role to Hub.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Battle"));
    Ref<GameObject> battleRoot(GameObject::Find("BattleRoot"));
    Scene* battle = SceneManager::GetSceneByName("Battle");
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded.Add([&](Scene* s) { unloaded.push_back(s->name()); });

    auto op = SceneManager::UnloadSceneAsync("Battle");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(battleRoot);
    // Battle is still loaded here, but its unload is already pending, so Hub counts as the last
    // scene.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Hub"), nullptr);  // would leave no scene
    EXPECT_TRUE(Log().Contains("last loaded scene", LogLevel::Error));
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(battleRoot);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Battle"});
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");
    EXPECT_EQ(changes.back(), "Battle>Hub");
    (void)battle;

    struct Case {
        const char* what;
        std::shared_ptr<AsyncOperation> op;
    };
    // Four refusals: an unregistered name, the scene of kept objects, an index nobody registered,
    // and index 1, which is Hub, now the only scene.
    for (Case c : {Case{"nope", SceneManager::UnloadSceneAsync("Nope")},
                   Case{"dontdestroy", SceneManager::UnloadSceneAsync("DontDestroyOnLoad")},
                   Case{"index", SceneManager::UnloadSceneAsync(7)}, Case{"last", SceneManager::UnloadSceneAsync(1)}})
        EXPECT_EQ(c.op, nullptr) << c.what;
}

TEST_F(Scenes, UnknownScenesAreRefused) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_FALSE(SceneManager::LoadScene(42));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
    // One error for each of the three refused calls, so none fails silently or logs twice.
    EXPECT_EQ(Log().Errors().size(), 3u);
}

TEST_F(Scenes, DontDestroyOnLoadWantsARoot) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    // A child is refused with a warning and stays where it is. Moving its root below takes the
    // child along.
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_TRUE(Log().Contains("root objects", LogLevel::Warning));
    EXPECT_EQ(child->scene()->name(), "Untitled");
    SceneManager::DontDestroyOnLoad(root);
    EXPECT_EQ(child->scene()->name(), "DontDestroyOnLoad");
    SceneManager::LoadScene("Hub");
    // The same child is found by its path after a single load, so the hierarchy was kept whole.
    EXPECT_EQ(GameObject::Find("root/child"), child);
}

TEST_F(Scenes, ObjectsSpawnedWhileAScenegoesAreSound) {
    // A common pattern: an effect spawned from OnDestroy.
    SceneManager::Register("Spawny", [](Scene&) {
        // The callback runs while the load of Hub tears this scene down, so "effect" is created in
        // the middle of the change.
        auto* p = GameObject::Create("spawner")->AddComponent<Probe>();
        p->onDestroy = [](Probe&) { GameObject::Create("effect"); };
    });
    SceneManager::LoadScene("Spawny");
    SceneManager::LoadScene("Hub");
    EXPECT_EQ(GameObject::Find("spawner"), nullptr);
    EXPECT_EQ(GameObject::Find("effect"), nullptr);
    // Only HubRoot is left: the late object neither survived nor slipped into the new scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(Scenes, AFailingRecipeIsLoggedAndTheSceneStillLoads) {
    SceneManager::Register("Broken", [](Scene&) {
        GameObject::Create("first");
        throw std::runtime_error("missing table");
    });
    EXPECT_TRUE(SceneManager::LoadScene("Broken"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
    // Objects made before the exception stay; the recipe is not rolled back.
    EXPECT_NE(GameObject::Find("first"), nullptr);
    EXPECT_TRUE(Log().Contains("missing table", LogLevel::Error));
}

TEST_F(Scenes, ARecipeThatLoadsAnotherSceneIsAppliedAfterIt) {
    SceneManager::Register("Boot", [](Scene&) {
        GameObject::Create("boot");
        // Called while Boot is still loading, this load waits until Boot is done. Both changes are
        // therefore reported in order, "Untitled>Boot" and then "Boot>Hub", and the recipe never
        // loses its own scene halfway.
        SceneManager::LoadScene("Hub");
    });
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hub");
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>Boot", "Boot>Hub"}));
}

}  // namespace
