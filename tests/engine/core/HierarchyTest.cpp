// The object hierarchy: parenting with or without keeping world placement, sibling order, and the
// activation changes a move brings.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;
using enginetest::TakeJournal;

namespace {

using Hierarchy = engine::testing::EngineTest;

// Compares each axis with a small absolute tolerance, since placements pass through float matrices
// and rarely come back exact.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->set_localEulerAngles({0, 90, 0});
    parent->transform()->localScale = Vector3(2.f);
    auto* a = GameObject::Create("a");
    a->transform()->localPosition = {1, 2, 3};
    auto* b = GameObject::Create("b");
    b->transform()->localPosition = {1, 2, 3};

    // Keeping the world placement means the local values are worked out anew: under a parent of
    // scale 2, a world scale of 1 needs a local scale of 0.5.
    a->SetParent(parent, true);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    ExpectNear(a->transform()->lossyScale(), Vector3(1.f));
    // Here the local values stay as they are, so the object jumps to wherever the parent's scale,
    // rotation and position put {1, 2, 3}.
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition, {1, 2, 3});
    ExpectNear(b->transform()->position(), parent->transform()->TransformPoint({1, 2, 3}));
    ExpectNear(parent->transform()->InverseTransformPoint(b->transform()->position()), {1, 2, 3});
    ExpectNear(parent->transform()->forward(), {1, 0, 0});

    // Without the second argument the world placement is kept, also when the object becomes a
    // root.
    a->SetParent(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    // The roots are "parent" and "a"; "b" is still a child.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 2);
}

TEST_F(Hierarchy, SiblingOrderCanBeReadAndChanged) {
    auto* p = GameObject::Create("p");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, p);
    // Joins the children's names in sibling order, so one string shows the whole order.
    auto names = [p] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->name;
        return s;
    };
    GameObject* a = p->GetChild(0);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    a->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "abc");
    // The index is the place after the move: "a" leaves the front of "abc" and ends at 1, giving
    // "bac".
    a->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    // A negative index is clamped to the front, whereas GetChild below answers an index out of
    // range with null.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST_F(Hierarchy, MovingUnderAnInactiveParentDisablesAndACycleIsRefused) {
    // The journal is shared between tests, so entries left by earlier ones are dropped first.
    Journal().clear();
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* mover = GameObject::Create("mover");
    mover->AddComponent<Probe>()->logUpdates = false;
    auto* child = GameObject::Create("child", mover);
    // Taking the journal also empties it; this discards what creating the probe recorded, so that
    // the next check sees the move alone.
    TakeJournal();
    // The mover itself is never switched off. It is disabled only through its new parent, and so
    // it is enabled again as soon as it leaves.
    mover->SetParent(hidden);
    EXPECT_EQ(TakeJournal(), "mover.OnDisable");
    EXPECT_FALSE(mover->activeInHierarchy());
    mover->SetParent(nullptr);
    EXPECT_EQ(TakeJournal(), "mover.OnEnable");

    // The child is below the mover, so this would close a loop. The call logs an error and leaves
    // the mover a root.
    mover->SetParent(child);
    EXPECT_EQ(mover->parent(), nullptr);
    EXPECT_TRUE(Log().Contains("descendant", LogLevel::Error));

    SceneManager::Register("Other", nullptr);
    SceneManager::LoadScene("Other", LoadSceneMode::Additive);
    auto* otherRoot = SceneManager::GetSceneByName("Other")->CreateRoot("otherRoot");
    // Moving under a root of another scene takes the whole subtree along, which is why the child's
    // scene is checked and not the mover's.
    mover->SetParent(otherRoot);
    EXPECT_EQ(child->scene(), otherRoot->scene());
}

TEST_F(Hierarchy, APrefabTreeStaysOutOfScenes) {
    auto prefab = GameObject::CreateDetached("prefab");
    // The child takes its place outside the scenes from its parent, and counts as inactive in the
    // hierarchy although nobody switched it off.
    auto* child = GameObject::Create("child", prefab.get());
    child->AddComponent<Probe>();
    EXPECT_FALSE(child->IsInScene());
    EXPECT_FALSE(child->activeInHierarchy());
    // The upward search starts at the object itself: the only Probe is on the child, not on its
    // parent.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), child->GetComponent<Probe>());
    EXPECT_EQ(prefab->GetComponentInChildren<Probe>(), child->GetComponent<Probe>());  // searchable
    auto* dead = GameObject::Create("dead");
    // Done in a hook because a destroyed object's memory is kept until the frame is over, so
    // "dead" can still be passed as a parent here. Setting it to null afterwards makes any later
    // run of the hook return at once.
    Engine::AddHook(Phase::Update, [&] {
        if (!dead) return;
        DestroyImmediate(dead);
        GameObject* orphan = GameObject::Create("orphan", dead);  // a destroyed parent: made a root
        EXPECT_EQ(orphan->parent(), nullptr);
        dead = nullptr;
    });
    Step();
    EXPECT_NE(GameObject::Find("orphan"), nullptr);
}

// The world matrix built from scratch: every ancestor's translation, rotation and scale.
Matrix4 WorldFromScratch(const Transform* t) {
    Matrix4 m(1.f);
    // Walks from the object up to its root and puts each ancestor's matrix on the left, so a point
    // takes the object's own scale, rotation and translation first and the root's last.
    for (; t; t = t->parent())
        m = glm::translate(Matrix4(1.f), t->localPosition) * glm::mat4_cast(t->localRotation) *
            glm::scale(Matrix4(1.f), t->localScale) * m;
    return m;
}

// Compares the engine's matrix with one computed afresh, then checks that the position and the
// point conversions agree with it. The round trip at the end needs a scale without zeros, as a
// zero axis cannot be undone.
void ExpectWorld(const Transform* t) {
    const Matrix4 want = WorldFromScratch(t);
    const Matrix4 got = t->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << "column " << c << " row " << r;
    // GLM matrices are stored by column, and column 3 holds the translation.
    ExpectNear(t->position(), Vector3(want[3]));
    ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// World placement is read again and again within a frame; the engine keeps the last matrix, so
// every way the inputs change must show at the next read.
TEST_F(Hierarchy, WorldPlacementFollowsEveryChangeOfTheLocalValuesAndTheParentChain) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* other = GameObject::Create("other");
    // The second parent gets its own offset and rotation, so a matrix left over from the old chain
    // cannot match by chance after a move.
    other->transform()->localPosition = {-5, 1, 0};
    other->transform()->set_localEulerAngles({0, 0, 45});
    Transform* t = leaf->transform();
    t->localPosition = {1, 0, 0};
    mid->transform()->localPosition = {0, 2, 0};
    root->transform()->localPosition = {3, 0, 0};

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one tree, and each starts from what the one before left. The last
    // must put leaf back under mid, because the copy made below is expected to have it as its
    // first child.
    const Case cases[] = {
        {"own position", [&] { t->localPosition.z = 4.f; }},
        {"own rotation", [&] { t->localRotation = math::Euler({0, 30, 0}); }},
        {"own scale", [&] { t->localScale.y = 3.f; }},
        {"parent position", [&] { mid->transform()->localPosition.x = -2.f; }},
        {"grandparent rotation", [&] { root->transform()->set_localEulerAngles({0, 90, 0}); }},
        {"grandparent scale", [&] { root->transform()->localScale = Vector3(2.f); }},
        {"negative zero", [&] { t->localPosition.x = -0.f; }},
        {"world setter", [&] { t->set_position({7, 7, 7}); }},
        {"new parent keeping world", [&] { leaf->SetParent(other, true); }},
        {"new parent keeping local", [&] { leaf->SetParent(mid, false); }},
        {"made a root", [&] { leaf->SetParent(nullptr); }},
        {"parent again", [&] { leaf->SetParent(mid, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this read the engine might hold no matrix yet, and the read after the change
        // would pass even if changes went unnoticed.
        ExpectWorld(t);  // read once so the next read may reuse it
        c.change();
        ExpectWorld(t);
        // The middle object is checked as well: it gains and loses leaf as a child, and changes to
        // itself or the root must show in its own matrix.
        ExpectWorld(mid->transform());
    }

    // A copy placed elsewhere reads its own chain, not the original's matrix.
    mid->transform()->localPosition = {0, 2, 0};
    // Reads the original just before it is copied, so a matrix carried over into the copy would
    // show up as a wrong placement.
    ExpectWorld(mid->transform());
    GameObject* copy = Instantiate(mid, other, false);
    // The copy hangs under "other" with its local values unchanged, so its world matrix must
    // differ from that of mid, which is still under root.
    ExpectWorld(copy->transform());
    ExpectWorld(copy->transform()->GetChild(0));
    // Changes the scale two levels above the copied leaf, with one axis mirrored, after its matrix
    // has been read. The new value has to reach it through the copied parent.
    other->transform()->localScale = {1, -1, 1};
    ExpectWorld(copy->transform()->GetChild(0));
}

}  // namespace
