#pragma once
// Fighters built from the packaged content on a small stage: a floor "bottom" (top at y 0) and
// walls "left" / "right" at x -10 and 10. Frames of 0.02 s, the fixed step, keep timings exact.
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/FighterAssets.h"
#include "combat/FighterPhysicController.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <memory>
#include <string>

class FighterTest : public engine::testing::EngineTest {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        engine::Time::SetFixedDeltaTime(kDt);
        table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        ASSERT_NE(table, nullptr);
        StageBox("bottom", FighterAssets::kLayerMap, {0.f, -0.5f}, {40.f, 1.f});
        StageBox("left", FighterAssets::kLayerWall, {-10.5f, 5.f}, {1.f, 20.f});
        StageBox("right", FighterAssets::kLayerWall, {10.5f, 5.f}, {1.f, 20.f});
        rig = engine::GameObject::Create("GameInputController");
        BattleManager::I()->GameInputController = rig;
    }

    engine::BoxCollider2D* StageBox(const char* name, int layer, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = engine::Vector3(center, 0.f);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        return box;
    }

    // The table's record with its derived stats, as the table load leaves it.
    ConfigFighterRecord Record(int id) const {
        const ConfigFighterRecord* r = table->GetRecord(id);
        EXPECT_NE(r, nullptr) << id;
        ConfigFighterRecord copy = r ? *r : ConfigFighterRecord();
        copy.UpdateStat();
        return copy;
    }

    // A fighter of the table on the given rig at x, standing on the floor; nullptr when it did not
    // build.
    BaseCharacter* Spawn(const char* rigPath, const ConfigFighterRecord& record, float x, int skin = 0) {
        const engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(rigPath);
        if (!tmpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(tmpl);
        go->transform()->localPosition = engine::Vector3(x, 0.f, 0.f);
        auto* fighter = go->GetComponent<BaseCharacter>();
        const std::string asset = record.GetLevelData().empty() ? std::string() : record.GetLevelData().front();
        auto* anim = DataAssets::Load<CharacterInfo>("CharacterInfo/" + asset);
        auto* power = DataAssets::Load<CharacterPower>("CharacterPower/" + asset);
        if (!fighter->InitFighter(record, anim, power, skin)) {
            engine::DestroyImmediate(go);
            return nullptr;
        }
        return fighter;
    }
    BaseCharacter* Spawn(const char* rigPath, int id, float x, int skin = 0) { return Spawn(rigPath, Record(id), x, skin); }

    // The player at `playerX` (-2 by default) and the computer opposite, facing each other,
    // fighting and unpaused.
    void Pair(int playerId = 1, int npcId = 2, float playerX = -2.f) {
        player = Spawn(FighterAssets::kPlayerRig, playerId, playerX);
        npc = Spawn(FighterAssets::kNpcRig, npcId, -playerX);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(npc, nullptr);
        player->SetEnemy(npc);
        npc->SetEnemy(player);
        BattleManager::I()->playerCharacter = player;
        BattleManager::I()->enemyCharacter = npc;
        for (BaseCharacter* f : {player, npc}) {
            f->StartFight();
            f->SetIsPause(false);
        }
        Settle();
    }

    // Frames until both stand on the floor.
    void Settle() {
        for (int i = 0; i < 25; ++i) Step(kDt);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kDt);
    }

    const ConfigFighter* table = nullptr;
    engine::GameObject* rig = nullptr;
    BaseCharacter* player = nullptr;
    BaseCharacter* npc = nullptr;
};
