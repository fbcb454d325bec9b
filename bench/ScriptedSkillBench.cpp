// One frame while a phase skill runs ten waiting actions and a cut-scene ultimate plays its
// timeline (both fighters hidden and parked by the cinematic), with the heap allocations of a
// steady frame counted.
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/CutSceneUltimateSkill.h"
#include "combat/FighterAssets.h"
#include "combat/PhaseSkillControl.h"
#include "combat/PoolManager.h"
#include "combat/ScriptedSkillClasses.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/timeline/PlayableDirector.h"

#include "bench/AllocationCounter.h"
#include "bench/FighterArena.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Builds a two-fighter scene by hand, starts a cut-scene ultimate and a phase skill on the player,
// warms both up and then times bare Engine::Tick calls. The set-up runs in order: loaders and
// fighter assets are registered before the fighter table is loaded, and the fighters are linked to
// each other and to the battle manager before a skill starts. The closing counters report whether
// both skills were still running, since a frame time taken after one had ended would measure
// something else.
BaseCharacter* Fighter(const ConfigFighter& table, const char* rig, int id, float x) {
    return bench::FighterArena::BuildFighter(table, rig, id, x);
}

// The caller's pair comes first, then two fixed ones. For event_wait the caller passes name_event
// as well, so that list carries name_event twice, both times "never".
BaseSkillAction Waiting(ACTION kind, PARAM p, const char* value) {
    BaseSkillAction a;
    a.ActionName = kind;
    a.actionData = {SSData{p, value}, SSData{PARAM::name_callback, "OnMiss"}, SSData{PARAM::name_event, "never"}};
    return a;
}

void BM_PhaseSkillAndCutSceneFrame(benchmark::State& state) {
    // Google Benchmark may call this function several times while it settles on an iteration
    // count, so each call rebuilds everything from a reset engine.
    Engine::Reset();
    Debug::SetLevel(LogLevel::Off);
    Resources::Reset();
    DataAssets::RegisterLoaders();
    FighterAssets::Register();
    ScriptedSkillClasses::InstallHooks();
    // The fixed step equals the 0.02 passed to Engine::Tick, which pairs one fixed step with each
    // frame.
    Time::SetFixedDeltaTime(0.02f);
    const auto* table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    BaseCharacter* player = Fighter(*table, FighterAssets::kPlayerRig, 1, -2.f);
    BaseCharacter* npc = Fighter(*table, FighterAssets::kNpcRig, 2, 2.f);
    player->SetEnemy(npc);
    npc->SetEnemy(player);
    BattleManager* bm = BattleManager::I();
    bm->playerCharacter = player;
    bm->enemyCharacter = npc;
    bm->enemyObject = npc->model.get();

    // A long cinematic: two hips tracks and a cue track.
    TimelineAsset timeline;
    // At 0.02 a tick the end is 50 million ticks away, far past the warm-up.
    timeline.duration = 1e6;
    TimelineTrack p1, p2, cues;
    p1.binding = "P1Model";
    p1.bone = "Hips";
    p1.keys = {{0.0, {0, 1, 0}}, {1e6, {3, 1, 0}}};
    // Copied once bone and keys are filled in, so the two hips tracks differ only in their
    // binding.
    p2 = p1;
    p2.binding = "P2Animator";
    cues.type = TrackType::Audio;
    cues.binding = "Audio";
    cues.clips = {{1.0, 2.0, "boom"}};
    timeline.tracks = {p1, p2, cues};
    GameObject* root = GameObject::Create("CutScene");
    auto* cut = root->AddComponent<CutSceneUltimateSkill>();
    GameObject* stage = GameObject::Create("Director", root);
    cut->playableDirector = stage->AddComponent<PlayableDirector>();
    // The director is given the address of a local, so the Engine::Reset at the end has to run
    // before timeline leaves scope.
    cut->playableDirector->playableAsset = &timeline;
    GameObject* model = GameObject::Create("P1Model", stage);
    GameObject::Create("Hips", model);
    cut->transformP1 = model->transform();
    GameObject* contain = GameObject::Create("ContainP2", stage);
    cut->containP2 = contain->transform();
    cut->tranformDefaultP2 = GameObject::Create("Placeholder", contain)->transform();
    cut->animatorControlP2 = GameObject::Create("P2Animator", stage)->AddComponent<Animator>();
    cut->listDameInfor = {{1e5f, HitDataIndexName::ULTI_MOVE_SMALL}};
    cut->PreCreated(player);
    Engine::Tick(0.02f);
    root->SetActive(true);
    cut->StartSkill(player);

    // Ten actions that wait the whole time: time-outs, event waits and delayed animations.
    auto* phase = GameObject::Create("Phase")->AddComponent<PhaseSkillControl>();
    SkillActionList list;
    // 4 + 3 + 3 make the ten actions. A wait of 100000 at 0.02 a tick lasts 5 million ticks.
    for (int i = 0; i < 4; ++i) list.Actions.push_back(Waiting(ACTION::event_timeout, PARAM::time_out, "100000"));
    for (int i = 0; i < 3; ++i) list.Actions.push_back(Waiting(ACTION::event_wait, PARAM::name_event, "never"));
    for (int i = 0; i < 3; ++i) list.Actions.push_back(Waiting(ACTION::anim_self, PARAM::time_delay, "100000"));
    phase->ActionList = {list};
    phase->StartSkill(player);

    for (int i = 0; i < 300; ++i) Engine::Tick(0.02f);  // past the finish task's first frames: steady
    // Read after the warm-up, so allocations made by set-up and first frames stay out of the
    // difference.
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Engine::Tick(0.02f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1));
    state.counters["cinematic_playing"] = cut->playableDirector->state() == PlayState::Playing ? 1 : 0;
    state.counters["phase_running"] = phase->IsStarted ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_PhaseSkillAndCutSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
