// Building and tearing down a battle: the load's frames and what it leaves, the stage bounds, the
// clip list and the boss ultimate, hand-over values the tables lack, unloading at every frame,
// the hand-back after a cut-scene ultimate and the forced loss.
#include "combat/AIControl.h"
#include "combat/NpcControl.h"
#include "data/ConfigAI.h"
#include "combat/PlayerControl.h"
#include "combat/PoolManager.h"
#include "engine/tween/TweenManager.h"
#include "tests/e2e/BattleBuildFixture.h"
#include "tests/e2e/BattleFixture.h"

namespace battle {
namespace {

using engine::Bounds2D;
using engine::Vector2;
using engine::Vector3;

// The stage spans the limits exactly, r - l by s - g. The camera area is wider by twice the camera
// size times the aspect ratio, but taller by the camera size only once. In the second case l = -6,
// r = 14, g = -2, s = 10 and a camera size of 4 on a square screen give 20 + 2 * 4 = 28 by 12 + 4
// = 16, centred on (4, 4).
TEST(BattleBounds, CameraAndStageBoundsFollowTheLimitsTheCameraSizeAndTheScreen) {
    struct Case {
        float l, r, s, g, o, w, h;
        Vector2 centre, cameraSize, mapSize;
    } cases[] = {
        {-10.f, 10.f, 8.f, 0.f, 5.f, 1920.f, 1080.f, {0.f, 4.f}, {20.f + 10.f * 1920.f / 1080.f, 13.f}, {20.f, 8.f}},
        {-6.f, 14.f, 10.f, -2.f, 4.f, 1000.f, 1000.f, {4.f, 4.f}, {28.f, 16.f}, {20.f, 12.f}},
        {0.f, 12.f, 6.f, 0.f, 0.f, 800.f, 600.f, {6.f, 3.f}, {12.f, 6.f}, {12.f, 6.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        engine::GameObject* go = engine::GameObject::Create("Stage");
        go->SetActive(false);
        auto* m = go->AddComponent<MapInfo>();
        m->left = c.l, m->right = c.r, m->sky = c.s, m->ground = c.g;
        Bounds2D cam, stage;
        BattleManager::ComputeBounds(*m, c.o, c.w, c.h, cam, stage);
        EXPECT_NEAR(cam.center.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(cam.center.y, c.centre.y, 1e-4f);
        EXPECT_NEAR(cam.size().x, c.cameraSize.x, 1e-4f);
        EXPECT_NEAR(cam.size().y, c.cameraSize.y, 1e-4f);
        EXPECT_NEAR(stage.size().x, c.mapSize.x, 1e-4f);
        EXPECT_NEAR(stage.size().y, c.mapSize.y, 1e-4f);
        engine::DestroyImmediate(go);
    }
    auto* manager = BattleManager::I();
    // The second pair is the half size, so the area runs from -5 to 5 and from -2 to 2. The points
    // below show that the edge itself counts as inside and that z plays no part.
    manager->CameraMapBound = {{0.f, 0.f}, {5.f, 2.f}};
    const std::pair<Vector3, bool> points[] = {
        {{5.f, 2.f, 9.f}, true}, {{-5.f, -2.f, 0.f}, true}, {{5.001f, 0.f, 0.f}, false}, {{0.f, -2.01f, 0.f}, false}};
    for (const auto& [p, inside] : points) EXPECT_EQ(manager->IsObjectInMap(p), inside) << p.x << "," << p.y;
}

TEST_F(BattleTest, LoadTakesThirteenFramesWithTheStageAndTwelveWithoutAndPlacesBothFighters) {
    BootForBattle();
    HandOver(1, 2);
    // The count includes the frame in which the load starts, so 13 means twelve steps after it.
    // Leaving out the stage step saves exactly one frame.
    EXPECT_EQ(Load(true, true), 13);
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Enemy(), nullptr);
    EXPECT_NE(dynamic_cast<PlayerControl*>(Player()), nullptr);
    EXPECT_NE(dynamic_cast<NpcControl*>(Enemy()), nullptr);
    // A finished load does not start the fight: both fighters stand idle and paused until
    // something later releases them.
    for (BaseCharacter* f : {Player(), Enemy()}) {
        EXPECT_TRUE(f->isPause());
        EXPECT_EQ(f->stateID(), StateID::IdleStateID);
    }
    ExpectAt(Player(), map->p1SpawnPoint->position());
    ExpectAt(Enemy(), map->p2SpawnPoint->position());
    EXPECT_FLOAT_EQ(manager->positionYGround, map->p1SpawnPoint->position().y);
    EXPECT_FLOAT_EQ(manager->positionXPlayerSpawn, map->p1SpawnPoint->position().x);
    EXPECT_FLOAT_EQ(manager->positionXEnemySpawn, map->p2SpawnPoint->position().x);
    EXPECT_TRUE(BattleManager::IsInited());
    EXPECT_TRUE(manager->isInBattle);
    EXPECT_EQ(Player()->opponent(), Enemy());
    EXPECT_EQ(Enemy()->opponent(), Player());
    EXPECT_FLOAT_EQ(BattleCamera::I()->scaleOrtho, 1.f);

    // Without the stage step the stage, its flag and the bounds stay as they are.
    StartCoroutineOn(manager->UnloadBattle());
    StepSeconds(0.2f);
    EXPECT_FALSE(manager->isInBattle);
    // An arbitrary value that no stage here would give; finding it unchanged after the load proves
    // that the bounds were not computed again.
    manager->MapBound = {{1.f, 1.f}, {1.f, 1.f}};
    HandOver(1, 26, 0, 0, true);
    EXPECT_EQ(Load(true, false), 12);
    ASSERT_NE(Enemy(), nullptr);
    // A boss is built under a name without "NPC", though it stands in the same enemy slot.
    EXPECT_EQ(Enemy()->gameObject()->name.find("NPC"), std::string::npos) << Enemy()->gameObject()->name;
    EXPECT_FALSE(manager->isInBattle);
    EXPECT_EQ(manager->MapBound.center, Vector2(1.f, 1.f));
    // The boss zoom is the enemy's, set by every load.
    EXPECT_FLOAT_EQ(BattleCamera::I()->scaleOrtho, 3.f);
}

TEST_F(BattleTest, TheTutorialBattlePlacesTheFightersAtMinusOneAndOne) {
    BootForBattle(0, false);
    GlobalInfo::IsInTutorialBattle = true;
    // The spawn point is moved to an x that differs from the tutorial's and to a height of its
    // own. The results then show that the tutorial replaces x by -1 but still takes the ground
    // height, 0.5, from the spawn point.
    map->p1SpawnPoint->set_position({-7.f, 0.5f, 0.f});
    HandOver(1, 6);
    Load();
    ASSERT_NE(Player(), nullptr);
    EXPECT_NEAR(Player()->transform()->position().x, -1.f, 1e-3f);
    EXPECT_NEAR(Enemy()->transform()->position().x, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(manager->positionXPlayerSpawn, -1.f);
    EXPECT_FLOAT_EQ(manager->positionYGround, 0.5f);
}

TEST_F(BattleTest, ClipsAreLoadedOnceInOrderAndTheFirstMatchingBossEntryGivesTheUltimate) {
    BootForBattle();
    CharacterInfo* player = Info(1);
    CharacterInfo* boss = Info(26);
    ASSERT_TRUE(player && boss);
    auto& chain = player->comboAtkAnims.at(0).animationHitDatas;
    ASSERT_GE(chain.size(), 3u);
    // The names repeat within the chain, between chain and cache, and between player and boss. In
    // load order they read A, B, A, C, B for the player and D, A, E for the boss; keeping the
    // first of each leaves A, B, C, D, E.
    chain[0].animeName = "A", chain[1].animeName = "B", chain[2].animeName = "A";
    player->cacheAnims = {"C", "B"};
    boss->comboAtkAnims.at(0).animationHitDatas.resize(1);
    boss->comboAtkAnims.at(0).animationHitDatas[0].animeName = "D";
    boss->cacheAnims = {"A", "E"};
    // Entries are tried in list order. 99 is another boss, and the first -1 entry matches any boss
    // but names nothing, so U_any is taken. The exact match for 26 comes too late: order decides,
    // not how specific an entry is.
    player->ultimateMoveWithBossDatas = {{99, "U_other"}, {-1, ""}, {-1, "U_any"}, {26, "U_named"}};
    for (const char* p : {"SkillUlti/U_other", "SkillUlti/U_any", "SkillUlti/U_named", "SkillUlti/Hero_Kael_Ulti"})
        RegisterTemplate(p);

    HandOver(1, 26, 0, 0, true);
    Load();
    EXPECT_EQ(manager->characterOverrideAnimationNames, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(manager->characterOverrideAnimation.size(), 5u);
    EXPECT_EQ(player->ultiMoveData.get(), engine::Resources::Load<engine::GameObject>("SkillUlti/U_any"));

    // Against an ordinary fighter the fighter's own ultimate.
    StartCoroutineOn(manager->UnloadBattle());
    StepSeconds(0.2f);
    HandOver(1, 2);
    Load();
    // `player` still points to the same shared asset, so this also proves that the second load
    // replaced the ultimate the boss battle had stored in it.
    EXPECT_EQ(player->ultiMoveData.get(), engine::Resources::Load<engine::GameObject>("SkillUlti/Hero_Kael_Ulti"));
}

TEST_F(BattleTest, HandOverValuesTheTablesLackStopTheLoadWithTheirNameAndGoBackToTheHub) {
    BootForBattle();
    struct Case {
        int p1, p2, skin2, ai;
        const char* cause;
    } cases[] = {
        {999, 2, 0, 0, "unknown player fighter id 999"},
        {1, 4242, 0, 0, "unknown enemy fighter id 4242"},
        {1, 2, 77, 0, "unknown enemy skin 77 of fighter 2"},
        {1, -1, 0, 0, "unknown enemy fighter id -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        CanvasManager::Pop("Menu/ChooseFighterMenuNew");
        // Earlier cases log errors of their own, so the log is emptied for the cause found below
        // to belong to this one.
        Log().Clear();
        HandOver(c.p1, c.p2, c.skin2, c.ai);
        Load();
        EXPECT_FALSE(manager->IsLoaded());
        EXPECT_NE(manager->loadError.find(c.cause), std::string::npos) << manager->loadError;
        EXPECT_TRUE(Log().Contains(c.cause, engine::LogLevel::Error));
        // The way back to the hub takes some frames, so it is awaited with a limit rather than
        // expected right after the load.
        EXPECT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 3.f));
        StepSeconds(0.2f);
        EXPECT_EQ(engine::FindObjectOfType<BaseCharacter>(), nullptr);
        EXPECT_EQ(Player(), nullptr);
    }
    // The manager still builds a battle afterwards.
    HandOver(1, 2);
    Load();
    EXPECT_TRUE(manager->IsLoaded());
}

TEST_F(BattleTest, AnAiProfileTheTableLacksFallsBackToProfileZeroWithALogLine) {
    BootForBattle();
    HandOver(1, 2, 0, 555);
    Load();
    // Unlike an unknown fighter or skin, an unknown AI profile does not stop the load.
    ASSERT_TRUE(manager->IsLoaded()) << manager->loadError;
    auto* npc = dynamic_cast<NpcControl*>(Enemy());
    ASSERT_NE(npc, nullptr);
    ASSERT_NE(npc->aiControl.get(), nullptr);
    const ConfigAIRecord* zero = ConfigDataManager::configAI->GetRecord(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(npc->aiControl->aiParam.id, 0);
    // Comparing a value from the record as well as the id shows that the profile's contents were
    // taken over, not just its number.
    EXPECT_EQ(npc->aiControl->aiParam.melee_rate, zero->melee_rate);
    EXPECT_TRUE(Log().Contains("no profile 555; profile 0 instead", engine::LogLevel::Warning));
}

TEST_F(BattleTest, AnUnloadAtAnyFrameOfTheLoadLeavesNoObjectPoolTweenOrRoutine) {
    BootForBattle();
    HandOver(1, 26, 0, 0, true);
    // The baseline is taken after one whole battle, because the first load creates objects that
    // stay for good. Counted from a fresh boot, they would look like leaks in the loop below.
    const Remains remains = OneBattleGone();
    // Each pass cuts the load short one step later. A load takes 13 frames including its first, so
    // it is finished after 12 steps: passes 0 to 11 interrupt it, with 0 unloading in the very
    // frame it started, and 12 to 14 unload a complete battle.
    for (int frame = 0; frame <= 14; ++frame) {
        SCOPED_TRACE(frame);
        const uint64_t load = manager->StartCoroutine(manager->LoadBattle(true, true));
        for (int i = 0; i < frame; ++i) Step();
        const bool done = !engine::RoutineScheduler::IsRunning(load);
        EXPECT_EQ(done, frame >= 12);
        StartCoroutineOn(manager->UnloadBattle());
        // The stage's colour restore takes 0.8 s.
        StepSeconds(1.f);
        // Unloading must also end the load's own routine, or it would go on building fighters into
        // a battle that has been torn down.
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(load));
        ExpectBattleGone(remains);
        EXPECT_FALSE(BattleManager::IsInited());
    }
}

TEST_F(BattleTest, UnloadClearsTheBattleAndALoadRightAfterItKeepsItsSkillsAndClips) {
    BootForBattle();
    RegisterTemplate("SkillUlti/Hero_Kael_Ulti");
    HandOver(1, 2);
    Load();
    CharacterInfo* info = Info(1);
    ASSERT_NE(info->ultiMoveData.get(), nullptr);
    // These references turn false once their object is destroyed, which lets the test watch the
    // deletion; plain pointers could not be examined afterwards.
    engine::Ref<BaseCharacter> player = Player(), enemy = Enemy();
    engine::Ref<engine::GameObject> model = manager->playerObject;
    ASSERT_TRUE(model);
    manager->GameInputController->SetActive(true);

    // The checks up to the first step run in the same frame. The battle flag, the fighters' states
    // and the input object must change as soon as the unload starts, not when the objects go.
    StartCoroutineOn(manager->UnloadBattle());
    EXPECT_FALSE(manager->isInBattle);
    EXPECT_EQ(player->stateID(), StateID::NullStateID);
    EXPECT_EQ(enemy->stateID(), StateID::NullStateID);
    EXPECT_FALSE(manager->GameInputController->activeSelf());
    EXPECT_FALSE(BattleManager::IsInited());
    // Deletion is spread over frames: the model is gone after one step, the fighters and the
    // loaded skills and clips after five more.
    Step();
    EXPECT_FALSE(model);
    Steps(5);
    EXPECT_FALSE(player);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(info->ultiMoveData.get(), nullptr);
    EXPECT_TRUE(manager->characterOverrideAnimation.empty());

    // A load started while the deletion still runs waits for it.
    HandOver(1, 2);
    Load();
    // No step separates this unload from the load that follows. If the two overlapped, the rest of
    // the unload would clear the ultimate and the clips that the new load had just stored in the
    // shared assets.
    StartCoroutineOn(manager->UnloadBattle());
    HandOver(1, 2);
    Load();
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_NE(info->ultiMoveData.get(), nullptr);
    EXPECT_FALSE(manager->characterOverrideAnimation.empty());
}

TEST_F(BattleTest, AfterACutSceneUltimateTheVictimWakesOrTheBattleEnds) {
    BootForBattle();
    HandOver(1, 2);
    Load();
    int ends = 0;
    const uint64_t id = BattleMenu::EventUpdateEndBattle.Add([&] { ++ends; });
    struct Case {
        bool playerRan, victimDead, tutorial;
    } cases[] = {{true, false, false}, {false, false, false}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerRan << c.victimDead << c.tutorial);
        ends = 0;
        BaseCharacter* user = c.playerRan ? Player() : Enemy();
        BaseCharacter* victim = c.playerRan ? Enemy() : Player();
        // The fighters are reused by all the cases, so the victim is revived before its state for
        // this one is set. Both are then paused, so that a fighter found unpaused later must have
        // been released by the hand-back.
        victim->OnReborn();
        victim->SetIsDead(c.victimDead);
        for (BaseCharacter* f : {user, victim}) f->SetIsPause(true);
        GlobalInfo::IsInTutorialBattle = c.tutorial;
        manager->ActionAfterCutSceneUltimate(c.playerRan);
        EXPECT_EQ(user->stateID(), StateID::IdleStateID);
        if (c.victimDead) {
            // With a dead victim the end is raised after a delay: not yet at 0.15 s, but exactly
            // once by 0.25 s.
            StepSeconds(0.15f);
            EXPECT_EQ(ends, 0);
            StepSeconds(0.1f);
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(user->isPause());
            EXPECT_FALSE(victim->isPause());
            continue;
        }
        // A living victim is in its wake animation at 0.55 s and back to idle by 1.05 s. Only then
        // is the pause checked: an ordinary battle resumes for both, while the tutorial keeps both
        // paused.
        StepSeconds(0.55f);
        EXPECT_EQ(victim->currentAnimName, victim->animInfo->wakeAnim);
        StepSeconds(0.5f);
        EXPECT_EQ(victim->stateID(), StateID::IdleStateID);
        EXPECT_EQ(user->isPause(), c.tutorial);
        EXPECT_EQ(victim->isPause(), c.tutorial);
        EXPECT_EQ(ends, 0);
    }
    GlobalInfo::IsInTutorialBattle = false;
    // The listener captures the local counter by reference and the event is static, so it must be
    // removed before the test returns.
    BattleMenu::EventUpdateEndBattle.Remove(id);
}

TEST_F(BattleTest, AForcedLossKillsThePlayerWithItsHpAndEndsTheBattleOnlyForAListener) {
    BootForBattle();
    HandOver(1, 2);
    Load();
    const int hp = Player()->HP();
    manager->SetPlayerLose();  // nobody listens: nothing raised, no failure
    EXPECT_TRUE(Player()->isDead());
    // The forced loss sets the death flag without touching HP, so code that looks only at HP would
    // still take the player for alive.
    EXPECT_EQ(Player()->HP(), hp);
    int ends = 0;
    const uint64_t id = BattleMenu::EventUpdateEndBattle.Add([&] { ++ends; });
    // The player is already dead from the first call, yet the end is raised: the call does not
    // depend on the player being alive.
    manager->SetPlayerLose();
    EXPECT_EQ(ends, 1);
    BattleMenu::EventUpdateEndBattle.Remove(id);
}

}  // namespace
}  // namespace battle
