/*
 * Drives a MapInfo stage from its first frame through the draw of a variant and colour material,
 * the fog change, the ultimate backdrop and the cutscene tints. The fixture builds the stage in
 * code and keeps it in a shared pointer that the tests read back after each call. Several results
 * appear only once a frame has run, so the tests step the engine before looking at colliders,
 * walls or tweened colours. Fog, the camera and the battle singletons are global state, which is
 * why the order of setup calls matters within a test.
 */
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/ChangeMaterialFollowMap.h"
#include "combat/FighterAssets.h"
#include "combat/MapFogSetting.h"
#include "combat/MapInfo.h"
#include "data/DataAssets.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "state/GameRemoteConfig.h"

#include <set>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class MapInfoTest : public engine::testing::EngineTest {
protected:
    // The base setup runs first, since the loaders and layers are registered on the engine it
    // prepares. The fixed resolution gives the 1920/1080 aspect that the wall test computes with.
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();  // names the "MAP" and "WALL" layers
        engine::Screen::SetResolution(1920, 1080);
    }

    // A stage of [-12, 14] x [-1, 9] with `variants` variants (the first with a colour) and
    // `materials` colour materials on one stage mesh.
    MapInfo* Stage(int variants, int materials) {
        GameObject* root = GameObject::Create("Map_Test");
        // The root stays inactive until every field is filled, so the component first wakes with
        // complete data when SetActive(true) runs below. MapBound is already right at that point,
        // before a frame has passed.
        root->SetActive(false);
        map = root->AddComponent<MapInfo>();
        map->left = -12.f;
        map->right = 14.f;
        map->ground = -1.f;
        map->sky = 9.f;
        for (int i = 0; i < variants; ++i) {
            GameObject* v = GameObject::Create("Variant" + std::to_string(i), root);
            // Only variant 0 gets the random colour flag. With three variants, a draw can
            // therefore land on one that takes no colour material.
            map->listMap.push_back(DataMap{v, i == 0});
        }
        for (int i = 0; i < materials; ++i) {
            engine::Material* m = engine::Material::Create("M" + std::to_string(i));
            // The red channel rises by 0.1 per material (0, 0.1, 0.2 and so on), so no two
            // materials of a stage share a colour.
            m->SetColor(MapInfo::kColorProperty, Color(0.1f * static_cast<float>(i), 0.f, 0.f, 1.f));
            map->MaterialList.emplace_back(m);
        }
        auto* mesh = GameObject::Create("Floor", root)->AddComponent<engine::MeshRenderer>();
        // Two slots, because the tests check that both slot 0 and slot 1 receive the chosen
        // material.
        mesh->sharedMaterials.resize(2);
        map->MeshList.emplace_back(mesh);
        GameObject* fx = GameObject::Create("Lanterns", root);
        map->mapEffects.emplace_back(fx);
        map->CutsceneEffectUltimate = GameObject::Create("Backdrop", root);
        map->VFX_X2_Damage = GameObject::Create("X2", root);
        root->SetActive(true);
        return map;
    }

    // Compares by material identity, not colour, and gives the index in MaterialList, or -1 when
    // the cached material is not in the list.
    int ChosenMaterial() const {
        for (size_t i = 0; i < map->MaterialList.size(); ++i)
            if (map->MaterialList[i] == map->cacheMaterial) return static_cast<int>(i);
        return -1;
    }

    MapInfo* map = nullptr;
};

TEST_F(MapInfoTest, FirstFrameBuildsTheFloorCeilingAndWallsOnTheirLayers) {
    Stage(1, 2);
    // The centre is the middle of the limits: x is (-12 + 14) / 2 = 1 and y is (-1 + 9) / 2 = 4.
    // The size is 14 + 12 = 26 by 9 + 1 = 10.
    EXPECT_EQ(map->MapBound.center, Vector2(1.f, 4.f));
    EXPECT_EQ(map->MapBound.size(), Vector2(26.f, 10.f));
    // The colliders are not part of activation: they are null here and exist only after the first
    // Step.
    EXPECT_EQ(map->GetBotCollider(), nullptr);
    Step();
    const int mapLayer = engine::LayerMask::NameToLayer("MAP"), wallLayer = engine::LayerMask::NameToLayer("WALL");
    struct Case {
        engine::BoxCollider2D* box;
        const char* name;
        Vector3 local;
        Vector2 size, offset;
        int layer;
    };
    // Floor and ceiling are 10 thick and 1000 wider than the map: 26 + 1000 = 1026. Their centres
    // lie half a thickness beyond the limits, at -1 - 5 = -6 and 9 + 5 = 14. The walls are 500
    // taller than the map, 10 + 500 = 510, and centred on its height at y 4.
    for (const Case& c : {Case{map->GetBotCollider(), "bottom", {0.f, -6.f, 0.f}, {1026.f, 10.f}, {0.f, 0.f}, mapLayer},
                          Case{map->GetTopCollider(), "top", {0.f, 14.f, 0.f}, {1026.f, 10.f}, {0.f, 0.f}, mapLayer},
                          Case{map->GetLeftCollider(), "left", {-9999.f, 4.f, 0.f}, {10.f, 510.f}, {-5.f, 0.f}, wallLayer},
                          Case{map->GetRightCollider(), "right", {9999.f, 4.f, 0.f}, {10.f, 510.f}, {5.f, 0.f}, wallLayer}}) {
        ASSERT_NE(c.box, nullptr) << c.name;
        EXPECT_EQ(c.box->gameObject()->name, c.name);
        EXPECT_EQ(c.box->transform()->parent()->gameObject()->name, "MapCollider");
        EXPECT_EQ(c.box->size, c.size) << c.name;
        // A wall's offset of half its width, 5, pushes the box outwards, so the transform's x is
        // the inner face and can be set straight to the wanted edge.
        EXPECT_EQ(c.box->offset, c.offset) << c.name;
        EXPECT_EQ(c.box->gameObject()->layer, c.layer) << c.name;
        // The walls move with the camera; without one they stay far away.
        EXPECT_EQ(c.box->transform()->localPosition, c.local) << c.name;
    }
    // The floor's top lies on the ground, the ceiling's bottom on the sky.
    EXPECT_FLOAT_EQ(map->GetBotCollider()->bounds().max().y, -1.f);
    EXPECT_FLOAT_EQ(map->GetTopCollider()->bounds().min().y, 9.f);
    EXPECT_FALSE(map->VFX_X2_Damage->activeSelf());
    EXPECT_FALSE(map->CutsceneEffectUltimate->activeSelf());
}

TEST_F(MapInfoTest, WallsSitOnTheCameraEdgesButNeverOutsideTheMap) {
    Stage(1, 2);
    // The camera is fetched before the first Step so that the walls have something to follow,
    // unlike in the test above, where they stay at 9999.
    BattleCamera* cam = BattleCamera::I();
    Step();
    struct Case {
        float camX;
        float wantLeft, wantRight;
    };
    // orthographicSize is half the view height, so multiplying by the aspect gives half the width.
    // The division by 1.2 puts the walls inside the edge of the view: a size of 6 would give 6 *
    // 1.778 / 1.2, about 8.9.
    const float half = cam->mMainCamera->orthographicSize * (1920.f / 1080.f) / 1.2f;
    // The first case has room on both sides. At -10 the left edge would pass the map's -12 and is
    // held there, and at 13 the right edge is held at 14, while the opposite wall keeps following
    // the camera.
    for (const Case& c : {Case{1.f, 1.f - half, 1.f + half}, Case{-10.f, -12.f, -10.f + half},
                          Case{13.f, 13.f - half, 14.f}}) {
        cam->CameraTransform()->set_position({c.camX, 1.5f, 0.f});
        // The walls are moved in the frame update, so a Step has to follow the camera move before
        // their bounds are read.
        Step();
        // Each wall's inner face is on that x.
        EXPECT_NEAR(map->GetLeftCollider()->bounds().max().x, c.wantLeft, 1e-3f) << c.camX;
        EXPECT_NEAR(map->GetRightCollider()->bounds().min().x, c.wantRight, 1e-3f) << c.camX;
    }
}

TEST_F(MapInfoTest, RemoteBackgroundColourPinsTheMaterialOtherwiseItNeverRepeats) {
    BattleManager::I();  // the battle manager prepares the stage
    Stage(1, 4);
    GameRemoteConfig* remote = GameRemoteConfigSingleton::I();
    struct Case {
        int remoteIndex, want;
    };
    // With four materials, index 2 is taken as it is, 9 is clamped to the last index 3, and 0
    // counts as a real choice rather than as "not set".
    for (const Case& c : {Case{2, 2}, Case{9, 3}, Case{0, 0}}) {
        remote->IndexColorBackground(c.remoteIndex);
        // Drawing five times shows that a pinned index also overrides the rule against repeating
        // the previous material.
        for (int battle = 0; battle < 5; ++battle) {
            map->SetRandomMap();
            EXPECT_EQ(ChosenMaterial(), c.want) << c.remoteIndex;
        }
        EXPECT_EQ(map->MeshList[0]->sharedMaterials[1], map->cacheMaterial);
        EXPECT_EQ(BattleManager::I()->materialMap, map->cacheMaterial);
    }
    // A negative index lifts the pin and returns to random draws. The fixed seed keeps the
    // sequence the same on each run.
    remote->IndexColorBackground(-1);
    engine::Random::InitState(7);
    std::set<int> seen;
    // The last pinned case left material 0 in place, so the very first random draw must already
    // avoid it.
    int previous = ChosenMaterial();
    for (int battle = 0; battle < 60; ++battle) {
        map->SetRandomMap();
        const int k = ChosenMaterial();
        EXPECT_NE(k, previous) << battle;
        seen.insert(k);
        previous = k;
    }
    // Excluding only the previous material must not starve another one: all four indices have to
    // turn up within the 60 draws.
    EXPECT_EQ(seen.size(), 4u);

    // A prop shown on the coloured stage takes its material.
    auto* prop = GameObject::Create("Lantern");
    // The prop is inactive while its renderer is assigned, because the component copies the
    // stage's material when it becomes active.
    prop->SetActive(false);
    auto* mesh = prop->AddComponent<engine::MeshRenderer>();
    mesh->sharedMaterials.resize(1);
    prop->AddComponent<ChangeMaterialFollowMap>()->meshRenderer = mesh;
    prop->SetActive(true);
    EXPECT_EQ(mesh->sharedMaterials[0], map->cacheMaterial);
}

TEST_F(MapInfoTest, ExactlyOneVariantShowsAndEmptyListsAreSkipped) {
    Stage(3, 2);
    for (int battle = 0; battle < 12; ++battle) {
        map->SetRandomMap();
        int shown = 0;
        // Counting over the whole list catches a variant left on from the previous battle, which
        // checking currentDataMap alone would miss.
        for (const DataMap& d : map->listMap) shown += d.mapObject->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(map->currentDataMap.mapObject->activeSelf());
    }
    // The reset clears the three-variant stage, and the next Stage call points map at the new one.
    engine::Engine::Reset();
    Stage(1, 0);
    map->listMap.resize(1);
    // With a single variant there is no other to change to, so repeated draws must keep showing
    // it.
    for (int battle = 0; battle < 3; ++battle) map->SetRandomMap();
    EXPECT_TRUE(map->listMap[0].mapObject->activeSelf());
    EXPECT_EQ(map->cacheMaterial, nullptr);  // a coloured variant without materials keeps its own
    map->listMap.clear();
    map->SetRandomMap();  // no variant at all: nothing to show, nothing breaks
}

TEST_F(MapInfoTest, FogTurnsWhiteUntilTheFightOpensAndComesBackWhenTheStageGoes) {
    auto* fog = GameObject::Create("Fog")->AddComponent<MapFogSetting>();
    (void)fog;
    // Creating the MapFogSetting component is enough to switch linear grey fog on; no frame has to
    // run.
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::Linear);
    Stage(1, 2);
    map->SetRandomMap();
    EXPECT_EQ(engine::RenderSettings::fogColor, Color::white());
    map->BackToNormalFogColorMap();
    EXPECT_EQ(engine::RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1.f));
    // Drawn once more so that the fog is white when the stage is destroyed. Otherwise it would
    // already be grey and the last check would prove nothing.
    map->SetRandomMap();
    engine::DestroyImmediate(map->gameObject());
    EXPECT_EQ(engine::RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1.f));
}

TEST_F(MapInfoTest, UltimateDimsTheStageAndPlacesTheBackdropOnTheUsersFacingSide) {
    Stage(1, 2);
    map->SetRandomMap();
    BattleCamera::I()->CameraTransform()->set_position({3.f, 2.f, 0.f});
    GameObject* user = GameObject::Create("User");
    struct Case {
        float facing, wantX;
    };
    // The backdrop stands 5 units from the camera on the side the user faces: 3 + 5 = 8 for facing
    // 1 and 3 - 5 = -2 for facing -1. Its height is the camera's y, and its x scale takes the sign
    // of the facing.
    for (const Case& c : {Case{1.f, 8.f}, Case{-1.f, -2.f}}) {
        user->transform()->localScale = Vector3(c.facing, 1.f, 1.f);
        BattleMenu::EventUpdateBlackSceen.Invoke(true, user->transform());
        EXPECT_FALSE(map->currentDataMap.mapObject->activeSelf());
        EXPECT_FALSE(map->mapEffects[0]->activeSelf());
        EXPECT_TRUE(map->CutsceneEffectUltimate->activeSelf());
        EXPECT_EQ(map->CutsceneEffectUltimate->transform()->localPosition, Vector3(c.wantX, 2.f, 0.f));
        EXPECT_EQ(map->CutsceneEffectUltimate->transform()->localScale, Vector3(c.facing, 1.f, 1.f));
        // Ending the black screen undoes all three switches, so the second case starts from a lit
        // stage.
        BattleMenu::EventUpdateBlackSceen.Invoke(false, user->transform());
        EXPECT_TRUE(map->currentDataMap.mapObject->activeSelf());
        EXPECT_TRUE(map->mapEffects[0]->activeSelf());
        EXPECT_FALSE(map->CutsceneEffectUltimate->activeSelf());
    }
    BattleMenu::EventUpdateX2Damge.Invoke();
    EXPECT_TRUE(map->VFX_X2_Damage->activeSelf());
}

TEST_F(MapInfoTest, CutSceneTintsTweenInAndOutAndANewTintSurvivesAnEarlierRestore) {
    Stage(1, 2);
    engine::RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    engine::Camera* cam = BattleCamera::I()->mMainCamera.get();
    cam->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1.f);
    map->SetRandomMap();
    // The draw turned the fog white, so it is put back to grey first. The tint then starts from,
    // and later returns to, the normal colour.
    map->BackToNormalFogColorMap();
    engine::Material* base = map->cacheMaterial.get();
    ASSERT_NE(base, nullptr);
    const Color baseColor = base->GetColor(MapInfo::kColorProperty);
    const Color tint(0.32f, 0.f, 0.32f, 1.f), fogTint(0.08f, 0.f, 0.1f, 1.f), sky(0.13f, 0.f, 0.17f, 1.f);

    map->ChangeToTempColor(tint, fogTint, sky);
    ASSERT_NE(map->tempMaterial, nullptr);
    EXPECT_EQ(map->MeshList[0]->sharedMaterials[0].get(), map->tempMaterial.get());
    // 0.9 seconds is enough for the tint tween to finish, so the colours can be compared exactly.
    StepSeconds(0.9f);
    EXPECT_EQ(map->tempMaterial->GetColor(MapInfo::kColorProperty), tint);
    EXPECT_EQ(engine::RenderSettings::fogColor, fogTint);
    EXPECT_EQ(cam->backgroundColor, sky);
    EXPECT_EQ(base->GetColor(MapInfo::kColorProperty), baseColor) << "the shared material is never tinted";

    // A second ultimate tints again while the restore is still running: its tint stays.
    map->RestoreToMapColor();
    StepSeconds(0.4f);
    map->ChangeToTempColor(tint, fogTint, sky);
    // The interrupted restore began 0.4 seconds before the new tint, so by now its end has long
    // passed. If it were still alive, it would have removed the temporary material and put the
    // base back.
    StepSeconds(1.f);
    ASSERT_NE(map->tempMaterial, nullptr);
    EXPECT_EQ(map->MeshList[0]->sharedMaterials[0].get(), map->tempMaterial.get());
    EXPECT_EQ(map->tempMaterial->GetColor(MapInfo::kColorProperty), tint);
    EXPECT_EQ(cam->backgroundColor, sky);

    map->RestoreToMapColor();
    StepSeconds(0.9f);
    // A completed restore drops the temporary material and puts the shared one back into the mesh,
    // along with the fog and sky colours.
    EXPECT_EQ(map->tempMaterial, nullptr);
    EXPECT_EQ(map->MeshList[0]->sharedMaterials[0].get(), base);
    EXPECT_EQ(engine::RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(cam->backgroundColor, Color(0.2f, 0.2f, 0.2f, 1.f));

    // A variant without colour takes no tint.
    map->currentDataMap.hasRandomColor = false;
    map->ChangeToTempColor(tint, fogTint, sky);
    EXPECT_EQ(map->tempMaterial, nullptr);
}

}  // namespace
