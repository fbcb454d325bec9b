// Both families of transform helpers: the game's (case-sensitive, global) and the framework's
// (lower case, KivFramework::ExtensionMethods).
#include "engine/testing/Harness.h"
#include "foundation/FrameworkTranformExtensions.h"
#include "foundation/GameHelper.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/TranformExtensions.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Transform;
using FwTranform = KivFramework::ExtensionMethods::TranformExtensions;
using KivFramework::ExtensionMethods::SceneObjectExtensions;

namespace {

// Has no behaviour; the tests only compare pointers to it.
struct Marker : engine::Behaviour {
    ENGINE_COMPONENT(Marker)
};

// Builds a tree from "path" lines ("A", "A/A1", ...) in order; objects are addressed by path.
class TranformExtensionsTest : public engine::testing::EngineTest {
protected:
    // A parent's path must come before its children's, because at.at() throws for a path not built
    // yet. For "A/A1" the last slash splits off parent "A" and name "A1"; a path with no slash
    // goes directly under the root. The root itself is not in the map, so T() cannot return it.
    Transform* Build(const std::vector<std::string>& paths) {
        root = GameObject::Create("root");
        for (const auto& p : paths) {
            const auto slash = p.rfind('/');
            GameObject* parent = slash == std::string::npos ? root : at.at(p.substr(0, slash));
            at[p] = GameObject::Create(slash == std::string::npos ? p : p.substr(slash + 1), parent);
        }
        return root->transform();
    }
    Transform* T(const std::string& path) { return at.at(path)->transform(); }
    // Turns results into names so that one comparison checks both which objects were found and
    // their order.
    static std::vector<std::string> Names(const std::vector<GameObject*>& objs) {
        std::vector<std::string> out;
        for (auto* o : objs) out.push_back(o->name);
        return out;
    }

    GameObject* root = nullptr;
    std::map<std::string, GameObject*> at;
};

TEST_F(TranformExtensionsTest, FindDeepChildCaseRules) {
    // The nested "hand" comes before the top-level "Hand" in the walk, so the case rule alone
    // decides the answer: an exact match gives Hand, a lower-cased one gives Body/hand.
    Transform* r = Build({"Body", "Body/hand", "Hand"});
    struct Case {
        const char* what;
        Transform* got;
        Transform* want;
    };
    const Case cases[] = {
        {"game exact finds Hand, not hand", TranformExtensions::FindDeepChild(r, "Hand"), T("Hand")},
        {"game exact, other case", TranformExtensions::FindDeepChild(r, "HAND"), nullptr},
        {"game lower-cased", TranformExtensions::FindDeepChildToLower(r, "HAND"), T("Body/hand")},
        {"framework finds the first in lower case", FwTranform::FindDeepChild(r, "Hand"), T("Body/hand")},
        {"framework, Lower form", FwTranform::FindDeepChildLower(r, "hAnD"), T("Body/hand")},
        {"game, missing", TranformExtensions::FindDeepChild(r, "Foot"), nullptr},
        {"framework, missing", FwTranform::FindDeepChild(r, "Foot"), nullptr},
        {"game, null parent", TranformExtensions::FindDeepChild(nullptr, "Hand"), nullptr},
        {"the parent itself is not searched", TranformExtensions::FindDeepChild(r, "root"), nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(TranformExtensionsTest, SearchIsDepthFirstPreOrder) {
    // A's subtree comes before its later sibling B, even though B is shallower.
    Transform* r = Build({"A", "A/A1", "A/A1/X", "X"});
    EXPECT_EQ(TranformExtensions::FindDeepChild(r, "X"), T("A/A1/X"));
    EXPECT_EQ(FwTranform::FindDeepChild(r, "x"), T("A/A1/X"));
    EXPECT_EQ(TranformExtensions::FindDeepChildWithStartName(r, "X"), T("A/A1/X"));
}

TEST_F(TranformExtensionsTest, StartNameSearches) {
    // Places matches at the top level, below another match (FX2) and below an object that does not
    // match (fx4, FX5), so the lists show how far each search goes down.
    Transform* r = Build({"FX1", "FX1/FX2", "Other", "Other/fx4", "Other/FX5", "FX3"});
    using Names_t = std::vector<std::string>;
    // FX2 is absent because the search does not go below a match, and fx4 because its case
    // differs. Other does not match, so its children are still searched.
    EXPECT_EQ(Names(TranformExtensions::FindDeepChildsWithStartName(r, "FX")),
              (Names_t{"FX1", "FX5", "FX3"}));
    // Ignoring case adds fx4, but FX2 is still hidden below the matching FX1.
    EXPECT_EQ(Names(FwTranform::FindDeepChildsWithStartName(r, "Fx")), (Names_t{"FX1", "fx4", "FX5", "FX3"}));
    // Top level in lower case, below it case-sensitive against the lower-cased prefix.
    EXPECT_EQ(Names(TranformExtensions::FindDeepChildsWithStartNameToLower(r, "FX")),
              (Names_t{"FX1", "fx4", "FX3"}));
    EXPECT_EQ(TranformExtensions::FindDeepChildWithStartName(r, "FX"), T("FX1"));
    // Case matters here: FX1, FX2 and FX3 are passed over and the nested fx4 is the first match.
    EXPECT_EQ(TranformExtensions::FindDeepChildWithStartName(r, "fx"), T("Other/fx4"));
    EXPECT_EQ(TranformExtensions::FindDeepChildWithStartNameToLower(r, "OTHER"), T("Other"));
    // The prefix becomes "fx5", and below the top level it is compared with the unchanged name
    // "FX5", so nothing is found.
    EXPECT_EQ(TranformExtensions::FindDeepChildWithStartNameToLower(r, "FX5"), nullptr);
    EXPECT_EQ(FwTranform::FindDeepChildWithStartName(r, "fx5"), T("Other/FX5"));
    // FX1 does not contain "X2", so the search goes on into its children and finds FX2.
    EXPECT_EQ(FwTranform::FindDeepChildWithContainName(r, "X2"), T("FX1/FX2"));
    EXPECT_EQ(FwTranform::FindDeepChildWithContainName(r, "zz"), nullptr);
}

TEST_F(TranformExtensionsTest, SiblingsOfTheFirstMatchAndChildCounts) {
    Transform* r = Build({"Other", "Other/Slot1", "Other/Slot2", "Other/Misc", "Other/Slot3"});
    // The flag decides whether this inactive sibling is kept. Misc is left out either way because
    // its name does not start with "Slot".
    at["Other/Slot2"]->SetActive(false);
    using Names_t = std::vector<std::string>;
    EXPECT_EQ(Names(TranformExtensions::FindChildsSameDeep(r, "Slot", true)),
              (Names_t{"Slot1", "Slot2", "Slot3"}));
    EXPECT_EQ(Names(TranformExtensions::FindChildsSameDeep(r, "Slot", false)), (Names_t{"Slot1", "Slot3"}));
    EXPECT_TRUE(TranformExtensions::FindChildsSameDeep(r, "Nope", true).empty());
    EXPECT_EQ(Names(FwTranform::FindChildsSameDeep(r, "Slot", true)), (Names_t{"Slot1", "Slot2", "Slot3"}));
    // The framework finds the first match in lower case but tests the siblings case-sensitively.
    EXPECT_TRUE(FwTranform::FindChildsSameDeep(r, "slot", true).empty());

    // Counts by activity and not by name: Misc is included, which gives 4, and leaving out the
    // inactive Slot2 gives 3.
    EXPECT_EQ(TranformExtensions::GetChildCount(T("Other"), true), 4);
    EXPECT_EQ(TranformExtensions::GetChildCount(T("Other"), false), 3);
    EXPECT_EQ(FwTranform::GetChildCount(T("Other"), false), 3);
    EXPECT_EQ(FwTranform::GetChildCount(nullptr, true), 0);
}

TEST_F(TranformExtensionsTest, ComponentsOfDirectChildrenOnly) {
    Transform* r = Build({"c1", "c2", "c2/deep", "c3"});
    // Markers on the parent itself and on the grandchild c2/deep must both be missing from the
    // result, which holds only m1 and m3.
    root->AddComponent<Marker>();
    auto* m1 = at["c1"]->AddComponent<Marker>();
    at["c2/deep"]->AddComponent<Marker>();
    auto* m3 = at["c3"]->AddComponent<Marker>();
    at["c3"]->SetActive(false);  // inactive children count too
    EXPECT_EQ(TranformExtensions::GetComponentsInChildrenFD<Marker>(r), (std::vector<Marker*>{m1, m3}));
}

TEST_F(TranformExtensionsTest, SetActiveChildsAndLayers) {
    Transform* r = Build({"a", "a/a1", "b"});
    // Starts inactive so that switching all the children on later has to change this one as well.
    at["b"]->SetActive(false);
    FwTranform::SetActiveChilds(r, false);
    EXPECT_FALSE(at["a"]->activeSelf());
    EXPECT_TRUE(at["a/a1"]->activeSelf());  // children only, not deeper
    SceneObjectExtensions::SetActiveChilds(root, true);
    EXPECT_TRUE(at["a"]->activeSelf());
    EXPECT_TRUE(at["b"]->activeSelf());

    SceneObjectExtensions::SetLayerRecursively(root, 5);
    for (GameObject* g : {root, at["a"], at["a/a1"], at["b"]}) EXPECT_EQ(g->layer, 5) << g->name;
    // Layers run from 0 to 31, so 32 is refused with a logged error and the objects keep layer 5.
    SceneObjectExtensions::SetLayerRecursively(root, 32);
    EXPECT_EQ(at["a/a1"]->layer, 5);
    EXPECT_TRUE(Log().Contains("outside 0..31", engine::LogLevel::Error));
}

// Deletes the children of its own object from inside Update and notes what is left.
struct Deleter : engine::Behaviour {
    ENGINE_COMPONENT(Deleter)
    std::function<void(Transform*)> del;
    // -1 means the deletion has not run yet. Once a count of 0 or more is stored, later updates do
    // nothing.
    int leftAfter = -1;
    void Update() override {
        if (!del || leftAfter >= 0) return;
        del(transform());
        // Read in the same Update as the deletion. If the children were only removed at the end of
        // the frame, they would still be counted here.
        leftAfter = transform()->childCount();
    }
};

struct DestroyCounter : engine::Behaviour {
    ENGINE_COMPONENT(DestroyCounter)
    int* count = nullptr;
    // `count` must be set before the object is destroyed, since it is not tested for null, and the
    // integer it points to must still exist then.
    void OnDestroy() override { ++*count; }
};

TEST_F(TranformExtensionsTest, DeleteAllChildsIsImmediateEvenInsideAFrame) {
    const std::pair<const char*, std::function<void(Transform*)>> forms[] = {
        {"GameHelper", [](Transform* t) { GameHelper::DeleteAllChilds(t); }},
        {"framework", [](Transform* t) { FwTranform::DeleteAllChilds(t); }},
    };
    for (const auto& [what, del] : forms) {
        GameObject* parent = GameObject::Create("parent");
        int destroyed = 0;
        for (int i = 0; i < 3; ++i) {
            GameObject* c = GameObject::Create("c" + std::to_string(i), parent);
            c->AddComponent<DestroyCounter>()->count = &destroyed;
            // Gives each child something below it, so whole subtrees are deleted. The
            // grandchildren have no counter, which is why 3 is expected and not 6.
            GameObject::Create("grandchild", c);
        }
        auto* d = parent->AddComponent<Deleter>();
        d->del = del;
        Step();
        EXPECT_EQ(d->leftAfter, 0) << what;
        EXPECT_EQ(destroyed, 3) << what;
        engine::DestroyImmediate(parent);
    }
}

TEST_F(TranformExtensionsTest, GetAllChildsInOrder) {
    Transform* r = Build({"x", "y", "y/inner", "z"});
    // Direct children in sibling order; y/inner is left out because it is one level deeper.
    EXPECT_EQ(GameHelper::GetAllChilds(r), (std::vector<Transform*>{T("x"), T("y"), T("z")}));
    EXPECT_TRUE(GameHelper::GetAllChilds(T("x")).empty());
}

}  // namespace
