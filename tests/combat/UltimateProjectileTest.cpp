// The projectiles of data-driven ultimates: the hit event that ends or steers the ultimate, timed
// multi hits with the final hit, the beam against a blocking opponent, what the hit box meets and
// the event look.
#include "combat/UltimateLaserBulletNew.h"
#include "combat/UltimateSkillBulletNew.h"
#include "combat/UltimateSkillNew.h"
#include "tests/combat/SkillFixture.h"

namespace {

// Starts ultimate projectiles and beams near two fighters, runs a few frames, and then looks at
// the recorded hits, the fighters' states and whether each skill is still started. Parent makes
// the ultimate that a hit event acts on, Value supplies the two hit records, and Bullet joins them
// by calling StartSkill and then SetData. Where no parent is given, the projectile is watched
// alone. SetUp puts the player into the ultimate state first, so that a test can see a hit event
// end it.
class UltimateProjectileTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        Pair();
        Step(0.7f);  // game time past the first multi hit's wait
        EnterUltimate(player);
    }
    // An ultimate with one long step, as the parent of the projectiles.
    UltimateSkillNew* Parent(CombatTypeSkill type = CombatTypeSkill::Combat) {
        AnimInfo a;
        a.nameAnim = "Hero_Kael_Ulti";
        a.combatType = type;
        CombatValue late;
        late.beginTime = 0.f;
        late.endTime = 5.f;
        late.offsetBox = {-20.f, 0.f};  // never finds anything
        late.sizeBox = {1.f, 1.f};
        a.listCombatValue = {late};
        // Together with the hit window that ends at 5, this holds the step open, so when a test
        // finds the parent ended, the projectile has done it.
        a.delayAfterFinishAnimation = 5.f;
        // The setup function runs before StartSkill, which therefore finds the steps and the
        // collider in place.
        auto* u = MakeSkill<UltimateSkillNew>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, UltimateSkillNew& s) {
            s.mListAnimInfo = {a};
            s.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        });
        u->StartSkill(player);
        return u;
    }
    // The value is passed by copy, so setting ParentSkill here leaves the caller's value alone. A
    // null parent leaves that field as it came. The caller's setup runs after the collider is
    // assigned and before StartSkill, so it can replace the collider and its settings count from
    // the start.
    template <typename T = UltimateSkillBulletNew>
    T* Bullet(engine::Vector3 at, ProjectileValue v, UltimateSkillNew* parent,
              const std::function<void(engine::GameObject&, T&)>& setup = {}) {
        T* b = MakeSkill<T>(at, {1.f, 1.f}, [&](engine::GameObject& go, T& x) {
            x.collider2D = go.GetComponent<engine::BoxCollider2D>();
            if (setup) setup(go, x);
        });
        if (parent) v.ParentSkill = parent->gameObject();
        b->StartSkill(player);
        b->SetData(v);
        return b;
    }
    // Ordinary hits use the small record and the last hit the big one, so a test can tell them
    // apart by the record a hit points to.
    static ProjectileValue Value() {
        ProjectileValue v;
        v.size = {1.f, 1.f};
        v.hitIndexName = HitDataIndexName::ULTI_MOVE_SMALL;
        v.hitIndexNameAtLast = HitDataIndexName::ULTI_MOVE_BIG;
        return v;
    }
};

TEST_F(UltimateProjectileTest, LeavingTheRangeEndsTheUltimateOnlyForTheHitEvent) {
    const struct {
        const char* what;
        bool hitEvent;
        StateID after;
    } cases[] = {{"hit event: the ultimate ends", true, StateID::IdleStateID},
                 {"plain: it just disappears", false, StateID::UltimateSkillStateID}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the player idle, so the ultimate state has to be entered again for
        // the second one.
        if (player->stateID() != StateID::UltimateSkillStateID) EnterUltimate(player);
        UltimateSkillNew* parent = Parent();
        ProjectileValue v = Value();
        v.isHitEvent = c.hitEvent;
        v.moveSpeed = 40.f;
        v.bulletType = BulletDirection::Vertical;  // straight up, out of the 30 range
        // It starts above the fighters and flies upwards, so it meets no one. A hit would end it
        // too, and the empty hit list at the end rules that out.
        auto* b = Bullet({-2.f, 3.f, 0.f}, v, parent);
        FramesUntil([&] { return !b->IsStarted; }, 100);
        EXPECT_FALSE(b->IsStarted);
        EXPECT_EQ(player->stateID(), c.after);
        EXPECT_EQ(parent->IsStarted, !c.hitEvent);
        EXPECT_TRUE(hits.empty());
    }
}

// The parent begins with both kinds of work, combat and spawning. The hit takes the combat half
// away and ends the projectile, but the ultimate itself goes on.
TEST_F(UltimateProjectileTest, ALandedHitEventCanSwitchTheParentToSpawningOnly) {
    UltimateSkillNew* parent = Parent(CombatTypeSkill::Combat_SpawnProjectile);
    ProjectileValue v = Value();
    v.isHitEvent = true;
    v.isBulletHitEvent = true;
    auto* b = Bullet({2.f, 1.f, 0.f}, v, parent);
    Frames(1);
    EXPECT_EQ(HitsOn(npc), 1);
    EXPECT_EQ(parent->curCombatType, CombatTypeSkill::SpawnProjectile);
    EXPECT_FALSE(b->IsStarted);
    EXPECT_TRUE(parent->IsStarted);
}

// A hit each 0.1 s over 1 s makes about ten small hits, followed by one with the big record, after
// which the projectile ends. Waits are met on whole frames and so run slightly long, which is why
// 8 to 10 are accepted.
TEST_F(UltimateProjectileTest, TimedMultiHitsEndWithTheFinalHitOfItsOwnRecord) {
    ProjectileValue v = Value();
    auto* b = Bullet<UltimateSkillBulletNew>({2.f, 1.f, 0.f}, v, nullptr, [](engine::GameObject&, UltimateSkillBulletNew& x) {
        x.bulletHitType = BulletHitType::Multip_hit;
        x.timeToHit = 0.1f;
        x.durationToEndHit = 1.f;
    });
    FramesUntil([&] { return !b->IsStarted; }, 120);
    // At least two hits make sure that there is a small one besides the last, and that back()
    // below has something to return.
    ASSERT_GE(hits.size(), 2u);
    const int small = static_cast<int>(hits.size()) - 1;
    EXPECT_GE(small, 8);
    EXPECT_LE(small, 10);
    for (int i = 0; i < small; ++i)
        EXPECT_EQ(hits[static_cast<size_t>(i)].hitData, player->GetHitInfoData(HitDataIndexName::ULTI_MOVE_SMALL));
    EXPECT_EQ(hits.back().hitData, player->GetHitInfoData(HitDataIndexName::ULTI_MOVE_BIG));
}

TEST_F(UltimateProjectileTest, AHitEventBeamMeetingABlockEndsTheUltimateWithoutDamage) {
    UltimateSkillNew* parent = Parent();
    npc->ChangeState(npc->blockState.get());
    npc->SetIsPause(true);  // it keeps blocking
    // If the opponent were not blocking, the beam would do damage and the checks below would fail
    // for the wrong reason.
    ASSERT_EQ(npc->stateID(), StateID::BlockStateID);
    ProjectileValue v = Value();
    v.isHitEvent = true;
    v.size = {1.f, 0.5f};
    v.offsetBox = {0.f, 1.f};
    auto* beam = Bullet<UltimateLaserBulletNew>({-2.f, 0.f, 0.f}, v, parent);
    // The HP is read before the frames run, so it is the value that the blocked beam must leave
    // untouched.
    const int hp = npc->HP();
    Frames(2);
    EXPECT_FALSE(beam->IsStarted);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(npc->HP(), hp);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

TEST_F(UltimateProjectileTest, BothKindsHideASmallSkillInTheirBoxAndGoOnHittingTheFighter) {
    const struct {
        const char* what;
        bool beam;
        engine::Vector3 at;
        engine::Vector2 offset;
        engine::Vector3 smallAt;  // inside the box, short of the fighter
    } cases[] = {{"projectile", false, {2.f, 1.f, 0.f}, {0.f, 0.f}, {2.f, 1.f, 0.f}},
                 {"beam", true, {-2.f, 0.f, 0.f}, {0.f, 1.f}, {0.f, 1.f, 0.f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hits recorded in the first case would otherwise be counted again in the second,
        // where exactly 1 is expected.
        hits.clear();
        ProjectileValue v = Value();
        v.offsetBox = c.offset;
        // Multi hits keep checking, so the small skill is met whichever collider comes first.
        auto multi = [](engine::GameObject&, UltimateSkillBulletNew& x) {
            x.bulletHitType = BulletHitType::Multip_hit;
            x.timeToHit = 0.1f;
            x.durationToEndHit = 5.f;
        };
        // The beam type derives from the projectile type, so one setup function and one pointer
        // type serve both cases.
        UltimateSkillBulletNew* b = c.beam ? Bullet<UltimateLaserBulletNew>(c.at, v, nullptr, multi)
                                           : Bullet<UltimateSkillBulletNew>(c.at, v, nullptr, multi);
        auto* small = MakeSkill<BaseSkill>(c.smallAt, {0.5f, 0.5f}, {}, BaseSkill::kSmallSkillTag);
        // The small skill is started by the opponent, so it is a hostile one to the player's
        // projectile.
        small->StartSkill(npc);
        Frames(1);
        EXPECT_FALSE(small->IsStarted);
        EXPECT_EQ(HitsOn(npc), 1);
        EXPECT_TRUE(b->isCheckHit);
        // With 5 s of multi hits this projectile would still be hitting during the next case.
        b->HideSkill();
    }
}

// The look is chosen anew at each StartSkill from the fighter passed in, so one object can be
// started first for the computer and then for the player. The last check demands that exactly one
// of the two looks is shown.
TEST_F(UltimateProjectileTest, TheComputerNeverShowsTheEventLook) {
    auto* b = MakeSkill<UltimateSkillBulletNew>({0.f, 20.f, 0.f}, {1.f, 1.f}, [](engine::GameObject& go, UltimateSkillBulletNew& x) {
        x.bulletObj = engine::GameObject::Create("Look", &go);
        x.bulletEventObj = engine::GameObject::Create("EventLook", &go);
    });
    b->StartSkill(npc);
    EXPECT_TRUE(b->bulletObj->activeSelf());
    EXPECT_FALSE(b->bulletEventObj->activeSelf());
    b->StartSkill(player);  // the player's default skin is not an event skin
    EXPECT_EQ(b->bulletEventObj->activeSelf(), player->IsEventSkin());
    EXPECT_NE(b->bulletObj->activeSelf(), b->bulletEventObj->activeSelf());
}

// UseData takes a pointer from Share that refers into the step list and also keeps that list
// alive, whereas SetData stores a copy. The first half drops the list while the projectile holds
// on to it, and the second lets the caller's value go out of scope.
TEST_F(UltimateProjectileTest, AProjectileSharesItsStepsValueAndKeepsItAliveWithoutCopying) {
    ProjectileValue authored = Value();
    authored.moveSpeed = 3.f;
    EffectValue flash;
    // The id serves as a mark by which the value is recognised after its list has been dropped.
    flash.id = 42;
    authored.effectValues = {flash};
    AnimInfo step;
    step.listProjectitleValue = {authored};
    AnimInfoList steps = std::vector<AnimInfo>{step};
    // After the list is dropped, the test reads through bulletValue() and no longer through this
    // reference, as the projectile's share is what keeps the object alive.
    const ProjectileValue& shared = steps[0].listProjectitleValue[0];

    // Bullet has already stored another value through SetData, so the speed of 3 below also shows
    // that UseData replaces an earlier value.
    auto* b = Bullet({0.f, 20.f, 0.f}, Value(), nullptr);
    b->UseData(steps.Share(shared));
    EXPECT_EQ(&b->bulletValue(), &shared);  // read where the steps keep it
    EXPECT_FLOAT_EQ(b->moveSpeed, 3.f);
    steps = AnimInfoList{};  // the ultimate and its template are gone; the projectile flies on
    ASSERT_EQ(b->bulletValue().effectValues.size(), 1u);
    EXPECT_EQ(b->bulletValue().effectValues[0].id, 42);

    // A value of the caller's own is copied: the caller may drop it at once.
    auto* c = Bullet({0.f, 20.f, 0.f}, Value(), nullptr);
    {
        // The value ends with this block, and the read after it would reach freed memory if the
        // projectile had kept a pointer.
        ProjectileValue own = authored;
        c->SetData(own);
        EXPECT_NE(&c->bulletValue(), &own);
    }
    EXPECT_EQ(c->bulletValue().effectValues.size(), 1u);
}

}  // namespace
