// Finding objects by type, name, path and tag over the loaded scenes.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

using Find = engine::testing::EngineTest;

// Base and Derived let a search for the base type prove that it also matches subclasses. Each
// stays empty because only its type matters here.
struct Base : Behaviour {
    ENGINE_COMPONENT(Base)
};
struct Derived : Base {
    ENGINE_COMPONENT(Derived)
};
// Unrelated to Base, so a search for it must come back empty even while Base objects are loaded.
struct Other : Behaviour {
    ENGINE_COMPONENT(Other)
};

TEST_F(Find, ByTypeSeesActiveObjectsOfEveryLoadedSceneAndSubclasses) {
    // The callback fills the scene when it is loaded; the object it creates becomes a root of
    // "Extra", which is how it is fetched below.
    SceneManager::Register("Extra", [](Scene&) { GameObject::Create("extra")->AddComponent<Derived>(); });
    auto* inactive = GameObject::Create("hidden");
    auto* hiddenBase = inactive->AddComponent<Base>();
    inactive->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Base>(/*includeInactive=*/true), hiddenBase);

    // Additive loading leaves the first scene in place, so "hidden" still exists and is counted in
    // the last search.
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    auto* kept = GameObject::Create("kept");
    auto* keptDerived = kept->AddComponent<Derived>();
    SceneManager::DontDestroyOnLoad(kept);
    auto* disabled = GameObject::Create("disabled")->AddComponent<Base>();
    disabled->set_enabled(false);  // a disabled behaviour on an active object counts

    Derived* extra = SceneManager::GetSceneByName("Extra")->GetRootGameObjects()[0]->GetComponent<Derived>();
    // The vectors are compared in order: the object moved by DontDestroyOnLoad comes first, then
    // the starting scene's, then the one in "Extra". "hidden" is missing because its object is
    // inactive.
    EXPECT_EQ(FindObjectsOfType<Base>(), (std::vector<Base*>{keptDerived, disabled, extra}));
    EXPECT_EQ(FindObjectsOfType<Derived>(), (std::vector<Derived*>{keptDerived, extra}));
    // The single search gives the first entry of that same order, so once "kept" is destroyed the
    // next Derived, the one in "Extra", takes its place.
    EXPECT_EQ(FindObjectOfType<Derived>(), keptDerived);
    DestroyImmediate(kept);
    EXPECT_EQ(FindObjectOfType<Derived>(), extra);
    EXPECT_EQ(FindFirstObjectByType<Base>(), disabled);
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    // The three are hiddenBase, disabled and extra; keptDerived went with its object.
    EXPECT_EQ(FindObjectsOfType<Base>(true).size(), 3u);

    auto prefab = GameObject::CreateDetached("prefab");
    prefab->AddComponent<Other>();
    EXPECT_EQ(FindObjectOfType<Other>(true), nullptr);  // templates are never found
}

TEST_F(Find, ByNamePathAndTag) {
    auto* canvas = GameObject::Create("Canvas");
    auto* top = GameObject::Create("Top", canvas);
    auto* coins = GameObject::Create("Coins", top);
    coins->tag = "Money";
    auto* off = GameObject::Create("Off", canvas);
    // Both "Off" and "Coins" carry the tag, so the tag searches below show that an inactive object
    // is left out.
    off->tag = "Money";
    off->SetActive(false);

    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth, but a path must begin at a root: "Top/Coins" fails because
    // Top sits under Canvas. A leading slash is accepted. An inactive object is found neither by
    // name nor by path, and an empty query finds nothing.
    for (Case c : {Case{"Coins", coins}, Case{"Canvas/Top/Coins", coins}, Case{"/Canvas/Top", top},
                   Case{"Top/Coins", nullptr}, Case{"Off", nullptr}, Case{"Canvas/Off", nullptr},
                   Case{"Canvas/Nope", nullptr}, Case{"", nullptr}})
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    EXPECT_EQ(GameObject::FindWithTag("Money"), coins);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Money"), std::vector<GameObject*>{coins});
    EXPECT_TRUE(coins->CompareTag("Money"));
    // Coins is a grandchild of Canvas: FindDeep goes down through the levels, while FindChild
    // looks at direct children only.
    EXPECT_EQ(canvas->FindDeep("Coins"), coins);
    EXPECT_EQ(canvas->FindChild("Coins"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("Top"), top->transform());
}

TEST_F(Find, ComponentSearchesInChildrenAndParents) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* deep = leaf->AddComponent<Derived>();
    auto* top = root->AddComponent<Other>();
    EXPECT_EQ(root->GetComponentInChildren<Base>(), deep);
    EXPECT_EQ(deep->GetComponentInParent<Other>(), top);
    // Only mid is switched off, yet leaf below it becomes inactive in the hierarchy, so the plain
    // search no longer reaches its component.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), deep);
    // The search includes the object it starts from: Other on root and Derived on leaf make 2.
    EXPECT_EQ(root->GetComponentsInChildren<Behaviour>(true).size(), 2u);
}

}  // namespace
