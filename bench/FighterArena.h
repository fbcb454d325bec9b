#pragma once
// The stage of the fighter and skill frame benchmarks: the fighter assets and skill templates
// registered, a floor and two walls, fighters built from the table as a battle builds them, and
// skills instantiated from one-off templates.
#include "bench/AllocationCounter.h"
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/Controller.h"
#include "combat/FighterAssets.h"
#include "combat/PoolManager.h"
#include "combat/SkillTemplateLoader.h"
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

class FighterArena {
public:
    const ConfigFighter* table = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> templates;

    FighterArena() {
        using namespace engine;
        Engine::Reset();
        Debug::SetLevel(LogLevel::Off);
        Resources::Reset();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        SkillTemplateLoader::Register();
        Time::SetFixedDeltaTime(0.02f);
        table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        Box("bottom", FighterAssets::kLayerMap, {0.f, -0.5f}, {40.f, 1.f});
        Box("left", FighterAssets::kLayerWall, {-10.5f, 5.f}, {1.f, 20.f});
        Box("right", FighterAssets::kLayerWall, {10.5f, 5.f}, {1.f, 20.f});
        BattleManager::I()->GameInputController = GameObject::Create("GameInputController");
    }

    BaseCharacter* Fighter(const char* rig, int id, float x) { return BuildFighter(*table, rig, id, x); }

    // A fighter of the table on the rig at x with its pools filled, as a battle builds it.
    static BaseCharacter* BuildFighter(const ConfigFighter& table, const char* rig, int id, float x) {
        using namespace engine;
        GameObject* go = Instantiate(Resources::Load<GameObject>(rig));
        go->transform()->localPosition = Vector3(x, 0.f, 0.f);
        auto* f = go->GetComponent<BaseCharacter>();
        ConfigFighterRecord r = *table.GetRecord(id);
        r.UpdateStat();
        const std::string asset = r.GetLevelData().front();
        f->InitFighter(r, DataAssets::Load<CharacterInfo>("CharacterInfo/" + asset),
                       DataAssets::Load<CharacterPower>("CharacterPower/" + asset), 0);
        PoolManager::I()->CacheCharacterData(f);
        return f;
    }

    // Opponents of each other, fighting and unpaused.
    static void Fight(BaseCharacter* player, BaseCharacter* npc) {
        player->SetEnemy(npc);
        npc->SetEnemy(player);
        BattleManager::I()->playerCharacter = player;
        BattleManager::I()->enemyCharacter = npc;
        for (BaseCharacter* f : {player, npc}) {
            f->StartFight();
            f->SetIsPause(false);
        }
    }

    // A copy of a one-off template holding a box collider and the skill, placed at `at`.
    template <typename T>
    T* Skill(engine::Vector3 at, engine::Vector2 size) {
        templates.push_back(engine::GameObject::CreateDetached("shot"));
        engine::GameObject* tmpl = templates.back().get();
        tmpl->AddComponent<engine::BoxCollider2D>()->size = size;
        T* t = tmpl->AddComponent<T>();
        T* copy = engine::Instantiate(t);
        copy->transform()->set_position(at);
        return copy;
    }

private:
    static void Box(const char* name, int layer, engine::Vector2 c, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->localPosition = engine::Vector3(c, 0.f);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
    }
};

// Two fighters trading combos at arm's length: both press attack every other frame, so their
// chains run, their windows land on each other (hit reactions, knock-back, damage, energy) and the
// steps buffer and chain. Knock-back that parts them puts them back within reach; both are
// refilled before they could die.
class ComboTrade {
public:
    ComboTrade(BaseCharacter* player, BaseCharacter* npc) : player_(player), npc_(npc) {
        player_->inputCtr = std::make_unique<Controller>();  // both driven here
    }
    void Drive() {
        const bool press = (frame_++ % 2) == 0;
        for (BaseCharacter* f : {player_, npc_}) {
            f->inputCtr->attack = press;
            if (f->HP() < f->maxHP() / 2) f->SetHP(f->maxHP());
        }
        const float px = player_->transform()->position().x;
        const float nx = npc_->transform()->position().x;
        if (nx - px > 1.8f || nx - px < 0.5f) {
            player_->transform()->set_position({-0.8f, player_->transform()->position().y, 0.f});
            npc_->transform()->set_position({0.8f, npc_->transform()->position().y, 0.f});
        }
    }
    int Hits() const { return player_->TotalHits + npc_->TotalHits; }

    // Runs the benchmark's frames of 0.02 s, each driven first, and reports the heap allocations
    // per frame, the share of frames that make any and the hits landed per frame.
    void Measure(benchmark::State& state) {
        const int hitsBefore = Hits();
        const long long before = Allocations();
        long long frames = 0;
        long long allocatingFrames = 0;
        for (auto _ : state) {
            Drive();
            const long long at = Allocations();
            engine::Engine::Tick(0.02f);
            if (Allocations() != at) ++allocatingFrames;
            ++frames;
        }
        const double n = static_cast<double>(frames ? frames : 1);
        state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(Allocations() - before) / n);
        state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / n);
        state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(Hits() - hitsBefore) / n);
    }

private:
    BaseCharacter* player_;
    BaseCharacter* npc_;
    long long frame_ = 0;
};

}  // namespace bench
