// Camera::main: the first active, enabled camera tagged "MainCamera" over the loaded scenes, read
// again as soon as the one it gave stops qualifying.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <functional>

using namespace engine;

namespace {

using CameraMain = engine::testing::EngineTest;

Camera* MakeCamera(const char* name, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->tag = Camera::kMainCameraTag;
    return go->AddComponent<Camera>();
}

TEST_F(CameraMain, FollowsTheCamerasThatQualifyInSceneOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = GameObject::Create("untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    auto* holder = GameObject::Create("holder");
    Camera* nested = MakeCamera("nested", holder);
    Camera* second = MakeCamera("second");
    EXPECT_EQ(Camera::main(), nested);  // depth first through the first root that has one

    // Each step changes the cameras; the one found stays while it still qualifies.
    struct Case {
        const char* what;
        std::function<void()> change;
        Camera* expected;
    };
    const Case cases[] = {
        {"disabled", [&] { nested->set_enabled(false); }, second},
        {"enabled again", [&] { nested->set_enabled(true); }, second},
        {"retagged", [&] { second->gameObject()->tag = "Untagged"; }, nested},
        {"its parent deactivated", [&] { holder->SetActive(false); }, nullptr},
        {"its parent active again", [&] { holder->SetActive(true); }, nested},
        {"another one tagged", [&] { untagged->gameObject()->tag = Camera::kMainCameraTag; }, nested},
        {"destroyed", [&] { DestroyImmediate(holder); }, untagged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(Camera::main(), c.expected);
    }

    // A kept object's camera comes first once the cached one is gone.
    Camera* kept = MakeCamera("kept");
    SceneManager::DontDestroyOnLoad(kept->gameObject());
    EXPECT_EQ(Camera::main(), untagged);
    DestroyImmediate(untagged->gameObject());
    EXPECT_EQ(Camera::main(), kept);
    DestroyImmediate(kept->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMain, SeesEveryLoadedSceneAndForgetsAnUnloadedOne) {
    SceneManager::Register("CameraBase", [](Scene&) { GameObject::Create("floor"); });
    SceneManager::Register("CameraStage", [](Scene&) { MakeCamera("stage camera"); });
    SceneManager::LoadScene("CameraBase");
    EXPECT_EQ(Camera::main(), nullptr);
    SceneManager::LoadScene("CameraStage", LoadSceneMode::Additive);
    Camera* staged = Camera::main();
    ASSERT_NE(staged, nullptr);
    EXPECT_EQ(staged->gameObject()->name, "stage camera");
    SceneManager::UnloadSceneAsync("CameraStage");
    Step();
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
