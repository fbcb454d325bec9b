// Rebuilding one or both fighters of a loaded battle, an unload during the rebuild, and a fighter
// lost while either whole-battle load runs.
#include "combat/NpcControl.h"
#include "combat/PoolManager.h"
#include "engine/tween/TweenManager.h"
#include "tests/e2e/BattleBuildFixture.h"
#include "tests/e2e/BattleFixture.h"

namespace battle {
namespace {

// What a battle holds: counted to compare a rebuilt battle with one loaded from scratch.
struct Held {
    int objects = 0;
    size_t pools = 0, poolLinks = 0;
    std::vector<std::string> clips;
    // The ultimates are compared by address, so a rebuild has to end up with the same objects as a
    // fresh load. The pointers may outlive the battle and are not followed here.
    engine::Object* playerUltimate = nullptr;
    engine::Object* enemyUltimate = nullptr;
    // Compares all fields, and the clip names in order: the same clips listed in another order
    // count as a difference.
    bool operator==(const Held&) const = default;
};

// Needs a finished battle, because both fighters and their animInfo are followed without a check.
Held HeldBy(BattleManager* m) {
    Held h;
    h.objects = CountObjects();
    h.pools = PoolManager::I()->mObjectPool.size();
    h.poolLinks = PoolManager::I()->mPooledLinkNum.size();
    h.clips = m->characterOverrideAnimationNames;
    h.playerUltimate = m->PlayerCharacter()->animInfo->ultiMoveData.get();
    h.enemyUltimate = m->EnemyCharacter()->animInfo->ultiMoveData.get();
    return h;
}

class BattleRebuildTest : public BattleTest {
protected:
    // True means that the task ended within 200 frames, not that it succeeded: a load stopped by
    // an error ends too. Callers check the callback count or IsLoaded() for that.
    bool RunTask(uint64_t task) {
        for (int i = 0; i < 200 && engine::RoutineScheduler::IsRunning(task); ++i) Step();
        return !engine::RoutineScheduler::IsRunning(task);
    }
    // A rebuilt fighter has to wait like a newly loaded one: paused, idle and on its own side's
    // spawn point.
    void ExpectFought(BaseCharacter* f, bool p1) {
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isPause());
        EXPECT_EQ(f->stateID(), StateID::IdleStateID);
        ExpectAt(f, (p1 ? map->p1SpawnPoint : map->p2SpawnPoint)->position());
    }
    // Each fighter holds a link to the other, so replacing one means the kept one must be pointed
    // at the newcomer.
    void ExpectWired() {
        ASSERT_TRUE(Player() && Enemy());
        EXPECT_EQ(Player()->opponent(), Enemy());
        EXPECT_EQ(Enemy()->opponent(), Player());
    }
    // The same hand-over loaded from scratch (the player on its saved skin).
    Held Fresh() {
        // This takes down the battle under test, so its HeldBy() snapshot must be taken before the
        // call. The fighter ids handed over stay as they are.
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(1.f);
        Load(false, true);
        return HeldBy(manager);
    }
    // Pools, pool links and override clips belong to the battle and have to go with it, not just
    // the fighters.
    void ExpectEmptyAfterUnload() {
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(1.f);
        EXPECT_EQ(engine::FindObjectOfType<BaseCharacter>(), nullptr);
        EXPECT_TRUE(PoolManager::I()->mObjectPool.empty());
        EXPECT_TRUE(PoolManager::I()->mPooledLinkNum.empty());
        EXPECT_TRUE(manager->characterOverrideAnimation.empty());
    }
};

TEST_F(BattleRebuildTest, ATournamentRebuildReplacesBothFightersAsAFreshLoadWouldAndCallsBackOnce) {
    BootForBattle();
    RegisterTemplate("SkillUlti/Hero_Kael_Ulti");
    HandOver(1, 2);
    Load();
    // These references turn false once their objects are destroyed, which is how the test proves
    // that the old fighters are gone.
    engine::Ref<BaseCharacter> oldPlayer = Player(), oldEnemy = Enemy();
    // Counted while the first battle stands complete, as the level that the rebuilt one must come
    // back to.
    const size_t routines = engine::RoutineScheduler::Count();
    const int tweens = engine::TweenManager::ActiveCount();

    // Only the enemy's id changes, from 2 to 6. The player keeps id 1 and must be replaced by a
    // new object all the same.
    HandOver(1, 6);
    int calls = 0;
    const uint64_t task = manager->StartCoroutine(manager->CRLoadBattleTournament([&] { ++calls; }));
    ASSERT_TRUE(RunTask(task));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(oldPlayer);
    EXPECT_FALSE(oldEnemy);
    EXPECT_EQ(Player()->CharacterId, 1);
    EXPECT_EQ(Enemy()->CharacterId, 6);
    EXPECT_NE(dynamic_cast<NpcControl*>(Enemy()), nullptr);
    ExpectWired();
    ExpectFought(Player(), true);
    ExpectFought(Enemy(), false);
    // The rebuilt fighters keep their ultimates and clips, and the old ones left nothing.
    EXPECT_NE(Player()->animInfo->ultiMoveData.get(), nullptr);
    // Fewer routines than before are accepted, more would mean that an old fighter left one
    // running. Tweens have to match exactly.
    EXPECT_LE(engine::RoutineScheduler::Count(), routines);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), tweens);
    const Held rebuilt = HeldBy(manager);
    EXPECT_EQ(rebuilt, Fresh());
    ExpectEmptyAfterUnload();
}

TEST_F(BattleRebuildTest, ATournamentRebuildUnloadedAtAnyFrameLeavesNothingAndNeverCallsBack) {
    BootForBattle();
    RegisterTemplate("SkillUlti/Hero_Kael_Ulti");
    HandOver(1, 2);
    // The baseline is measured after one battle has come and gone, so what a first battle leaves
    // behind for good is not taken for a leak.
    const Remains remains = OneBattleGone();
    // From a loaded battle: both old fighters go (three frames each), then the build's seven frames.
    for (int frame = 0; frame <= 14; ++frame) {
        SCOPED_TRACE(frame);
        HandOver(1, 2);
        Load();
        HandOver(1, 6);
        int calls = 0;
        const uint64_t task = manager->StartCoroutine(manager->CRLoadBattleTournament([&] { ++calls; }));
        for (int i = 0; i < frame; ++i) Step();
        const bool done = !engine::RoutineScheduler::IsRunning(task);
        EXPECT_EQ(done, frame >= 13);
        // The battle counts as not loaded from the first frame of the rebuild to its end, though
        // an old fighter may still be standing.
        EXPECT_EQ(manager->IsLoaded(), done);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(1.f);
        EXPECT_EQ(calls, done ? 1 : 0);
        // The unload has to stop the rebuild itself, or it would go on adding fighters to an empty
        // battle.
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(task));
        ExpectBattleGone(remains);
    }
}

TEST_F(BattleRebuildTest, AFighterDestroyedWhileEitherLoadRunsStopsItUnderItsNameAndGoesBackToTheHub) {
    BootForBattle();
    RegisterTemplate("SkillUlti/Hero_Kael_Ulti");
    const char* cause = "a fighter was destroyed while the battle loaded";
    const struct {
        bool tournament;
        const char* task;
    } cases[] = {{false, "LoadBattle"}, {true, "CRLoadBattleTournament"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        // The case before ended in the hub. Closing it makes sure that the wait for Hub() below
        // sees one opened by this failure.
        CanvasManager::Pop("Menu/ChooseFighterMenuNew");
        HandOver(1, 2);
        // The tournament path rebuilds a standing battle, while LoadBattle starts without one.
        if (c.tournament) Load();
        engine::Ref<BaseCharacter> old = Enemy();
        Log().Clear();
        HandOver(1, 6);
        int calls = 0;
        const uint64_t task = manager->StartCoroutine(
            c.tournament ? manager->CRLoadBattleTournament([&] { ++calls; }) : manager->LoadBattle(true, true));
        // Steps until an enemy other than the old one exists, which is a moment in the middle of
        // the load. The limit of 30 frames keeps a stuck load from hanging the test.
        for (int i = 0; i < 30 && (!Enemy() || Enemy() == old.get()); ++i) Step();
        ASSERT_NE(Enemy(), nullptr);
        // Destroyed at once, so the load meets the gap when it next runs.
        engine::DestroyImmediate(Enemy()->gameObject());
        ASSERT_TRUE(RunTask(task));
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(manager->IsLoaded());
        EXPECT_EQ(manager->loadError, cause);
        // Exactly one entry, under the name of the routine that was running. The log was cleared
        // for this case, so the earlier one does not count.
        EXPECT_EQ(Log().Count(std::string("BattleManager.") + c.task + ": " + cause), 1u);
        // The fighter that was not destroyed is cleared away too.
        EXPECT_EQ(Player(), nullptr);
        EXPECT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 3.f));
        StepSeconds(0.2f);
        EXPECT_EQ(engine::FindObjectOfType<BaseCharacter>(), nullptr);
    }
}

TEST_F(BattleRebuildTest, ChangingOneFighterRebuildsItInPlaceOnlyWhenItsSkinOrIdChanges) {
    BootForBattle();
    RegisterTemplate("SkillUlti/Hero_Kael_Ulti");
    struct Case {
        bool player, changeSkin;
        int newId;  // 0: the same fighter
        bool rebuilt;
    } cases[] = {
        {true, false, 0, false}, {false, false, 0, false}, {true, false, 6, true},
        {false, false, 6, true}, {false, true, 0, true},   {true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << c.changeSkin << c.newId);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(1.f);
        HandOver(1, 2);
        Load(false, true);
        engine::Ref<BaseCharacter> changed = c.player ? Player() : Enemy();
        engine::Ref<BaseCharacter> kept = c.player ? Enemy() : Player();
        const size_t routines = engine::RoutineScheduler::Count();
        const int tweens = engine::TweenManager::ActiveCount();
        // Writes one id directly instead of handing over a new pair, so the other fighter's choice
        // stays as it was.
        if (c.newId) (c.player ? GameManager::P1FighterID : GameManager::P2FighterID) = {c.newId};
        int calls = 0;
        auto callback = [&] { ++calls; };
        const uint64_t task = manager->StartCoroutine(c.player ? manager->CRChangePlayer(c.changeSkin, callback)
                                                               : manager->CRChangeEnemy(c.changeSkin, callback));
        // Checked before any step: with nothing to change the callback comes at once, inside
        // StartCoroutine, and a caller must be ready for that. A rebuild calls back later.
        EXPECT_EQ(calls, c.rebuilt ? 0 : 1);
        ASSERT_TRUE(RunTask(task));
        EXPECT_EQ(calls, 1);
        // Without a new skin or id the very same object has to survive.
        EXPECT_EQ(static_cast<bool>(changed), !c.rebuilt);
        EXPECT_TRUE(kept);
        ExpectWired();
        if (!c.rebuilt) continue;
        BaseCharacter* now = c.player ? Player() : Enemy();
        // A skin change alone keeps the id, 1 for the player and 2 for the enemy.
        EXPECT_EQ(now->CharacterId, c.newId ? c.newId : (c.player ? 1 : 2));
        ExpectFought(now, c.player);
        EXPECT_EQ(kept.get(), c.player ? Enemy() : Player());
        EXPECT_LE(engine::RoutineScheduler::Count(), routines);
        EXPECT_EQ(engine::TweenManager::ActiveCount(), tweens);
        // Nothing of the old fighter is left, and neither fighter lost its skills or clips.
        const Held rebuilt = HeldBy(manager);
        EXPECT_EQ(rebuilt, Fresh());
    }
    // The last case rebuilds and ends in Fresh(), so a complete battle is standing here to be
    // unloaded.
    ExpectEmptyAfterUnload();

    // An id the table lacks stops the change with its name and goes back to the hub.
    CanvasManager::Pop("Menu/ChooseFighterMenuNew");
    HandOver(1, 2);
    Load();
    Log().Clear();
    GameManager::P2FighterID = {4242};
    // A change that fails must not report back, so the callback itself fails the test.
    StartCoroutineOn(manager->CRChangeEnemy(false, [] { ADD_FAILURE() << "called back"; }));
    EXPECT_TRUE(Log().Contains("BattleManager.CRChangeEnemy: unknown enemy fighter id 4242", engine::LogLevel::Error));
    EXPECT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 3.f));
    StepSeconds(0.2f);
    // The untouched player goes as well: the failed change ends the whole battle.
    EXPECT_EQ(engine::FindObjectOfType<BaseCharacter>(), nullptr);
}

}  // namespace
}  // namespace battle
