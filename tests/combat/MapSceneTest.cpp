/*
 * Builds the stage of each record in the map table and checks its limits, spawn points, variants
 * and materials, then loads one through the scene system and finally feeds in faulty layouts. The
 * table comes from the fixture and supplies the names that the builder looks up. The stages are
 * built one after another in the same engine, which is reset before each so that nothing carries
 * over.
 */
#include "combat/BattleManager.h"
#include "combat/ChangeMaterialFollowMap.h"
#include "combat/FighterAssets.h"
#include "combat/MapInfo.h"
#include "combat/MapSceneBuilder.h"
#include "data/ConfigMap.h"
#include "data/DataAssets.h"
#include "data/MapSceneData.h"
#include "engine/core/Json.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "state/GameScene.h"

#include <set>
#include <tuple>

namespace {

class MapSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        maps = DataAssets::Load<ConfigMap>("DataTable/ConfigMap");
        // The tests read maps->records without checking the pointer themselves, so a failed load
        // has to stop here.
        ASSERT_NE(maps, nullptr);
    }
    const ConfigMap* maps = nullptr;
};

TEST_F(MapSceneTest, EveryMapOfTheTableBuildsItsOwnStage) {
    std::set<std::tuple<float, float, float, float>> limits;
    std::set<float> spawns;
    for (const ConfigMapItem& item : maps->records) {
        // Without the reset, the previous map's objects and fog would still be there, and the fog
        // check below could pass on the strength of an earlier stage.
        engine::Engine::Reset();
        BattleManager::I();  // the battle manager prepares the stage
        MapInfo* map = MapSceneBuilder::Build(*engine::SceneManager::GetActiveScene(), item.nameMap);
        ASSERT_NE(map, nullptr) << item.nameMap;
        EXPECT_EQ(map->gameObject()->name, item.nameMap);
        limits.insert({map->left, map->right, map->sky, map->ground});
        // Player 1 stands to the left, so the stored difference is negative, and its size is the
        // starting distance between the fighters.
        spawns.insert(map->p1SpawnPoint->position().x - map->p2SpawnPoint->position().x);
        EXPECT_LT(map->p1SpawnPoint->position().x, map->p2SpawnPoint->position().x) << item.nameMap;
        EXPECT_FLOAT_EQ(map->p1SpawnPoint->position().y, map->ground) << item.nameMap;
        ASSERT_FALSE(map->listMap.empty()) << item.nameMap;
        EXPECT_FALSE(map->mapEffects.empty()) << item.nameMap;
        bool coloured = false;
        for (const DataMap& v : map->listMap) coloured = coloured || v.hasRandomColor;
        if (coloured) {
            // Two is the least that lets a draw avoid the previous material. A coloured variant
            // also needs at least one mesh to put the material on.
            EXPECT_GE(map->MaterialList.size(), 2u) << item.nameMap;
            EXPECT_FALSE(map->MeshList.empty()) << item.nameMap;
        }
        EXPECT_TRUE(engine::RenderSettings::fog) << item.nameMap;

        // The colliders are built and the x2 effect is hidden in the first frame, so both checks
        // wait for it.
        Step();
        EXPECT_NE(map->GetBotCollider(), nullptr) << item.nameMap;
        EXPECT_FALSE(map->VFX_X2_Damage->activeSelf());
        map->SetRandomMap();
        int shown = 0;
        for (const DataMap& v : map->listMap) shown += v.mapObject->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << item.nameMap;
        if (map->currentDataMap.hasRandomColor) {
            ASSERT_NE(map->cacheMaterial, nullptr) << item.nameMap;
            for (const auto& mesh : map->MeshList) EXPECT_EQ(mesh->sharedMaterials[0], map->cacheMaterial);
            for (auto* follow : map->currentDataMap.mapObject->GetComponentsInChildren<ChangeMaterialFollowMap>()) {
                // Followers take the stage's material on activation. Switching them off and on
                // makes them pick up the one just drawn, whatever they held before.
                follow->gameObject()->SetActive(false);
                follow->gameObject()->SetActive(true);
                EXPECT_EQ(follow->meshRenderer->sharedMaterials[0], map->cacheMaterial) << item.nameMap;
            }
        }
    }
    // Designed per map, not one copied.
    EXPECT_EQ(limits.size(), maps->records.size());
    EXPECT_GE(spawns.size(), 3u);
}

TEST_F(MapSceneTest, MapScenesOfTheGameCarryTheStageOnceHooked) {
    // The builder's hook and the table's scene names both have to be registered before LoadScene,
    // or the name would bring up no stage.
    MapSceneBuilder::Register();
    GameScene::RegisterMapScenes(*maps);
    const std::string name = maps->records[1].nameMap;
    // Additive loading keeps the current scene open, so the last check makes sure that the stage
    // landed in the newly loaded scene and not in the old one.
    ASSERT_TRUE(engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive));
    MapInfo* map = MapInfo::Find();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gameObject()->scene()->name(), name);
}

TEST_F(MapSceneTest, AMissingOrBrokenLayoutLeavesABareSceneAndSaysWhichMap) {
    // A missing layout yields no MapInfo, but an object with the map's name still exists, and the
    // error log names the map.
    EXPECT_EQ(MapSceneBuilder::Build(*engine::SceneManager::GetActiveScene(), "Map_Nowhere"), nullptr);
    EXPECT_TRUE(Log().Contains("Map_Nowhere", engine::LogLevel::Error));
    EXPECT_NE(engine::GameObject::Find("Map_Nowhere"), nullptr);

    struct Case {
        const char* what;
        const char* json;
    };
    // Each layout breaks one rule: player 1 at x -9 lies left of the limit -5, the variant list is
    // absent, a coloured variant has a stage mesh but no materials, or sky -1 lies below ground 0.
    for (const Case& c : {Case{"spawn outside", R"({"left":-5,"right":5,"sky":8,"ground":0,"p1SpawnPoint":{"x":-9,"y":0,"z":0},"variants":[{"name":"A"}]})"},
                          Case{"no variant", R"({"left":-5,"right":5,"sky":8,"ground":0})"},
                          Case{"colour without materials", R"({"left":-5,"right":5,"sky":8,"ground":0,"variants":[{"name":"A","hasRandomColor":true,"props":[{"name":"F","stageMesh":true}]}]})"},
                          Case{"sky below ground", R"({"left":-5,"right":5,"sky":-1,"ground":0,"variants":[{"name":"A"}]})"}}) {
        MapSceneData data;
        engine::ReadErrors errs;
        engine::FromJson(engine::Json::parse(c.json), data, &errs);
        // The JSON itself must read without errors, so that the rejection can only come from
        // Validate.
        ASSERT_TRUE(errs.empty()) << c.what;
        std::string why;
        EXPECT_FALSE(data.Validate(&why)) << c.what;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
