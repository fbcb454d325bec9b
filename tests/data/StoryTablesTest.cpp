/*
 * Checks the tables used around story mode: milestone levels and skin rewards, upgrade
 * percentages, country flags with their name lists, and AI profiles. Most tests build their table
 * in code and need nothing else. The skin reward tests also need a published fighter table and a
 * GameData that knows what the player owns, which the SkinRewards fixture sets up in that order.
 * Tests that draw at random set the seed first.
 */
#include "data/ConfigAI.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigUpgradeLevel.h"
#include "engine/core/Random.h"
#include "state/GameData.h"
#include "tests/data/TableFixture.h"

#include <algorithm>

TEST(ConfigEnemy, MilestoneProgressAroundALevel) {
    ConfigEnemy story;
    using T = EnemyLevelType;
    for (T t : {T::Normal, T::Saved, T::Normal, T::Normal, T::Saved_Cash, T::Normal}) {
        ConfigEnemyRecord r;
        // The size before the push is used as the level, so levels match positions and the
        // milestones, Saved and Saved_Cash, land on levels 1 and 4.
        r.Level = static_cast<int>(story.records.size());
        r.TypeLevel = t;
        story.records.push_back(r);
    }
    const struct {
        int level;
        float prev, next;
    } cases[] = {{3, 1, 4}, {1, -1, 1}, {5, 4, 5}, {-2, -1, 1}, {99, 4, 5}, {0, -1, 1}, {2, 1, 4}};
    for (const auto& c : cases) {
        auto v = story.GetSaveLevelProgress(c.level);
        EXPECT_EQ(v.x, c.prev) << c.level;
        EXPECT_EQ(v.y, c.next) << c.level;
    }
    ConfigEnemy empty;
    EXPECT_EQ(empty.GetSaveLevelProgress(0).x, -1.f);
}

TEST(ConfigUpgradeLevelRecord, PercentIsASumOfTheFirstLevels) {
    ConfigUpgradeLevelRecord r;
    r.UpgradeValueHP = {0.1f, 0.2f, 0.3f};
    r.UpgradeValueDMG = {0.5f};
    // Level 2 adds the first two steps, 0.1 + 0.2 = 0.3. A level beyond the list adds what there
    // is, 0.6, and zero or below adds nothing.
    EXPECT_NEAR(r.GetPercentHP(2), 0.3f, 1e-6f);
    EXPECT_NEAR(r.GetPercentHP(7), 0.6f, 1e-6f);
    EXPECT_EQ(r.GetPercentHP(0), 0.f);
    EXPECT_EQ(r.GetPercentHP(-4), 0.f);
    EXPECT_EQ(r.GetPercentDMG(3), 0.5f);
}

TEST(ConfigFlagCountry, NameLookups) {
    ConfigFlagCountry t;
    ConfigFlagCountryRecord a, b;
    a.Flag = SpriteHandle("Flag/us");
    a.NameList = {"A0", "A1", "A2"};
    b.Id = 1;
    b.Flag = SpriteHandle("Flag/fr");
    b.NameList = {"B0", "B1", "B2", "B3", "B4"};
    t.records = {a, b};
    std::string name;
    // The index runs through the names of the countries one after another: 4 skips the three names
    // of the first and lands on B1. With 8 names in total, index 8 is just past the end.
    EXPECT_EQ(t.GetIndexFlagName(4, name), SpriteHandle("Flag/fr"));
    EXPECT_EQ(name, "B1");
    EXPECT_FALSE(t.GetIndexFlagName(8, name).IsSet());
    // A failed lookup also empties the name, so the result of the previous call does not linger.
    EXPECT_EQ(name, "");
    EXPECT_EQ(t.TotalNames(), 8);
    EXPECT_EQ(t.GetDataFlagName(1, 3, name), SpriteHandle("Flag/fr"));
    EXPECT_EQ(name, "B3");
    EXPECT_FALSE(t.GetDataFlagName(2, 0, name).IsSet());
    EXPECT_FALSE(t.GetDataFlagName(0, 100, name).IsSet());
    EXPECT_FALSE(t.GetDataFlagName(0, 50, name).IsSet());  // inside the bound, past the list
    EXPECT_EQ(name, "");
    engine::Random::InitState(3);
    for (int i = 0; i < 10; ++i) {
        auto flag = t.GetRandomFlagName(name);
        // Flag and name must come from the same country, whichever is drawn.
        EXPECT_TRUE((flag.name == "Flag/us" && name[0] == 'A') || (flag.name == "Flag/fr" && name[0] == 'B'));
    }
    ConfigFlagCountry empty;
    EXPECT_FALSE(empty.GetRandomFlagName(name).IsSet());
}

TEST(ConfigAI, ProfilesByDifficultyAndCloneWithoutTransformRates) {
    ConfigAI t;
    for (int i = 0; i < 4; ++i) {
        ConfigAIRecord r;
        r.id = i;
        r.diffcult = i % 2;
        r.melee_rate = 10 * i;
        r.charge_rate = r.transorm_rate = r.defend_ultimate_rate = 40;
        t.records.push_back(r);
    }
    auto odd = t.GetAiLevel(1);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0]->id, 1);
    EXPECT_EQ(odd[1]->id, 3);
    EXPECT_TRUE(t.GetAiLevel(5).empty());
    auto clone = ConfigAIRecord::CloneData(t.records[3]);
    EXPECT_EQ(clone.melee_rate, 30);
    EXPECT_EQ(clone.normal_skill_continue_rate, 60);
    // The clone keeps melee_rate, 10 x 3 = 30, but these three rates go to 0 although the source
    // has 40 in each.
    EXPECT_EQ(clone.charge_rate, 0);
    EXPECT_EQ(clone.transorm_rate, 0);
    EXPECT_EQ(clone.defend_ultimate_rate, 0);
}

class SkinRewards : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int id : {1, 2}) {
            ConfigFighterRecord r;
            r.id = id;
            r.name = id == 1 ? "Kael" : "Ryza";
            for (int k = 0; k < 3; ++k) {
                SkinItem s;
                // The names follow the pattern of fighter name and number from 1, the same form
                // the reward list below uses to point at a skin.
                s.Name = r.name + "_" + std::to_string(k + 1);
                r.skinItems.push_back(s);
            }
            fighters_.records.push_back(r);
        }
        ConfigDataManager::configFighter = &fighters_;
        data_ = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        data_->UnlockFighter(1, 0, "free", true);
        data_->UnlockSkin(1, 1, "test", false);  // Kael_2 owned
        // Kael_2 is the one reward already owned, so three of the four are still open.
        story_.NameSkinHeroReward = {"Kael_2", "Kael_3", "Ryza_2", "Ryza_3"};
    }
    void TearDown() override {
        ConfigDataManager::configFighter = nullptr;
        EngineTest::TearDown();
    }
    ConfigFighter fighters_;
    ConfigEnemy story_;
    GameData* data_ = nullptr;
};

TEST_F(SkinRewards, AllUnownedSkinsInRandomOrderOrUpToTheLimit) {
    engine::Random::InitState(11);
    // A limit of -1 means no limit. The order depends on the draw, so a sorted copy is compared.
    auto all = story_.GetRandomSkinHeroReward(-1, false, false);
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Kael_3", "Ryza_2", "Ryza_3"}));
    EXPECT_EQ(story_.GetRandomSkinHeroReward(2, true, false).size(), 2u);

    // Forcing fills the limit with owned skins once the unowned ones are used up.
    auto forced = story_.GetRandomSkinHeroReward(4, false, true);
    ASSERT_EQ(forced.size(), 4u);
    EXPECT_NE(std::find(forced.begin(), forced.end(), "Kael_2"), forced.end());
    // Even when forced, a skin is not handed out twice, so a limit of 9 ends at the four names in
    // the list. Without forcing it ends at the three unowned ones.
    EXPECT_EQ(story_.GetRandomSkinHeroReward(9, false, true).size(), 4u);
    EXPECT_EQ(story_.GetRandomSkinHeroReward(9, false, false).size(), 3u);
}

TEST_F(SkinRewards, TheSameSeedGivesTheSameOrder) {
    engine::Random::InitState(42);
    auto a = story_.GetRandomSkinHeroReward(-1, false, false);
    // Setting the seed again restarts the random sequence. Nothing is unlocked in between, so both
    // calls start from the same candidates and must agree in order as well as content.
    engine::Random::InitState(42);
    EXPECT_EQ(story_.GetRandomSkinHeroReward(-1, false, false), a);
}
