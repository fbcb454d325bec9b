// Instantiate: a deep clone of a tree with its field values, Refs re-pointed into the clone by
// OnCloned, the template's active state kept, and fresh lifecycle calls for the clone.
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <cmath>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;
using enginetest::TakeJournal;

namespace {

class Clone : public engine::testing::EngineTest {
protected:
    // The base SetUp runs first, then the journal is emptied. The journal is reached through a
    // free function and not held by the fixture, so entries from an earlier test would otherwise
    // show up in the first TakeJournal here.
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }
};

// A component with values and references inside and outside its tree.
struct Linker : Behaviour {
    ENGINE_COMPONENT(Linker)
    int power = 1;
    std::vector<int> levels;
    Ref<GameObject> muzzle;           // a child of the same tree
    Ref<Probe> sibling;               // a component of the same tree
    Ref<GameObject> outside;          // an object outside the tree: kept
    std::vector<Ref<GameObject>> all;  // a list of refs into the tree
    // Records what Awake found: -1 when Awake has not run or the muzzle ref is empty, 0 when the
    // ref points at an object under some other parent, 1 when it points at a child of this
    // component's own object.
    int awakeSawMuzzle = -1;
    void Awake() override { awakeSawMuzzle = muzzle ? (muzzle->parent() == gameObject() ? 1 : 0) : -1; }
    // Each ref goes through the same map, the outside one included. A target that was not part of
    // the cloned tree is expected to come through unchanged, so a component need not know which of
    // its refs point inside.
    void OnCloned(const CloneMap& map) override {
        muzzle.Remap(map);
        sibling.Remap(map);
        outside.Remap(map);
        RemapAll(all, map);
    }
};

// The caller owns the tree through the returned pointer and must keep it alive while cloning. The
// creation order matters: Muzzle is child 0 and Grip is child 1, and the test reads the clone's
// children by those indexes.
std::unique_ptr<GameObject> MakeTemplate(GameObject* outside) {
    auto root = GameObject::CreateDetached("Gun");
    root->tag = "Weapon";
    root->layer = 5;
    auto* muzzle = GameObject::Create("Muzzle", root.get());
    muzzle->transform()->localPosition = {0, 0, 2};
    auto* grip = GameObject::Create("Grip", root.get());
    grip->SetActive(false);
    auto* probe = grip->AddComponent<Probe>();
    // The root is detached, so adding the component does not run Awake here. The fields can
    // therefore be filled in afterwards, and awakeSawMuzzle stays -1 on the template.
    auto* l = root->AddComponent<Linker>();
    l->power = 7;
    l->levels = {1, 2, 3};
    l->muzzle = muzzle;
    l->sibling = probe;
    l->outside = outside;
    l->all = {Ref<GameObject>(muzzle), Ref<GameObject>(grip)};
    return root;
}

TEST_F(Clone, ClonesTheTreeAndRepointsRefsIntoIt) {
    auto* outside = GameObject::Create("Outside");
    auto tmpl = MakeTemplate(outside);
    EXPECT_EQ(TakeJournal(), "");  // a template gets no lifecycle calls

    GameObject* copy = Instantiate(tmpl.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl.get());
    EXPECT_EQ(copy->name, "Gun");
    EXPECT_EQ(copy->tag, "Weapon");
    EXPECT_EQ(copy->layer, 5);
    EXPECT_TRUE(copy->IsInScene());
    ASSERT_EQ(copy->childCount(), 2);
    GameObject* muzzle = copy->GetChild(0);
    GameObject* grip = copy->GetChild(1);
    EXPECT_EQ(muzzle->transform()->localPosition, Vector3(0, 0, 2));
    EXPECT_FALSE(grip->activeSelf());  // the template's active state is kept

    auto* l = copy->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->power, 7);
    EXPECT_EQ(l->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->muzzle.get(), muzzle);
    // Grip is inactive in the clone, yet its Probe must exist and be the target of the ref:
    // cloning covers inactive branches as well.
    EXPECT_EQ(l->sibling.get(), grip->GetComponent<Probe>());
    EXPECT_EQ(l->outside.get(), outside);
    ASSERT_EQ(l->all.size(), 2u);
    EXPECT_EQ(l->all[0].get(), muzzle);
    EXPECT_EQ(l->all[1].get(), grip);
    // A muzzle ref still aimed at the template would give 0, since that muzzle's parent is the
    // template root and not the copy.
    EXPECT_EQ(l->awakeSawMuzzle, 1);  // re-pointed before Awake

    // The template is untouched.
    auto* tl = tmpl->GetComponent<Linker>();
    // Re-pointing must write to the clone's refs alone; the template's own ref still leads to its
    // own first child.
    EXPECT_EQ(tl->muzzle.get(), tmpl->GetChild(0));
}

TEST_F(Clone, AnInactiveTemplateGivesAnInactiveCloneThatAwakesOnActivation) {
    auto tmpl = GameObject::CreateDetached("Popup");
    // With logUpdates off, Update and LateUpdate stay out of the journal, so the expected strings
    // below hold just the one-time calls.
    tmpl->AddComponent<Probe>()->logUpdates = false;
    tmpl->SetActive(false);
    GameObject* copy = Instantiate(tmpl.get());
    Step();
    EXPECT_EQ(TakeJournal(), "");
    copy->SetActive(true);
    // SetActive runs Awake and OnEnable before it returns, while Start waits for the next frame.
    EXPECT_EQ(TakeJournal(), "Popup.Awake Popup.OnEnable");
    Step();
    EXPECT_EQ(TakeJournal(), "Popup.Start");
}

TEST_F(Clone, CloningALiveObjectGivesFreshLifecycleAndCopiesRuntimeChanges) {
    auto* p = GameObject::Create("Live")->AddComponent<Probe>();
    p->logUpdates = false;
    Step();
    // One frame has already run, so the counter is overwritten with a value that a freshly built
    // Probe could not have. The clone starts from 41 and its first Update makes it 42.
    p->updates = 41;
    // Drops the calls of the original, so what follows in the journal comes from the clone.
    TakeJournal();
    auto* copy = Instantiate(p);  // the component overload returns the matching component
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->updates, 41);
    EXPECT_EQ(TakeJournal(), "Live.Awake Live.OnEnable");
    Step();
    // The original also runs in this frame, but it has already started and adds nothing.
    EXPECT_EQ(TakeJournal(), "Live.Start");
    EXPECT_EQ(copy->updates, 42);
}

TEST_F(Clone, RuntimeChangesToALoadedPrefabAreCloned) {
    int built = 0;
    Resources::RegisterPrefab("Characters/PLAYER", [&built] {
        ++built;
        auto root = GameObject::CreateDetached("PLAYER");
        root->AddComponent<Linker>()->power = 3;
        return root;
    });
    auto* prefab = Resources::Load<GameObject>("Characters/PLAYER");
    ASSERT_NE(prefab, nullptr);
    // Changes the loaded prefab itself. Both clones must show 99; a prefab built again by the
    // factory would give 3, and built would reach 2.
    prefab->GetComponent<Linker>()->power = 99;
    EXPECT_EQ(Resources::Load<Linker>("Characters/PLAYER"), prefab->GetComponent<Linker>());
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(Resources::Load<GameObject>("Characters/PLAYER"));
    EXPECT_EQ(a->GetComponent<Linker>()->power, 99);
    EXPECT_EQ(b->GetComponent<Linker>()->power, 99);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(prefab->IsInScene());
}

TEST_F(Clone, UnderAParentKeepsLocalOrWorldPlacement) {
    auto tmpl = GameObject::CreateDetached("Item");
    tmpl->transform()->localPosition = {1, 0, 0};
    auto* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = Vector3(2.f);

    // Without the third argument the local position is copied as it is: the parent sits at x 10
    // with scale 2, so local x 1 lands at 10 + 2 * 1 = 12 in the world.
    GameObject* local = Instantiate(tmpl.get(), parent);
    EXPECT_EQ(local->parent(), parent);
    EXPECT_EQ(local->transform()->localPosition, Vector3(1, 0, 0));
    EXPECT_EQ(local->transform()->position(), Vector3(12, 0, 0));

    // With true the world position is kept and the local one is worked out from it: (1 - 10) / 2 =
    // -4.5.
    GameObject* world = Instantiate(tmpl.get(), parent, true);
    const Vector3 w = world->transform()->position();
    EXPECT_NEAR(w.x, 1.f, 1e-5f);
    EXPECT_NEAR(world->transform()->localPosition.x, -4.5f, 1e-5f);
    EXPECT_EQ(parent->childCount(), 2);
}

TEST_F(Clone, NullOrDestroyedOriginalsGiveNothing) {
    // The cast picks the overload, for objects here and for components on the next line.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const Probe*>(nullptr)), nullptr);
    EXPECT_TRUE(Log().Contains("null", LogLevel::Error));

    // Destroyed during a frame, its memory is still there until the frame ends.
    auto* go = GameObject::Create("gone");
    // Starts out non-null, so the null check at the end also proves that the hook ran and that
    // Instantiate returned null.
    GameObject* copy = go;
    Engine::AddHook(Phase::Update, [&] {
        DestroyImmediate(go);
        copy = Instantiate(go);
    });
    Step();
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(Log().Contains("destroyed", LogLevel::Error));
}

}  // namespace
