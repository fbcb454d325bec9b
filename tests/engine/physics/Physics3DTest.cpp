// The named 3D scenery boxes and the ray that returns every box it crosses.
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class Physics3DTest : public engine::testing::EngineTest {};

TEST_F(Physics3DTest, ARayReturnsEveryBoxItCrossesNearestFirst) {
    // Added before the nearer box, so the expected order cannot come from insertion. The box is
    // centred at x 8 with size 2, so its near face is at 7; that of "near" is at 2.
    Physics3D::AddBox("far", {8.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    Physics3D::AddBox("near", {3.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    const uint32_t above = Physics3D::AddBox("above", {3.f, 5.f, 0.f}, {1.f, 1.f, 1.f});
    // Shared by all cases, so each call has to replace the old hits.
    std::vector<RaycastHit3D> hits;
    // The direction {2, 0, 0} with length 5 must reach x 5, not 10, so its size does not count:
    // "near" at 2 is hit and "far" at 7 is not.
    const struct {
        const char* what;
        Vector3 origin, dir;
        float length;
        std::vector<std::string> names;
        float firstAt;
    } cases[] = {
        {"along x, both", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, {"near", "far"}, 2.f},
        {"too short for the far one", {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 5.f, {"near"}, 2.f},
        {"starting inside", {3.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.f, {"near"}, 0.f},
        {"upward", {3.f, -3.f, 0.f}, {0.f, 1.f, 0.f}, 10.f, {"near", "above"}, 2.f},
        {"away", {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 10.f, {}, 0.f},
        {"no direction", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 10.f, {}, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Physics3D::RaycastAll(c.origin, c.dir, c.length, hits), static_cast<int>(c.names.size()));
        for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].name, c.names[i]);
        if (!hits.empty()) {
            EXPECT_NEAR(hits[0].distance, c.firstAt, 1e-5f);
        }
    }
    Physics3D::RemoveBox(above);
    EXPECT_EQ(Physics3D::RaycastAll({3.f, -3.f, 0.f}, {0.f, 1.f, 0.f}, 10.f, hits), 1);
    // The ray starts at y -3 and meets the lower face of "near" at y -1.
    EXPECT_EQ(hits[0].point, Vector3(3.f, -1.f, 0.f));
}

TEST_F(Physics3DTest, ABody2DFallsSpinsAndStaysStillWhileKinematic) {
    GameObject* go = GameObject::Create("thrown");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->isKinematic = true;
    // An impulse on a kinematic body must be lost, not stored: if it were kept, the body would end
    // near x 10 instead of 5 below.
    rb->AddForce({5.f, 0.f}, ForceMode2D::Impulse);
    StepSeconds(0.2f);
    EXPECT_EQ(go->transform()->position(), Vector3(0.f));
    rb->isKinematic = false;
    // Without gravity the impulse alone decides the path: {5, 2} for one second ends near x 5 and
    // y 2, and 90 degrees per second gives a quarter turn.
    rb->gravityScale = 0.f;
    rb->AddForce({5.f, 2.f}, ForceMode2D::Impulse);
    rb->angularVelocity = 90.f;
    StepSeconds(1.f);
    EXPECT_NEAR(go->transform()->position().x, 5.f, 0.15f);
    EXPECT_NEAR(go->transform()->position().y, 2.f, 0.1f);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.f, 3.f);
}

}  // namespace
