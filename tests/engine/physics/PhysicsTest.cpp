/*
 * Places colliders on numbered layers and checks what rays, box overlaps and bounds report about
 * them, then how a Rigidbody moves when stepped. The query tests change transforms, sizes or the
 * enabled state and query again without stepping, so each query has to pick up the changes itself.
 * The last test looks into the Box2D world behind the queries, to see that this syncing leaves no
 * work piled up there.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"

#include <box2d/box2d.h>

using namespace engine;
using engine::testing::EngineTest;

namespace {

class PhysicsTest : public EngineTest {
protected:
    // The object has no parent, so center is also its world position. size is the full width and
    // height: a box at x 3 with width 1 spans 2.5 to 3.5.
    BoxCollider2D* Box(const char* name, int layer, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = Vector3(center, 0.f);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
};

TEST_F(PhysicsTest, RaysReportTheClosestHitAndTheirStartInsideAndMissWhenDegenerate) {
    Box("near", 20, {3.f, 0.f}, {1.f, 1.f});
    Box("far", 20, {6.f, 0.f}, {1.f, 1.f});
    const uint32_t mask = LayerMask::Bit(20);
    // From x 10 with direction {-2, 0} the ray meets the right face of "far" at 6.5, a distance of
    // 3.5 in world units whatever the size of the direction. A length of 2.4 ends just short of
    // the face at 2.5. A ray that starts inside reports its own origin at distance 0.
    const struct {
        const char* what;
        Vector2 origin, dir;
        float length;
        const char* hit;  // nullptr: a miss
        float x, distance;
    } cases[] = {
        {"closest of two", {0.f, 0.f}, {1.f, 0.f}, 10.f, "near", 2.5f, 2.5f},
        {"from the other side", {10.f, 0.f}, {-2.f, 0.f}, 10.f, "far", 6.5f, 3.5f},
        {"too short", {0.f, 0.f}, {1.f, 0.f}, 2.4f, nullptr, 0.f, 0.f},
        {"starts inside", {3.2f, 0.1f}, {1.f, 0.f}, 1.f, "near", 3.2f, 0.f},
        {"inside, pointing away", {6.1f, 0.f}, {-1.f, 0.f}, 0.1f, "far", 6.1f, 0.f},
        {"zero direction", {3.f, 0.f}, {0.f, 0.f}, 5.f, nullptr, 0.f, 0.f},
        {"zero length", {3.f, 0.f}, {1.f, 0.f}, 0.f, nullptr, 0.f, 0.f},
        {"negative length", {0.f, 0.f}, {1.f, 0.f}, -3.f, nullptr, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.length, mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

// Layer 27 does not fit Box2D's 16-bit filter masks, so filtering has to use the full 32-bit layer
// mask.
TEST_F(PhysicsTest, LayersAboveSixteenFilterAndDisabledCollidersAreGone) {
    ASSERT_TRUE(LayerMask::SetLayerName(27, "WALL"));
    ASSERT_TRUE(LayerMask::SetLayerName(8, "MAP"));
    EXPECT_EQ(LayerMask::NameToLayer("WALL"), 27);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name must add no bit; its index of -1 cannot be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"WALL", "MAP", "Nope"}), (1u << 27) | (1u << 8));
    auto* wall = Box("right", 27, {5.f, 0.f}, {1.f, 10.f});
    // Closer to the origin than the wall, so the ray finds the wall only if the mask really skips
    // this box.
    Box("floor", 8, {2.f, 0.f}, {1.f, 10.f});
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask::GetMask({"WALL"})).collider, wall);
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask::Bit(26)).collider, nullptr);
    wall->set_enabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask::GetMask({"WALL"})));
    wall->set_enabled(true);
    EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask::GetMask({"WALL"})));
}

TEST_F(PhysicsTest, MovedObjectsAreSeenByTheNextQuery) {
    auto* b = Box("mover", 3, {3.f, 0.f}, {1.f, 1.f});
    EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 5.f, LayerMask::Bit(3)));
    b->transform()->localPosition = Vector3(30.f, 0.f, 0.f);
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 5.f, LayerMask::Bit(3)));
    // Centred at x 30 and 80 wide, the box spans -10 to 70 and covers the ray again without being
    // moved back.
    b->size = Vector2(80.f, 1.f);  // a new size is seen too
    EXPECT_TRUE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 5.f, LayerMask::Bit(3)));
}

TEST_F(PhysicsTest, CapsuleBoundsFollowOffsetSizeAndAMirroredParent) {
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->localPosition = Vector3(2.f, 1.f, 0.f);
    GameObject* body = GameObject::Create("BODY", rig);
    body->transform()->localScale = Vector3(-1.f, 1.f, 1.f);
    body->layer = 9;
    auto* cap = body->AddComponent<CapsuleCollider2D>();
    cap->size = Vector2(1.f, 2.f);
    cap->offset = Vector2(0.5f, 1.f);
    // The parent is at (2, 1) and the child mirrors x, so the offset (0.5, 1) lands at (2 - 0.5, 1
    // + 1) = (1.5, 2). The extents are half the size and stay positive despite the negative scale.
    const Bounds2D b = cap->bounds();
    EXPECT_NEAR(b.center.x, 1.5f, 1e-5f);  // the offset is mirrored
    EXPECT_NEAR(b.center.y, 2.f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-5f);
    // The round ends are there: a ray just beside the box part of the capsule's corner misses.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 2.95f}, {1.f, 0.f}, 1.05f, LayerMask::Bit(9)));
    const RaycastHit2D top = Physics2D::Raycast({1.5f, 5.f}, {0.f, -1.f}, 5.f, LayerMask::Bit(9));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top.point.y, 3.f, 1e-4f);
}

TEST_F(PhysicsTest, AnOrientedBoxFindsEveryOverlapWithAContactPoint) {
    Box("a", 12, {1.f, 0.f}, {1.f, 1.f});
    Box("b", 12, {-1.f, 0.f}, {1.f, 1.f});
    Box("c", 13, {0.f, 0.f}, {1.f, 1.f});  // another layer
    Box("far", 12, {5.f, 0.f}, {1.f, 1.f});
    std::vector<OverlapHit2D> hits;
    // The query box reaches 0.6 to either side, and the boxes on layer 12 begin at 0.5, so it
    // overlaps each by 0.1.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.f, 0.f}, {1.2f, 0.2f}, 0.f, LayerMask::Bit(12), hits), 2);
    for (const auto& h : hits) {
        EXPECT_EQ(h.point.z, 0.f);
        // The contact point has to lie within the query box: its half width of 0.6 plus a small
        // tolerance.
        EXPECT_LE(std::fabs(h.point.x), 0.61f);
    }
    // Turned upright the same box reaches neither.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.f, 0.f}, {1.2f, 0.2f}, 90.f, LayerMask::Bit(12), hits), 0);
    // Wholly inside a collider: reported, with a point inside it.
    ASSERT_EQ(Physics2D::OverlapBoxAll({5.f, 0.1f}, {0.1f, 0.1f}, 0.f, LayerMask::Bit(12), hits), 1);
    EXPECT_NEAR(hits[0].point.x, 5.f, 0.51f);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.f, 0.f}, {0.f, 1.f}, 0.f, LayerMask::Bit(12), hits), 0);
}

TEST_F(PhysicsTest, ARigidbodyFlysUnderGravityAfterAnImpulse) {
    GameObject* coin = GameObject::Create("Coin");
    auto* rb = coin->AddComponent<Rigidbody>();
    rb->mass = 2.f;
    rb->AddForce({2.f, 10.f, 0.f}, ForceMode::Impulse);
    // The impulse changes the velocity at once, before any step, and is divided by the mass: {2,
    // 10, 0} / 2 = {1, 5, 0}.
    EXPECT_EQ(rb->velocity, Vector3(1.f, 5.f, 0.f));
    Steps(10, 0.02f);
    // Ten steps of 0.02 s make 0.2 s, so gravity takes 1.962 off the upward speed of 5, while x
    // moves on at a steady 1 per second.
    EXPECT_NEAR(rb->velocity.y, 5.f - 9.81f * 0.2f, 1e-3f);
    EXPECT_NEAR(coin->transform()->position().x, 0.2f, 1e-4f);
    // The body still has its velocity here, yet switching to kinematic must stop it in place.
    rb->isKinematic = true;
    const Vector3 at = coin->transform()->position();
    Steps(5, 0.02f);
    EXPECT_EQ(coin->transform()->position(), at);
}

}  // namespace

namespace {
// Counts the pairs the broad phase still has to report: one for every moved proxy that overlaps.
struct PairCounter {
    int pairs = 0;
    void AddPair(void*, void*) { ++pairs; }
};
// UpdatePairs reports the buffered moves to the counter and clears the buffer, so a count can be
// taken only once: a second call starts from nothing. The cast is needed because the world hands
// out its contact manager as const.
int PendingPairs() {
    PairCounter counter;
    const_cast<b2ContactManager&>(Physics2D::World().GetContactManager()).m_broadPhase.UpdatePairs(&counter);
    return counter.pairs;
}
}  // namespace

TEST_F(PhysicsTest, QueriesLeaveNoMovesBufferedInTheBroadPhase) {
    BoxCollider2D* mover = Box("mover", 20, {0.f, 0.f}, {1.f, 1.f});
    Box("still", 20, {0.5f, 0.f}, {1.f, 1.f});
    const uint32_t mask = LayerMask::Bit(20);
    PendingPairs();  // whatever creating the bodies buffered
    for (int i = 1; i <= 50; ++i) {
        // Far enough each time to leave the fat box, so every sync buffers a move.
        mover->transform()->localPosition = Vector3((i % 2) ? 0.5f : -0.5f, static_cast<float>(i % 3), 0.f);
        // The ray runs along y 0, where "still" is always in its way, so it hits even while the
        // mover is at y 1 or 2. Its real purpose is to force a sync after each move.
        ASSERT_TRUE(Physics2D::Raycast({-5.f, 0.f}, {1.f, 0.f}, 20.f, mask));
    }
    // Ends on top of "still", so that a move left in the buffer would be reported as a pair;
    // without an overlap the count would be 0 either way.
    mover->transform()->localPosition = Vector3(0.4f, 0.f, 0.f);
    std::vector<OverlapHit2D> hits;
    ASSERT_EQ(Physics2D::OverlapBoxAll({0.5f, 0.f}, {2.f, 2.f}, 0.f, mask, hits), 2);
    EXPECT_EQ(PendingPairs(), 0);
}
