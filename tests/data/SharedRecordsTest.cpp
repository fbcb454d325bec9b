/*
 * Checks two small records that are passed around and saved: a reward, with or without a skin
 * name, and a slot in the tournament. The reward tests show when two holders see the same amount
 * and when they do not. The slot tests take names and base stats from a fighter table that the
 * fixture publishes through ConfigDataManager. Both kinds are also compared with their exact JSON
 * text.
 */
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/RewardDataSkin.h"
#include "data/TournamentCharInfo.h"

#include <gtest/gtest.h>

TEST(RewardDataSkin, SharedRecordShowsStackThroughEveryHolderButDuplicateDoesNot) {
    auto shared = std::make_shared<RewardData>(RewardType::ZENIE, 10);
    RewardDataSkin a(shared, "Kael_2");
    // Taken before the amount changes. The copy has a record of its own and stays at 10 while the
    // shared one goes to 15.
    RewardDataSkin copy = a.DuplicateData();
    a.StackAmount(5);
    EXPECT_EQ(shared->amount, 15);
    EXPECT_EQ(a.GetAmount(), 15);
    EXPECT_EQ(copy.GetAmount(), 10);
    EXPECT_EQ(copy.nameSkin, "Kael_2");
    // Writes into the shared record instead of swapping in a new one, so the outside pointer sees
    // the new type too.
    a.ChangeData(RewardType::HPBOOST, 2);
    EXPECT_EQ(shared->type, RewardType::HPBOOST);
    EXPECT_EQ(copy.GetRewardType(), RewardType::ZENIE);
}

TEST(RewardData, DefaultsAndStoredNames) {
    RewardData r;
    EXPECT_EQ(r.type, RewardType::ZENIE);
    EXPECT_EQ(r.amount, 0);
    // The text fixes the key names and the enum numbers, CHARACTER as 2 and EVENT as 7 below.
    // Changing either would make existing saves unreadable or give them another meaning.
    EXPECT_EQ(engine::ToJsonText(RewardData(RewardType::CHARACTER, 7)), R"({"_Type":2,"_Amount":7})");
    EXPECT_EQ(engine::ToJsonText(RewardDataSkin(RewardType::EVENT, 3, "Nyx_2")),
              R"({"_RewardData":{"_Type":7,"_Amount":3},"_NameSkin":"Nyx_2"})");
    auto d = RewardData(RewardType::GOLDBOX, 4).DuplicateData();
    EXPECT_EQ(*d, RewardData(RewardType::GOLDBOX, 4));
}

class TournamentSlot : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigFighterRecord r;
        r.id = 4;
        r.name = "Mira";
        r.ConfigHp = 1000;
        r.ConfigDmg = 200;
        table_.records.push_back(r);
        ConfigDataManager::configFighter = &table_;
    }
    // The pointer refers to a member of this fixture and must not outlive it.
    void TearDown() override { ConfigDataManager::configFighter = nullptr; }
    ConfigFighter table_;
};

TEST_F(TournamentSlot, HpDamageAndNames) {
    TournamentCharInfo slot(false, 4, 1, 0.25f, 0.5f);
    // The percentages are added on top of the fighter's base: 1000 x (1 + 0.25) = 1250 HP and 200
    // x (1 + 0.5) = 300 damage.
    EXPECT_FLOAT_EQ(slot.GetHp(), 1250.f);
    EXPECT_FLOAT_EQ(slot.GetDmg(), 300.f);
    EXPECT_EQ(slot.GetNameChar(), "Mira");
    EXPECT_EQ(TournamentCharInfo(true, 4, 1, 0, 0).GetNameChar(), "YOU");

    TournamentCharInfo unknown;
    EXPECT_EQ(unknown.Id, -1);
    EXPECT_TRUE(unknown.IsUnknownCharInfo());
    EXPECT_FLOAT_EQ(unknown.GetHp(), 0.f);
    EXPECT_EQ(unknown.GetNameChar(), "");
    // A skin id of -1 is enough to make a slot unknown, even when the fighter itself exists.
    EXPECT_TRUE(TournamentCharInfo(false, 4, -1, 0, 0).IsUnknownCharInfo());
    EXPECT_FALSE(slot.IsUnknownCharInfo());
}

TEST_F(TournamentSlot, SavedFormKeepsNamesAndOrder) {
    TournamentCharInfo slot(true, 4, 2, 0.5f, 0.25f);
    slot.Status = TournamentCharStatus::WIN;
    const std::string text = engine::ToJsonText(slot);
    EXPECT_EQ(text, R"({"IsPlayer":true,"Id":4,"SkinId":2,"PercentHp":0.5,"PercentDmg":0.25,"Status":1})");
    TournamentCharInfo back;
    ASSERT_TRUE(engine::FromJsonText(text, back));
    EXPECT_EQ(back.Status, TournamentCharStatus::WIN);
    EXPECT_EQ(back.SkinId, 2);
}
