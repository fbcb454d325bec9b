/*
 * Puts the battle camera on a made-up stage with two marker transforms as fighters, and checks its
 * zoom, position, limits, tilt, backdrop and shakes against worked numbers. The usual path is to
 * build the stage, call Init and then Follow, move the markers, step the engine and read back the
 * camera's x and size. After Init the camera jumps once and then holds, so a test of following has
 * to lift the pause first. The camera comes from a shared instance, so tests that compare several
 * screens or stages reset the engine between cases.
 */
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/FighterAssets.h"
#include "combat/MapInfo.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <cmath>

namespace {

using engine::Vector3;

// Fixes the screen at 16:9 before any camera exists, because the default size is worked out from
// the aspect. The numbers in most tests hold for that screen only.
class BattleCameraTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1920, 1080);
    }

    // A stage of [left, right] x [ground, sky] and the camera initialised on it, framing two
    // markers at x1 and x2.
    BattleCamera* Battle(float left, float right, float x1, float x2) {
        map = engine::GameObject::Create("Stage")->AddComponent<MapInfo>();
        map->left = left;
        map->right = right;
        map->ground = -1.f;
        map->sky = 9.f;
        // Called once all four edges are set, since it works from them. Init then takes the
        // finished stage, and Follow comes last.
        map->UpdateBoundMap();
        p1 = engine::GameObject::Create("P1")->transform();
        p2 = engine::GameObject::Create("P2")->transform();
        p1->set_position({x1, 0.f, 0.f});
        p2->set_position({x2, 0.f, 0.f});
        BattleCamera* cam = BattleCamera::I();
        cam->Init(map);
        cam->Follow(p1, p2);
        return cam;
    }

    static float X(BattleCamera* cam) { return cam->CameraTransform()->position().x; }
    static float Size(BattleCamera* cam) { return cam->mMainCamera->orthographicSize; }

    MapInfo* map = nullptr;
    engine::Transform* p1 = nullptr;
    engine::Transform* p2 = nullptr;
};

// On the first two screens the half width stays at 6.5: 3.65625 x 16/9 and 4.875 x 4/3. It does
// not on the widest, where 3.2861 x 2.37 is about 7.79.
TEST_F(BattleCameraTest, DefaultSizeAndFieldOfViewScaleFollowTheScreenAspect) {
    struct Case {
        int w, h;
        float size, scale;
    };
    for (const Case& c : {Case{1920, 1080, 3.65625f, 1.f}, Case{1440, 1080, 4.875f, 1.8f},
                          Case{2340, 1080, 3.00369f, 1.f}, Case{2560, 1080, 3.2861f, 1.f}}) {
        // The size is read without Init, straight from a new camera, so the old one has to go and
        // the resolution has to be set before I() is called.
        engine::Engine::Reset();
        engine::Screen::SetResolution(c.w, c.h);
        BattleCamera* cam = BattleCamera::I();
        EXPECT_NEAR(cam->CameraOrthoDefaultSize, c.size, 1e-3f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->mMainCamera->orthographicSize, cam->CameraOrthoDefaultSize);
        EXPECT_FLOAT_EQ(cam->scale, c.scale) << c.w << "x" << c.h;
    }
}

// The greatest size is 1.2 times the least, a range of 0.73125. Growth starts at a distance of
// 7.3125 and is complete at 16.0875, so 11.7 lies halfway and gives 3.65625 + 0.365625 = 4.021875.
TEST_F(BattleCameraTest, ZoomGrowsWithTheFightersDistanceBetweenTheLeastAndGreatestSize) {
    BattleCamera* cam = Battle(-40.f, 40.f, 0.f, 0.f);
    ASSERT_FLOAT_EQ(cam->MinCameraOrthographicSize, 3.65625f);
    ASSERT_FLOAT_EQ(cam->MaxCameraOrthographicSize, 4.3875f);
    struct Case {
        float dx, scaleOrtho, size;
    };
    for (const Case& c : {Case{0.f, 1.f, 3.65625f}, Case{7.3125f, 1.f, 3.65625f}, Case{11.7f, 1.f, 4.021875f},
                          Case{16.0875f, 1.f, 4.3875f}, Case{40.f, 1.f, 4.3875f},
                          // a boss's range is three times wider
                          Case{11.7f, 3.f, 3.65625f + 0.73125f * 1.5f}, Case{40.f, 3.f, 3.65625f + 0.73125f * 3.f}}) {
        // The scale multiplies the growth and not the least size: at a scale of 3 the distance
        // 11.7 gives 4.753125, and 40 gives 5.85.
        cam->SetScaleOrthographic(c.scaleOrtho);
        // Takes the two positions directly, so the size can be read without a frame passing. The
        // field of view follows the size in proportion, 35 at 4.3875 and about 29.17 at the least
        // size.
        cam->UpdatePositionCameraByPosition({-c.dx * 0.5f, 0.f, 0.f}, {c.dx * 0.5f, 0.f, 0.f});
        EXPECT_NEAR(Size(cam), c.size, 1e-4f) << c.dx << " x" << c.scaleOrtho;
        EXPECT_NEAR(cam->mMainCamera->fieldOfView, c.size * 35.f / 4.3875f, 1e-3f);
    }
}

// The markers at 2 and 6 put the midpoint at 4, which the first frame reaches in one jump. The
// height comes from the stage's ground at -1 plus the least offset.
TEST_F(BattleCameraTest, FirstFrameAfterInitJumpsThenHoldsUntilResumedThenStepsTowardTheMidpoint) {
    BattleCamera* cam = Battle(-40.f, 40.f, 2.f, 6.f);
    Step();
    EXPECT_NEAR(X(cam), 4.f, 1e-4f);
    EXPECT_NEAR(cam->CameraTransform()->position().y, -1.f + cam->MinGroundToCameraOffsetY, 1e-4f);
    EXPECT_TRUE(cam->pauseUpdateCamera);

    p1->set_position({12.f, 0.f, 0.f});
    p2->set_position({16.f, 0.f, 0.f});
    Steps(10);
    EXPECT_NEAR(X(cam), 4.f, 1e-4f) << "held until resumed";

    // The markers are 4 apart, so the target size is the least, 3.65625, and one frame moves the
    // camera by about 0.366, to 4.366. The two seconds after that are enough to reach the midpoint
    // at 14.
    cam->SetPauseUpdateCamera(false);
    Step();
    // At most a tenth of the target size per frame.
    EXPECT_NEAR(X(cam), 4.f + 0.1f * cam->mTargetOrthographicSize, 1e-3f);
    StepSeconds(2.f);
    EXPECT_NEAR(X(cam), 14.f, 1e-3f);

    // A jump asked for after a cut-scene keeps following afterwards.
    p1->set_position({-20.f, 0.f, 0.f});
    p2->set_position({-16.f, 0.f, 0.f});
    // Unlike the jump after Init, this one leaves the pause flag down, so the camera goes on
    // following.
    cam->UpdateCameraDontMove();
    Step();
    EXPECT_NEAR(X(cam), -18.f, 1e-3f);
    EXPECT_FALSE(cam->pauseUpdateCamera);
}

// At the least size the centre may go from left + 3.65625 to right - 3.65625. On the stage of 12
// each way the right limit is 8.34375, short of the markers' midpoint at 10.5. On the stage of 2
// each way the limits cross, 1.65625 against -1.65625, and the left one is used.
TEST_F(BattleCameraTest, ViewStaysInsideTheMapAndTheLeftLimitWinsOnANarrowMap) {
    struct Case {
        float left, right, x1, x2;
        bool narrow;
    };
    for (const Case& c : {Case{-12.f, 12.f, 10.f, 11.f, false}, Case{-12.f, 12.f, -11.f, -9.f, false},
                          Case{-2.f, 2.f, 1.f, 2.f, true}}) {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1920, 1080);
        BattleCamera* cam = Battle(c.left, c.right, c.x1, c.x2);
        cam->SetPauseUpdateCamera(false);
        cam->UpdateCameraDontMove();
        StepSeconds(1.f);
        // Read after the camera has settled, because the limits move with the current size.
        const float size = Size(cam);
        if (c.narrow) {
            EXPECT_NEAR(X(cam), c.left + size, 1e-3f);
        } else {
            EXPECT_GE(X(cam), c.left + size - 1e-3f);
            EXPECT_LE(X(cam), c.right - size + 1e-3f);
        }
    }
}

TEST_F(BattleCameraTest, BossLevelsOnlyZoomAndTheBossZoomNeverOutlivesItsBattle) {
    DataAssets::RegisterLoaders();
    auto* fighters = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(fighters, nullptr);
    ConfigDataManager::configFighter = fighters;
    int boss = 0, plain = 0;
    // Keeps the last boss id and the last ordinary id of the table. Zero stands for none found,
    // which the assertion below rejects.
    for (const auto& r : fighters->records) (r.isBoss ? boss : plain) = r.id;
    ASSERT_TRUE(boss && plain);

    // The opponent's id and the boss flag have to be set before Init, which chooses the zoom scale
    // and the field of view from the kind of battle.
    GameManager::P2FighterID = {boss};
    BattleManager::I()->SetLevelHasBoss(true);
    BattleCamera* cam = Battle(-40.f, 40.f, 0.f, 4.f);
    EXPECT_FLOAT_EQ(cam->scaleOrtho, BattleCamera::kBossScaleOrtho);
    EXPECT_EQ(cam->supportCacularFieldViewCamera, 42);
    Step();
    cam->SetPauseUpdateCamera(false);
    // The midpoint then moves from 2 to 15, so an unchanged x shows that a boss level does not
    // follow. The distance of 30 is past the full range, so the size does grow.
    const float x = X(cam);
    p1->set_position({0.f, 0.f, 0.f});
    p2->set_position({30.f, 0.f, 0.f});
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(X(cam), x);
    EXPECT_GT(Size(cam), cam->MaxCameraOrthographicSize);  // three times the range

    // The next battle, against an ordinary fighter, zooms in the ordinary range again.
    GameManager::P2FighterID = {plain};
    BattleManager::I()->SetLevelHasBoss(false);
    cam->Init(map);
    EXPECT_FLOAT_EQ(cam->scaleOrtho, 1.f);
    EXPECT_EQ(cam->supportCacularFieldViewCamera, 35);
    // The table pointer is static and would otherwise still be set in the next test.
    ConfigDataManager::configFighter = nullptr;
}

// With the centre at 4 and a half width of 3.65625 x 16/9 = 6.5, the limits are about -1.42 and
// 9.42 after division by 1.2. During an ultimate they are the full view, -2.5 and 10.5.
TEST_F(BattleCameraTest, VisibleLimitsNarrowByTheGreatestRatioOutsideUltimates) {
    BattleCamera* cam = Battle(-40.f, 40.f, 2.f, 6.f);
    Step();
    const float x = X(cam), size = Size(cam), aspect = 1920.f / 1080.f;
    EXPECT_NEAR(cam->GetLeft(), x - size * aspect / 1.2f, 1e-4f);
    EXPECT_NEAR(cam->GetRight(), x + size * aspect / 1.2f, 1e-4f);
    cam->SetCameraInUltimateSkill(true);
    EXPECT_NEAR(cam->GetLeft(), x - size * aspect, 1e-4f);
    EXPECT_NEAR(cam->GetRight(), x + size * aspect, 1e-4f);
}

TEST_F(BattleCameraTest, HitZoomAndTiltSpringBackAfterTheHoldOrTheLanding) {
    BattleCamera* cam = Battle(-40.f, 40.f, 0.f, 4.f);
    Step();
    engine::Transform* t = cam->CameraTransform();
    // Euler angles are read from 0 to 360, so a tilt of -35 comes back as 325 and is turned into a
    // signed angle again.
    auto yaw = [&] {
        float y = cam->transformRotateCamera->localEulerAngles().y;
        return y > 180.f ? y - 360.f : y;
    };

    // An attacker facing right tilts one way, facing left the other.
    EXPECT_EQ(cam->SetDirect({1.f, 1.f, 1.f}), Vector3(0.f, -35.f, 0.f));
    EXPECT_EQ(cam->SetDirect({-1.f, 1.f, 1.f}), Vector3(0.f, 35.f, 0.f));

    cam->RotateAndZoomCamera(3, /*hardHit=*/true);
    StepSeconds(0.2f);
    EXPECT_NEAR(t->position().z, cam->defalutPostion.z + 1.f, 1e-4f);
    StepSeconds(0.35f);
    EXPECT_NEAR(yaw(), 35.f, 0.1f);

    // With the hold: nothing for 0.3 s, then the zoom returns in 0.3 s and the tilt in 0.5 s.
    BattleCamera::actionBackNormal.Invoke(true);
    // The readings fall at 0.25, 0.65 and 0.85 s after the signal: still held, then zoom back with
    // the tilt under way, then both back.
    StepSeconds(0.25f);
    EXPECT_NEAR(t->position().z, 1.f, 1e-4f);
    StepSeconds(0.4f);
    EXPECT_NEAR(t->position().z, 0.f, 1e-4f);
    EXPECT_GT(std::fabs(yaw()), 1.f);
    StepSeconds(0.2f);
    EXPECT_NEAR(yaw(), 0.f, 0.1f);

    // A soft hit only zooms; landing springs back after 0.2 s; a new call restarts the wait.
    cam->RotateAndZoomCamera(1, false);
    StepSeconds(0.2f);
    EXPECT_NEAR(yaw(), 0.f, 0.1f);
    // The second call comes at 0.15 s and restarts the wait of 0.2 s. At 0.30 s the zoom is
    // therefore untouched, where the first call alone would have begun the return at 0.20 s.
    cam->BackToNormal(false);
    StepSeconds(0.15f);
    cam->BackToNormal(false);
    StepSeconds(0.15f);
    EXPECT_NEAR(t->position().z, 1.f, 1e-4f);
    StepSeconds(0.4f);
    EXPECT_NEAR(t->position().z, 0.f, 1e-4f);
}

TEST_F(BattleCameraTest, BackdropFadesWithThePresetOnTheBattleSignalAndHidesAtOnce) {
    GlobalInfo* info = GlobalInfo::I();
    ASSERT_TRUE(info->valueBlackSceen.has_value());
    // A known duration lets the test sample the fade halfway, at 0.15 s, and after its end, at
    // 0.35 s. The halfway bounds are wide so that the easing curve does not matter.
    info->valueBlackSceen->Duration = 0.3f;
    BattleCamera* cam = Battle(-40.f, 40.f, 0.f, 4.f);
    engine::SpriteRenderer* bg = cam->CutScene_BG.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->color.a, 0.f);
    BattleMenu::EventUpdateBlackSceen.Invoke(true, nullptr);
    StepSeconds(0.15f);
    EXPECT_GT(bg->color.a, 0.2f);
    EXPECT_LT(bg->color.a, 0.8f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bg->color.a, 1.f);
    BattleMenu::EventUpdateBlackSceen.Invoke(false, nullptr);
    Step();
    // Comes one frame into the fade-out, and the wait that follows is longer than the fade, so a
    // tween still writing to the backdrop would have had time to show.
    cam->HideCutScene_BG();
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(bg->color.a, 0.f);

    // A hidden camera no longer hears the signal.
    cam->gameObject()->SetActive(false);
    BattleMenu::EventUpdateBlackSceen.Invoke(true, nullptr);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(bg->color.a, 0.f);
}

}  // namespace

namespace {

// The signal's text is the name of the animator state. The animator is off until the first signal
// and off again after the stop.
TEST_F(BattleCameraTest, ShakesPlayTheirStateOnTheSignalUntilStopped) {
    DataAssets::RegisterLoaders();
    FighterAssets::Register();  // the clip-table loader
    BattleCamera* cam = BattleCamera::I();
    engine::Animator* anim = cam->animatorCamera.get();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled());
    for (const char* shake : {"Vibrate_X_01", "Vibrate_Y_01"}) {
        GlobalInfo::actionVibrateCamera.Invoke(shake);
        EXPECT_TRUE(anim->enabled());
        EXPECT_EQ(anim->currentStateName(), shake);
        EXPECT_FLOAT_EQ(anim->time(), 0.f);
        // Moves the clip on, so that a time of 0 after the next signal proves a restart and not a
        // clip that never ran.
        StepSeconds(0.1f);
    }
    // The same shake again starts over.
    GlobalInfo::actionVibrateCamera.Invoke("Vibrate_Y_01");
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
    cam->StopVibrateCamera();
    EXPECT_FALSE(anim->enabled());
}

}  // namespace
