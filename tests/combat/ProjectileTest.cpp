// The projectiles of normal moves: multi hits and misses, small projectiles meeting, the returning
// projectile, the hit-miss projectile's miss point, the beams, the bomb and the multi-hit area.
#include "combat/GroundBombSkill.h"
#include "combat/LaserBullet.h"
#include "combat/MultihitSkill.h"
#include "combat/NormalBulletWithEndForce.h"
#include "combat/NormalBulletWithHitMissAction.h"
#include "combat/ParticleEffect.h"
#include "combat/UltimateLaserBulletNew.h"
#include "combat/BezierMove.h"
#include "engine/physics/Physics3D.h"
#include "tests/combat/SkillFixture.h"

#include <cmath>

namespace {

// Counts its misses.
class MissCounter : public NormalBullet {
    ENGINE_COMPONENT(MissCounter)
    void OnMiss() override { ++misses; }
    // The override above only counts and does not call NormalBullet's own OnMiss, so a test can
    // tell exactly how often a miss was reported.
    int misses = 0;
};

class ProjectileTest : public SkillTest {
protected:
    // A still projectile on the opponent's body.
    template <typename T = NormalBullet>
    T* OnOpponent(const std::function<void(engine::GameObject&, T&)>& setup) {
        // Raised by 1 from the body collider's position so that the half-unit box overlaps the
        // opponent from the first frame.
        const engine::Vector3 at = npc->bodyCollider->transform()->position() + engine::Vector3(0.f, 1.f, 0.f);
        return MakeSkill<T>(at, {0.5f, 0.5f}, [&](engine::GameObject& go, T& b) {
            // Set before the caller's setup runs, so a test can still give the projectile a speed
            // of its own.
            b.moveSpeed = 0.f;
            if (setup) setup(go, b);
        });
    }
};

TEST_F(ProjectileTest, AMultiHitProjectileLandsAtMostItsHitsApartAndMissesWhenShort) {
    const struct {
        const char* what;
        float duration;
        int hits;
        int misses;
    } cases[] = {
        {"stays the whole time: 3 hits, the 4th contact ends it", 2.f, 3, 0},
        {"leaves after two hits: a miss", 0.3f, 2, 1},
    };
    // With hits at least 0.2 s apart, 2 s leaves room for all three, and using up the hits is not
    // a miss. In 0.3 s only the contacts at about 0 and 0.2 s fit, because a third would come at
    // 0.4 s, so the flight ends short and counts one miss.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        hits.clear();
        Step(0.7f);  // game time well past 0
        auto* b = OnOpponent<MissCounter>([&](engine::GameObject&, MissCounter& m) {
            m.bulletHitType = BulletHitType::Multip_hit;
            m.maxHitNum = 3;
            m.delayTimeHits = 0.2f;
            m.durationCheckHit = c.duration;
        });
        // Held apart from the component so that the loop can ask whether the projectile's object
        // is gone.
        engine::Ref<engine::GameObject> go = b->gameObject();
        b->StartSkill(player);
        std::vector<float> times;
        // The 150 frames are only an upper bound: at 0.02 s each they last 3 s, longer than the
        // longest check duration of 2 s.
        for (int i = 0; i < 150 && !Gone(go); ++i) {
            const size_t before = hits.size();
            Step(kDt);
            // A hit is noticed by the growth of the shared list during the step, so its time is
            // exact to one frame.
            if (hits.size() > before) times.push_back(engine::Time::time());
            // The reaction ends at once, so every contact can count.
            npc->ChangeState(npc->idleState.get());
        }
        EXPECT_TRUE(Gone(go));
        EXPECT_EQ(HitsOn(npc), c.hits);
        for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.2f - 1e-4f);
        EXPECT_EQ(b->misses, c.misses);
        // Pair makes two new fighters for each case. The old ones are destroyed at once so that
        // the next projectile cannot meet them.
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ProjectileTest, AHitMissProjectileMissesPastTheOpponentOncePerFlight) {
    const struct {
        const char* what;
        bool right;
        float pastAt;
    } cases[] = {{"flying right: 1.5 past", true, 1.5f}, {"flying left: missDistance past", false, 0.7f}};
    // Only the left flight uses missDistance: there the miss comes 0.7 past the opponent, while to
    // the right it comes at 1.5 although the field holds 0.7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        const float ox = npc->transform()->position().x;
        // Starts 1 unit before the opponent and at height 6, so it passes overhead. Hits are
        // switched off too, which leaves passing the opponent as the only trigger.
        auto* b = MakeSkill<NormalBulletWithHitMissAction>({ox + (c.right ? -1.f : 1.f), 6.f, 0.f}, {0.2f, 0.2f},
                                                           [](engine::GameObject&, NormalBulletWithHitMissAction& m) {
                                                               m.bulletHitType = BulletHitType::None;
                                                               m.missDistance = 0.7f;
                                                               m.moveSpeed = 5.f;
                                                           });
        b->StartSkill(player);
        // Assigned after StartSkill so that the case's direction is the one flown, whatever the
        // start has set.
        b->moveDirection = {c.right ? 1.f : -1.f, 0.f};
        FramesUntil([&] { return b->missActionsStarted > 0; }, 100);
        const float past = b->transform()->position().x - ox;
        // The position is checked once per frame, and a frame covers 5 * 0.02 = 0.1. The miss may
        // therefore start up to 0.1 late, for example between 1.5 and 1.6, but not before the
        // point is reached.
        EXPECT_NEAR(std::fabs(past), c.pastAt, 5.f * kDt + 1e-3f);
        EXPECT_GT(std::fabs(past), c.pastAt);
        Frames(10);
        // The projectile is still beyond the miss point for these ten frames, so a trigger without
        // memory would have started the action again.
        EXPECT_EQ(b->missActionsStarted, 1);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ProjectileTest, TwoSmallOneHitProjectilesThatMeetBothEnd) {
    Pair();
    auto setup = [](engine::GameObject&, NormalBullet& b) { b.moveSpeed = 0.f; };
    // Both boxes are 0.5 wide with centres 0.2 apart, so they overlap at once. They belong to
    // different fighters and carry the small skill tag, and at height 5 they are clear of both
    // bodies, so the hit list stays empty.
    auto* mine = MakeSkill<NormalBullet>({0.f, 5.f, 0.f}, {0.5f, 0.5f}, setup, BaseSkill::kSmallSkillTag);
    auto* theirs = MakeSkill<NormalBullet>({0.2f, 5.f, 0.f}, {0.5f, 0.5f}, setup, BaseSkill::kSmallSkillTag);
    engine::Ref<engine::GameObject> a = mine->gameObject(), b = theirs->gameObject();
    mine->StartSkill(player);
    theirs->StartSkill(npc);
    Frames(2);
    EXPECT_TRUE(Gone(a));
    EXPECT_TRUE(Gone(b));
    EXPECT_TRUE(hits.empty());
}

TEST_F(ProjectileTest, AOneHitProjectileMeetingABigSkillEndsAndLeavesItAlone) {
    Pair();
    auto* mine = MakeSkill<NormalBullet>({0.f, 5.f, 0.f}, {0.5f, 0.5f}, [](engine::GameObject&, NormalBullet& b) { b.moveSpeed = 0.f; });
    // The big skill is a plain BaseSkill without the small tag. It is started first, so it is
    // already running when the projectile touches it.
    auto* big = MakeSkill<BaseSkill>({0.2f, 5.f, 0.f}, {2.f, 2.f});
    engine::Ref<engine::GameObject> a = mine->gameObject();
    big->StartSkill(npc);
    mine->StartSkill(player);
    // One frame is enough for the contact to end the projectile, while the big skill must still be
    // marked as started.
    Frames(1);
    EXPECT_TRUE(Gone(a));
    EXPECT_TRUE(big->IsStarted);
}

TEST_F(ProjectileTest, AReturningProjectileAlwaysFreesItsOwner) {
    const struct {
        const char* what;
        bool leavesArea;
        int hits;
    } cases[] = {{"leaves the battle area", true, 0}, {"ends on its hit", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        hits.clear();
        // The hook decides for the whole case whether positions count as inside the battle area,
        // so the projectile can "leave" without moving.
        SkillHooks::isObjectInMap = [&](engine::Vector3) { return !c.leavesArea; };
        // The owner has to be in its skill state, as in a real throw, for the end of the
        // projectile to move it on to animEnd.
        player->ChangeState(player->normalSkillState.get());
        auto* b = OnOpponent<NormalBullet>([](engine::GameObject&, NormalBullet& n) {
            n.isBulletReturn = true;
            n.animEnd = "Hero_Kael_Skill_2";
        });
        b->StartSkill(player);
        // StartSkill marks the owner as waiting for the projectile. Whichever way the flight ends,
        // this flag has to be cleared, or the fighter would go on waiting.
        EXPECT_TRUE(player->isBulletReturn);
        Frames(2);
        EXPECT_FALSE(b->IsStarted);
        EXPECT_FALSE(player->isBulletReturn);
        EXPECT_EQ(player->currentAnimName, "Hero_Kael_Skill_2");
        // The projectile lies on the opponent in both cases, so 0 hits in the first shows that
        // leaving the area ends it before a hit can land.
        EXPECT_EQ(HitsOn(npc), c.hits);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ProjectileTest, AThrownWeaponFliesBackAlongItsForceAndIsCaught) {
    Pair();
    player->ChangeState(player->normalSkillState.get());
    const float ox = npc->transform()->position().x;
    // It starts 1 unit before the opponent and flies at 6 units per second. After the hit, the
    // force along -x carries it back to the thrower.
    auto* b = MakeSkill<NormalBulletWithEndForce>({ox - 1.f, 1.f, 0.f}, {0.4f, 0.4f}, [](engine::GameObject&, NormalBulletWithEndForce& e) {
        e.moveSpeed = 6.f;
        e.isBulletReturn = true;
        e.offsetBulletReturn = 0.3f;
        e.forceVector = {-1.f, 0.f};
        e.animEnd = "Hero_Kael_Skill_2";
    });
    b->StartSkill(player);
    FramesUntil([&] { return !b->IsStarted; }, 200);
    EXPECT_FALSE(b->IsStarted);
    // The weapon touches the opponent on its way out and as it turns back, yet only one hit may
    // count.
    EXPECT_EQ(HitsOn(npc), 1);
    EXPECT_FALSE(player->isBulletReturn);
    // It is caught once it is within offsetBulletReturn, 0.3, of the thrower. One frame covers 6 *
    // 0.02 = 0.12, which widens the tolerance to about 0.42.
    EXPECT_NEAR(b->transform()->position().x, player->transform()->position().x, 0.3f + 6.f * kDt + 1e-3f);
}

TEST_F(ProjectileTest, ASweptLaserWithoutContactIsThirtyLongAndSweepsItsSide) {
    const struct {
        const char* what;
        bool faceRight;
        float start, end;
    } cases[] = {{"facing right", true, -30.f, 30.f}, {"facing left", false, 150.f, 210.f}};
    // The left sweep uses its own angle pair around 180 degrees instead of a mirrored copy of the
    // right one. Both cover 60 degrees in 0.5 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        player->SetIsPause(true);  // keeps the side it is given
        player->isFacingRight = c.faceRight;
        SkillHooks::isObjectInMap = [](engine::Vector3) { return true; };
        auto* l = MakeSkill<LaserBullet>({-2.f, 12.f, 0.f}, {1.f, 0.2f}, [](engine::GameObject&, LaserBullet& b) {
            b.LaserType = LaserBulletType::Swept;
            b.bulletHitType = BulletHitType::Multip_hit;
            b.maxHitNum = 3;
            b.durationCheckHit = 5.f;
            b.moveSpeed = 0.f;
            b.rightSweptAngle = {-30.f, 30.f};
            b.leftSweptAngle = {150.f, 210.f};
            b.sweptDuration = 0.5f;
        });
        l->StartSkill(player);
        EXPECT_FLOAT_EQ(l->_currentSizeX, 30.f);
        EXPECT_FLOAT_EQ(l->hitBoxCollider->size.x, 30.f);
        // The offset is half the length, 30 / 2 = 15, so the box begins at the laser's origin and
        // reaches forward instead of lying centred on it.
        EXPECT_FLOAT_EQ(l->hitBoxCollider->offset.x, 15.f);
        Frames(12);  // 0.24 s of 0.5
        // After 0.24 of 0.5 s, 48 percent of the 60 degrees is done, which is 28.8. That gives -30
        // + 28.8 = -1.2 facing right and 150 + 28.8 = 178.8 facing left.
        EXPECT_NEAR(l->_countAngle, c.start + (c.end - c.start) * 0.24f / 0.5f, 0.5f);
        // These bring the total to 26 frames, or 0.52 s, just past the sweep's duration, so the
        // laser has ended by itself.
        Frames(14);
        EXPECT_FALSE(l->IsStarted);
        // The angle can be off by at most one frame's turn, 60 * 0.02 / 0.5 = 2.4 degrees.
        EXPECT_NEAR(l->_countAngle, c.end, (c.end - c.start) * kDt / 0.5f + 1e-3f);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ProjectileTest, ATargetedBeamStopsShortOfTheOpponentMirroredByFacing) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        Pair();
        player->SetIsPause(true);  // keeps the side it is given
        player->isFacingRight = right;
        auto* l = MakeSkill<LaserBullet>({-2.f, 1.f, 0.f}, {1.f, 0.3f}, [](engine::GameObject& go, LaserBullet& b) {
            b.LaserType = LaserBulletType::Target;
            b.bulletHitType = BulletHitType::None;
            b.moveSpeed = 0.f;
            b.offsetLaserEnd = {0.5f, 0.2f};
            engine::GameObject* beam = engine::GameObject::Create("Beam", &go);
            b.LaserParticle = {beam->AddComponent<engine::ParticleSystem>()};
        });
        l->StartSkill(player);
        // Facing left negates both parts of offsetLaserEnd, the vertical one as well, so (0.5,
        // 0.2) becomes (-0.5, -0.2).
        const engine::Vector2 e = right ? engine::Vector2(0.5f, 0.2f) : engine::Vector2(-0.5f, -0.2f);
        const engine::Vector2 from(player->transform()->position()), to(npc->transform()->position());
        // The length runs from the caster's position to the opponent's position less the offset.
        // The laser's own spawn point does not enter into it.
        EXPECT_NEAR(l->_currentSizeX, glm::length(to - e - from), 1e-4f);
        // The particle's start size carries the beam's length, so what is drawn matches the
        // computed reach.
        EXPECT_FLOAT_EQ(l->LaserParticle[0]->startSize.x, l->_currentSizeX);
        // The beam follows a moving opponent without making new particle systems.
        const size_t systems = l->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).size();
        for (int i = 0; i < 10; ++i) {
            // Ten steps of 0.1 move the opponent 1 unit in all, and the length must be worked out
            // afresh from the new position each time.
            npc->transform()->localPosition.x += 0.1f;
            Step(kDt);
        }
        EXPECT_EQ(l->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).size(), systems);
        EXPECT_NEAR(l->_currentSizeX, glm::length(engine::Vector2(npc->transform()->position()) - e - from), 1e-3f);
        EXPECT_TRUE(l->LaserParticle[0]->isPlaying());
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ProjectileTest, EveryBeamExtendsTheWayItsCasterFacesFromEitherSide) {
    // A spawn leaves the copy mirrored by the caster's body; an ultimate beam then resets its scale.
    const struct {
        const char* what;
        bool ultimate;
        LaserBulletType type;
    } cases[] = {{"target beam", false, LaserBulletType::Target},
                 {"sweep", false, LaserBulletType::Swept},
                 {"ultimate target beam", true, LaserBulletType::Target},
                 {"ultimate sweep", true, LaserBulletType::Swept}};
    for (const auto& c : cases)
        for (const float side : {-2.f, 2.f}) {
            SCOPED_TRACE(std::string(c.what) + (side < 0.f ? " from the left" : " from the right"));
            // The third argument is the side the caster stands on. From -2 it has to face right
            // and from 2 left, and the assertion makes sure of that before any beam is judged.
            Pair(1, 2, side);
            ASSERT_EQ(player->isFacingRight, side < 0.f);
            const engine::Vector3 at(side, 1.f, 0.f);
            auto beam = [&](LaserBeam& b) {
                b.LaserType = c.type;
                // Both ranges lie within 10 degrees of the horizontal on their own side, so the
                // box centre stays clearly in front of the caster at whatever angle it is read.
                b.rightSweptAngle = {10.f, -10.f};
                b.leftSweptAngle = {170.f, 190.f};
                b.sweptDuration = 0.5f;
            };
            engine::BoxCollider2D* box = nullptr;
            if (c.ultimate) {
                auto* l = MakeSkill<UltimateLaserBulletNew>(at, {1.f, 0.3f}, [&](engine::GameObject& go, UltimateLaserBulletNew& b) {
                    b.collider2D = go.GetComponent<engine::BoxCollider2D>();
                    // With this set, the ultimate beam discards the mirrored scale given below, so
                    // its direction must come from the facing alone. The plain laser keeps the
                    // mirroring and still has to point the same way.
                    b.isResetScale = true;
                    beam(b);
                });
                // Imitates the mirroring that a spawn from the caster's body would leave on the
                // copy.
                l->transform()->localScale.x = player->isFacingRight ? 1.f : -1.f;
                l->StartSkill(player);
                ProjectileValue v;
                v.size = {1.f, 0.3f};
                v.bulletType = BulletDirection::Horizontal;
                // The ultimate beam gets its size and direction through SetData, after StartSkill,
                // and its box is read only then. The plain laser needs no such second call.
                l->SetData(v);
                box = l->boxCollider2D.get();
            } else {
                auto* l = MakeSkill<LaserBullet>(at, {1.f, 0.3f}, [&](engine::GameObject&, LaserBullet& b) {
                    b.bulletHitType = BulletHitType::None;
                    b.moveSpeed = 0.f;
                    beam(b);
                });
                l->transform()->localScale.x = player->isFacingRight ? 1.f : -1.f;
                l->StartSkill(player);
                box = l->hitBoxCollider.get();
            }
            ASSERT_NE(box, nullptr);
            const float toOpponent = npc->transform()->position().x - player->transform()->position().x;
            const float alongBeam = box->bounds().center.x - at.x;
            // The product is positive only if both distances have the same sign, so one check
            // serves both sides: 1 * 4 and -1 * -4 both give 4, while a beam pointing backwards
            // gives a negative number.
            EXPECT_GT(alongBeam * toOpponent, 0.f) << "the beam's box lies at " << box->bounds().center.x;
            for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
            Step(kDt);
        }
}

TEST_F(ProjectileTest, ASweepStartsItsEffectOnSceneryOfTheGivenName) {
    Pair();
    // Both boxes fill the same space in the beam's path, but only "Rock" matches nameObjEffect.
    // They belong to the 3D physics, apart from the 2D colliders that the hits use.
    engine::Physics3D::AddBox("Rock", {4.f, 12.f, 0.f}, {1.f, 1.f, 1.f});
    engine::Physics3D::AddBox("Tree", {4.f, 12.f, 0.f}, {1.f, 1.f, 1.f});
    // The template is detached from the scene, so the search by tag below finds only the copies
    // that the laser has started.
    auto fx = engine::GameObject::CreateDetached("spark");
    auto* spark = fx->AddComponent<ParticleEffect>();
    engine::GameObject* ps = engine::GameObject::Create("Particles", fx.get());
    spark->particleObj = ps->AddComponent<engine::ParticleSystem>();
    // Much longer than the 0.24 s that the test runs, so a spark started early has not finished
    // playing when they are counted.
    spark->particleObj->duration = 5.f;
    auto* l = MakeSkill<LaserBullet>({0.f, 12.f, 0.f}, {1.f, 0.2f}, [&](engine::GameObject&, LaserBullet& b) {
        b.LaserType = LaserBulletType::Swept;
        b.bulletHitType = BulletHitType::None;
        b.moveSpeed = 0.f;
        // The sweep crosses 0 degrees halfway, where the boxes lie straight ahead at the laser's
        // own height of 12. It takes 0.2 s, or 10 frames, so the 12 frames below cover all of it.
        b.rightSweptAngle = {-10.f, 10.f};
        b.sweptDuration = 0.2f;
        b.nameObjEffect = "Rock";
        b.SweptEffect = spark;
    });
    l->StartSkill(player);
    Frames(12);
    size_t sparks = 0;
    // The comparison adds 1 for each object with the template's name and 0 for the others.
    for (auto* go : engine::GameObject::FindGameObjectsWithTag("Untagged")) sparks += go->name == "spark";
    EXPECT_GT(sparks, 0u);
}

TEST_F(ProjectileTest, ABombFliesToTheGroundUnderTheOpponentAndExplodes) {
    Pair();
    // A bound without height at y 0 puts the ground there, which is the height the bomb has to aim
    // for.
    BattleManager::I()->MapBound = engine::Bounds2D{{0.f, 0.f}, {10.f, 0.f}};
    auto boomT = engine::GameObject::CreateDetached("boom");
    boomT->AddComponent<engine::BoxCollider2D>()->size = {2.f, 2.f};
    auto* boom = boomT->AddComponent<BaseSkill>();
    auto* bomb = MakeSkill<GroundBombSkill>({-2.f, 4.f, 0.f}, {0.3f, 0.3f}, [&](engine::GameObject&, GroundBombSkill& g) {
        g.moveSpeed = 10.f;
        g.explosionTemplate = boom;
    });
    const engine::Vector3 target(npc->transform()->position().x, 0.f, 0.f);
    // The straight distance divided by the speed of 10 gives the flight time. With the opponent at
    // x 2, the path is 4 across and 4 down, about 5.66 long, so it takes 0.57 s or 28 frames.
    const float seconds = glm::length(target - bomb->transform()->position()) / 10.f;
    bomb->StartSkill(player);
    // Looks two frames before the expected arrival and again two frames after it, so an explosion
    // that comes too early fails as well as one that comes too late.
    Frames(static_cast<int>(seconds / kDt) - 2);
    EXPECT_TRUE(bomb->IsStarted);
    Frames(4);
    EXPECT_FALSE(bomb->IsStarted);
    bool exploded = false;
    for (auto* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
        if (go->name == "boom") {
            exploded = true;
            // The explosion has to stand on the ground point below the opponent, not at the
            // opponent's body or where the bomb started, and it must already be running as a skill
            // of its own.
            EXPECT_NEAR(go->transform()->position().x, target.x, 1e-3f);
            EXPECT_NEAR(go->transform()->position().y, 0.f, 1e-3f);
            EXPECT_TRUE(go->GetComponent<BaseSkill>()->IsStarted);
        }
    EXPECT_TRUE(exploded);
}

TEST_F(ProjectileTest, AMultiHitAreaHitsOnScheduleAndAgainWhenReused) {
    Pair();
    auto* area = MakeSkill<MultihitSkill>(npc->transform()->position(), {0.1f, 0.1f}, [](engine::GameObject& go, MultihitSkill& m) {
        // At 0.02 s per frame, the hit at 0.1 s falls between the checks after 4 frames (0.08 s)
        // and 6 frames (0.12 s). The one at 0.3 s is in by frame 16 (0.32 s), still before
        // AutoDestroyTime.
        m.hitTime = {{HitDataIndexName::NORMAL_MOVE, 0.1f}, {HitDataIndexName::NORMAL_MOVE, 0.3f}};
        m.AutoDestroyTime = 0.5f;
        // The area that hits is a child's box, not the small 0.1 box on the root. The assertion
        // below confirms that the skill has found a collider before any round starts.
        engine::GameObject* zone = engine::GameObject::Create("Zone", &go);
        zone->transform()->localPosition = {0.f, 1.f, 0.f};
        zone->AddComponent<engine::BoxCollider2D>()->size = {2.f, 2.f};
    });
    ASSERT_TRUE(area->hitCollider);
    // The second round runs on the same object, so its clock and its place in the hit list must
    // start over. Left-over time would bring the first hit too early, and a left-over index would
    // lose hits.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hits.clear();
        area->gameObject()->SetActive(true);
        area->StartSkill(player);
        Frames(4);
        EXPECT_EQ(HitsOn(npc), 0);  // not yet 0.1 s, also on a reused area
        Frames(2);
        EXPECT_EQ(HitsOn(npc), 1);
        // Puts the opponent back to idle so that its reaction to the first hit does not keep the
        // second from counting.
        npc->ChangeState(npc->idleState.get());
        Frames(10);
        EXPECT_EQ(HitsOn(npc), 2);
        EXPECT_FALSE(area->hitCollider->enabled());
        area->gameObject()->SetActive(false);  // as a pool keeps it
    }
}

TEST(BezierMoveTest, CurvesPassTheirEndsAndWeighTheirControlPoints) {
    const engine::Vector2 a(0.f, 0.f), b(1.f, 2.f), c(2.f, 0.f), d(3.f, 3.f);
    EXPECT_EQ(BezierMove::CalculateQuadraticBezier03Point(0.f, a, b, c), engine::Vector3(0.f, 0.f, 0.f));
    EXPECT_EQ(BezierMove::CalculateQuadraticBezier03Point(1.f, a, b, c), engine::Vector3(2.f, 0.f, 0.f));
    // At the middle, three points weigh 0.25, 0.5 and 0.25: x is 0.5 * 1 + 0.25 * 2 = 1 and y is
    // 0.5 * 2 = 1. The curve is pulled towards b but does not reach its height of 2.
    EXPECT_EQ(BezierMove::CalculateQuadraticBezier03Point(0.5f, a, b, c), engine::Vector3(1.f, 1.f, 0.f));
    EXPECT_EQ(BezierMove::CalculateQuadraticBezier04Point(1.f, a, b, c, d), engine::Vector3(3.f, 3.f, 0.f));
    const engine::Vector3 m = BezierMove::CalculateQuadraticBezier04Point(0.5f, a, b, c, d);
    // Four points weigh 0.125, 0.375, 0.375 and 0.125 at the middle. Since a is the origin, its
    // term is left out, as is that of c in y, which gives x 1.5 and y 1.125.
    EXPECT_FLOAT_EQ(m.x, 0.375f * 1.f + 0.375f * 2.f + 0.125f * 3.f);
    EXPECT_FLOAT_EQ(m.y, 0.375f * 2.f + 0.125f * 3.f);
}

}  // namespace
