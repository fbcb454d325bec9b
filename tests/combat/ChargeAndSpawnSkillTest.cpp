// The charge, forward-charge, spawn and hit-punch ultimates on two real fighters.
#include "combat/BullForwardSkill.h"
#include "combat/SpidermanControlSkill.h"
#include "combat/UltimateHitPunchControlSkill.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "tests/combat/SkillScriptFixture.h"

namespace {

// Judges each skill by what it leaves behind: lost HP, positions, the player's state and whether
// the skill object still lives. Where a skill is started, the player enters its ultimate state
// first, because the return to idle is how the tests recognise the hand-back. MakeCharge builds a
// charge from bare objects, while the other skills come from the fixture's MakeSkill or
// MakePooled. Outcomes that take time are polled through RunUntil with a limit in seconds, so a
// skill that hangs fails the test instead of stalling the run.
class ChargeAndSpawnSkillTest : public SkillScriptTest {
protected:
    // A charge whose hit box reaches a little ahead of the owner's body.
    template <typename T = BullControlSkill>
    T* MakeCharge(float totalHit, float speed = 6.f) {
        engine::GameObject* go = engine::GameObject::Create("Charge");
        engine::GameObject* box = engine::GameObject::Create("HitBox", go);
        // With the collider centred on its object, a width of 1.6 around 0.6 spans -0.2 to 1.4 on
        // x, so a body is met before the charge's own origin reaches it.
        box->transform()->localPosition = {0.6f, 1.f, 0.f};
        box->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 2.f};
        T* charge = go->AddComponent<T>();
        charge->totalHit = totalHit;
        charge->moveSpeed = speed;
        charge->hitDelayTime = 0.1f;
        return charge;
    }
};

TEST_F(ChargeAndSpawnSkillTest, AChargeHitsSmallSmallBigAtLeastItsDelayApartThenHandsBack) {
    EnterUltimate(player);
    auto* charge = MakeCharge(3.f);
    engine::Ref<BullControlSkill> ref(charge);
    charge->StartSkill(player);
    std::vector<float> at;
    std::vector<int> lost;
    int hp = npc->HP();
    ASSERT_TRUE(RunUntil([&] {
        // A change in HP between two polls is taken as one contact, so two hits inside one poll
        // would leave fewer than three entries and fail the count.
        if (npc->HP() != hp) {
            at.push_back(engine::Time::time());
            lost.push_back(hp - npc->HP());
            hp = npc->HP();
        }
        return player->stateID() == StateID::IdleStateID;
    }, 5.f));
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.1f - 1e-4f);
    // The last contact deals the big hit.
    EXPECT_EQ(lost[0], lost[1]);
    EXPECT_GT(lost[2], lost[1]);
    EXPECT_TRUE(Ended(ref));
}

TEST_F(ChargeAndSpawnSkillTest, AChargeThatTouchesNobodyEndsAtTheWall) {
    npc->transform()->localPosition = {0.f, 30.f, 0.f};  // far above the path
    npc->physicHandler->set_enabled(false);
    EnterUltimate(player);
    auto* charge = MakeCharge(1.f, 10.f);
    engine::Ref<BullControlSkill> ref(charge);
    charge->StartSkill(player);
    float lastContact = 0.f;
    ASSERT_TRUE(RunUntil([&] {
        // The charge may be gone by the poll that sees the player idle, so the reference is tested
        // first and the last value read is kept.
        if (ref) lastContact = ref->lastHitTime;
        return player->stateID() == StateID::IdleStateID;
    }, 5.f));
    EXPECT_TRUE(player->physicHandler->IsHitWall);
    EXPECT_GT(player->transform()->position().x, 8.f);
    // Starting from 0 gives -1 its meaning: it can only have been read from the charge, whose last
    // hit time stays at -1 while nobody is touched.
    EXPECT_EQ(lastContact, -1.f);
}

TEST_F(ChargeAndSpawnSkillTest, AForwardChargeRunsItsHitOrMissScript) {
    // The hit pass comes first because the miss pass sets the opponent's dead flag, which the
    // reset at the top of the loop does not clear.
    for (bool victimHit : {true, false}) {
        player->transform()->localPosition = {-2.f, 0.f, 0.f};
        npc->transform()->localPosition = {2.f, 0.f, 0.f};
        npc->ChangeState(npc->idleState.get());
        Frames(3);
        EnterUltimate(player);
        auto* charge = MakeCharge<BullForwardSkill>(1.f);
        // The two scripts send the opponent to different heights, 6 and 9, so its final y shows
        // which list ran.
        charge->hitActionList = List({Act(ACTION::move, {{PARAM::move_obj, "p2"}, {PARAM::position, "0,6,0"}})});
        charge->missActionList = List({Act(ACTION::move, {{PARAM::move_obj, "p2"}, {PARAM::position, "0,9,0"}})});
        // A victim that is not in its hit state after the contact (here: already knocked out) is
        // a miss.
        if (!victimHit) {
            npc->SetIsDead(true);
            npc->ChangeState(npc->deadState.get());
        }
        charge->StartSkill(player);
        engine::Ref<BullForwardSkill> ref(charge);
        ASSERT_TRUE(RunUntil([&] { return Ended(ref); }, 3.f)) << victimHit;
        EXPECT_NEAR(npc->transform()->position().y, victimHit ? 6.f : 9.f, 0.5f) << victimHit;
        // The scripts must end the ultimate; the charge itself does not.
        EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID) << victimHit;
        player->ChangeState(player->idleState.get());
        npc->physicHandler->set_enabled(true);
    }
}

TEST_F(ChargeAndSpawnSkillTest, SpidermanNeverSpawnsBetweenTheFighters) {
    // Projectiles are placed from the owner's body plus the offset; the player is at -2, the
    // opponent at 2.
    struct Case {
        float offsetX;
        float expectedX;
    };
    // Offset 1 would land at -2 + 1 = -1, between the two, so the shot is put on the opponent at
    // 2; offset 6 gives 4, already past the opponent, and stands.
    for (const Case& c : {Case{1.f, 2.f}, Case{6.f, -2.f + 6.f}}) {
        auto* spawner = MakeSkill<SpidermanControlSkill>("Webs");
        ProjectileData shot;
        shot.tempTemplate = templates_.front().get()->GetComponent<BaseSkill>();
        shot.offset = {c.offsetX, 1.f, 0.f};
        spawner->owner = player;
        spawner->enemy = npc;
        const size_t before = engine::FindObjectsOfType<BaseSkill>().size();
        spawner->SpawmBullet(shot);
        auto all = engine::FindObjectsOfType<BaseSkill>();
        ASSERT_EQ(all.size(), before + 1) << c.offsetX;
        BaseSkill* bullet = nullptr;
        for (BaseSkill* s : all)
            if (s != spawner && s->gameObject()->name != "Webs" && s->owner == player) bullet = s;
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->transform()->position().x, c.expectedX, 1e-4f) << c.offsetX;
    }
}

TEST_F(ChargeAndSpawnSkillTest, APooledSpawnSkillStartsItsClockOver) {
    auto* skill = MakePooled<SpawnBulletSkill>([&](SpawnBulletSkill& t) {
        t.animList = {AnimationTimeData{player->animInfo->wakeAnim, 0.5f}};
    });
    ASSERT_NE(skill, nullptr);
    for (int run = 0; run < 2; ++run) {
        // The idle clip plays before each start, so a clock carried over from the first run,
        // already past 0.5 s, would show up as the wake clip within the first frames.
        player->PlayAnimation(player->animInfo->idleAnim, true, true);
        EnterUltimate(player);
        skill->gameObject()->SetActive(true);
        skill->StartSkill(player);
        Frames(5);  // 0.1 s: nothing yet, also on the second run
        EXPECT_EQ(player->currentAnimName, player->animInfo->idleAnim) << run;
        ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, 5.f)) << run;
        EXPECT_FALSE(skill->IsStarted) << run;
    }
}

TEST_F(ChargeAndSpawnSkillTest, AHitPunchUltimateWithoutAssetsEndsAtOnce) {
    EnterUltimate(player);
    auto* skill = MakeSkill<UltimateHitPunchControlSkill>();
    skill->ActionList = {List({})};
    engine::Ref<UltimateHitPunchControlSkill> ref(skill);
    skill->StartSkill(player);
    // No frame is stepped after StartSkill, so the hand-back has to happen inside that call.
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_TRUE(Ended(ref));
}

}  // namespace
