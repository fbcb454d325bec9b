/*
 * Checks what fighter description and power assets look like once they are loaded from JSON: the
 * defaults of absent fields, the lookup of hit entries and power rows by hit index, and the
 * handling of an unrecognised enum number. The tests on the table fixture write a small JSON asset
 * and then load it by the same path, so Write has to come before Load. The last test uses the
 * packaged assets instead, and derives the stats of the fighters on a copy of the packaged table.
 */
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigFighter.h"
#include "tests/data/TableFixture.h"

class FighterAssets : public TableFixture {};

TEST_F(FighterAssets, AnEmptyAssetHasTheDefaults) {
    // The JSON holds nothing but the class tag, so the values checked below come from the field
    // defaults and not from the text.
    Write("CharacterInfo/Empty", R"({"$class":"CharacterInfo"})");
    Write("CharacterPower/Empty", R"({"$class":"CharacterPower"})");
    auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/Empty");
    auto* power = DataAssets::Load<CharacterPower>("CharacterPower/Empty");
    ASSERT_TRUE(info && power);
    EXPECT_EQ(info->jumpStartAnim, "KB_Jump_Start");
    EXPECT_EQ(info->jumpOnAirAnim, "KB_Jump_Loop");
    EXPECT_EQ(info->jumpGrounding, "KB_LandPrepare");
    EXPECT_EQ(info->blockHitAnim, "Shield_Hit");
    EXPECT_EQ(info->enemyWakeUpWhenGetHitHard, "Wakeup");
    EXPECT_EQ(info->stunAnim, "Stunned_01");
    EXPECT_EQ(info->nameHips, "Hips");
    EXPECT_FLOAT_EQ(info->timeShowEffectHitGround, 0.2f);
    EXPECT_FLOAT_EQ(info->exitBlockTime, 0.1f);
    EXPECT_TRUE(info->idleAnim.empty());
    EXPECT_FALSE(info->ultiMoveData);
    EXPECT_EQ(power->moveSpd, engine::Vector2(8, 0));
    EXPECT_EQ(power->backSpd, engine::Vector2(4, 0));
    EXPECT_EQ(power->jumpSpd, engine::Vector2(10, 35));
    EXPECT_EQ(power->MaxHP, 600);
    EXPECT_EQ(power->MaxMP, 100);
    EXPECT_EQ(power->NormalMoveCost, 10);
    EXPECT_EQ(power->UltimateMoveCost, 50);
    EXPECT_EQ(power->TotalDamage(), 0);

    // Built in code without JSON, so the nested hit, force and slow motion values are checked as
    // the constructors leave them.
    AnimationHitData step;
    EXPECT_EQ(step.soundIndex, SoundIndex::ATK_1);
    EXPECT_EQ(step.inforGetHit.animationGetHit, "Beaten_01");
    EXPECT_EQ(step.inforGetHit.forceAttackEnemyInfo.force, engine::Vector2(10, 0));
    EXPECT_FLOAT_EQ(step.inforGetHit.forceAttackEnemyInfo.friction, 80.f);
    EXPECT_FLOAT_EQ(step.inforGetHit.forceAttackEnemyInfo.beginTime, 0.1f);
    EXPECT_FLOAT_EQ(step.inforGetHit.forceAttackEnemyInfo.endTime, 0.17f);
    EXPECT_TRUE(step.inforSlowMotion.hasSlowMotion);
    EXPECT_TRUE(HitData{}.isChangeDirection);
    // None of the arguments is 0, so the begin time is not a plain copy: a negative start of -5 is
    // held at 0.
    EXPECT_EQ(ForceInfo(FighterForceMode::Continuous, {1, 2}, 3, -5, 9).beginTime, 0.f);
}

TEST_F(FighterAssets, HitDescriptionsByIndexLaterEntryWins) {
    Write("CharacterInfo/Hits", R"({"$class":"CharacterInfo","HitDataList":[
        {"hitIndex":1,"hitType":0},{"hitIndex":2,"hitType":1},{"hitIndex":1,"hitType":2,"hitEffect":"Effects/Big"}]})");
    auto* info = DataAssets::Load<CharacterInfo>("CharacterInfo/Hits");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetHitInfoData(HitDataIndexName::ATK_COMBO_1), nullptr);
    // Hit index 1 is listed twice, with type 0 first and type 2 last. The lookup gives the last
    // one, so the type reads as Broken and the effect name comes from the same entry.
    EXPECT_EQ(info->GetHitInfoData(HitDataIndexName::ATK_COMBO_1)->hitType, HitType::Broken);
    EXPECT_EQ(info->GetHitInfoData(HitDataIndexName::ATK_COMBO_1)->hitEffect.name, "Effects/Big");
    EXPECT_EQ(info->GetHitInfoData(HitDataIndexName::ATK_COMBO_2)->hitType, HitType::Hard);
    EXPECT_EQ(info->GetHitInfoData(HitDataIndexName::ULTI_MOVE_BIG), nullptr);
}

TEST_F(FighterAssets, PowerRowsAreKeyedByHitIndexAndSumToTheDamage) {
    Write("CharacterPower/P", R"({"$class":"CharacterPower","MaxHP":950,"records":[
        {"id":1,"dame":30,"stunTime":0.3},{"id":100,"dame":150},{"id":10,"dame":60}]})");
    auto* power = DataAssets::Load<CharacterPower>("CharacterPower/P");
    ASSERT_NE(power, nullptr);
    // The sum runs over the rows whatever their ids: 30 + 150 + 60 = 240.
    EXPECT_EQ(power->TotalDamage(), 240);
    // Rows are found by id and not by position: the row with 150 is second in the list but has id
    // 100. An id without a row, such as 50 below, gives null.
    EXPECT_EQ(power->GetRecord(static_cast<int>(HitDataIndexName::ULTI_MOVE_BIG))->dame, 150);
    EXPECT_FLOAT_EQ(power->GetRecord(1)->stunTime, 0.3f);
    EXPECT_EQ(power->GetRecord(50), nullptr);
    // A hit index the game does not know keeps NONE and is logged.
    Write("CharacterPower/Q", R"({"$class":"CharacterPower","records":[{"id":7,"dame":1}]})");
    auto* q = DataAssets::Load<CharacterPower>("CharacterPower/Q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->records[0].id, HitDataIndexName::NONE);
    EXPECT_TRUE(Log().Contains("unknown value 7 in field 'records[0].id'", engine::LogLevel::Warning));
}

class PackagedFighterAssets : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This fixture does not derive from TableFixture, so the loaders are registered here,
        // after the engine is set up and before the first Load.
        DataAssets::RegisterLoaders();
    }
};

TEST_F(PackagedFighterAssets, EveryFighterGetsItsStatsFromItsAssets) {
    auto* packaged = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(packaged, nullptr);
    // UpdateGlobalStat writes the derived stats into the records it is called on, so it runs on a
    // copy.
    auto working = CopyTable(*packaged);
    // The minimum and maximum are static and carry over between calls, so figures from an earlier
    // table would mix with these without the reset.
    ConfigFighter::ResetGlobalStat();
    working->UpdateGlobalStat();
    for (const auto& f : working->records) {
        EXPECT_GT(f.ConfigHp, 0) << f.id;
        EXPECT_GT(f.ConfigDmg, 0) << f.id;
        EXPECT_GT(f.ConfigMP, 0) << f.id;
        EXPECT_FALSE(f.AnimatorController.empty()) << f.id;
        EXPECT_FALSE(f.IdleAnim.empty()) << f.id;
    }
    EXPECT_EQ(packaged->records[0].ConfigHp, 0);  // the packaged table itself is untouched
    EXPECT_LT(ConfigFighter::MinHp, ConfigFighter::MaxHp);
    const auto* kael = DataAssets::Load<CharacterInfo>("CharacterInfo/Hero_Kael");
    ASSERT_NE(kael, nullptr);
    EXPECT_EQ(kael->comboAtkAnims.size(), 2u);
    EXPECT_NE(kael->GetHitInfoData(HitDataIndexName::ULTI_MOVE_WAIT), nullptr);
}
