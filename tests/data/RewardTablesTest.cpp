/*
 * Checks the tables that hand out rewards: ranking thresholds, tournament boxes and stage bonuses,
 * battle pass nodes, boss bonus prizes, daily rewards and booster icons. Most tests fill a table
 * in code and compare its lookups with small worked numbers. Some lookups also depend on state
 * outside the table: claimed rewards in LocalLeaderboard, trophy and box counts in GameData, and
 * the language flag in GameManager. In those tests the order of the steps matters.
 */
#include "data/BoosterConfig.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigTournament.h"
#include "menus/LocalLeaderboard.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "tests/data/TableFixture.h"

namespace {

// Builds one reward row per threshold, in the given order, with ids counting from 0.
ConfigRewardRanking Thresholds(std::initializer_list<int> ts) {
    ConfigRewardRanking t;
    int id = 0;
    for (int v : ts) {
        RewardRankingRecord r;
        r.id = id++;
        r.rankGetReward = v;
        t.records.push_back(r);
    }
    return t;
}

// Reduces the returned record pointers to ids, so that results can be compared by value.
std::vector<int> Ids(const std::vector<const RewardRankingRecord*>& rs) {
    std::vector<int> out;
    for (auto* r : rs) out.push_back(r->id);
    return out;
}

}  // namespace

TEST(ConfigRewardRanking, RanksAndListRowsWithRewardRows) {
    auto t = Thresholds({3, 6});
    const struct {
        int rank, row;
    } ranks[] = {{2, 2}, {3, 4}, {6, 8}, {0, 0}, {5, 6}};
    for (const auto& c : ranks) EXPECT_EQ(t.RevertRankToIndexRankingItem(c.rank), c.row) << c.rank;
    const struct {
        int row, rank;
    } rows[] = {{3, -1}, {7, -2}, {8, 6}, {4, 3}, {2, 2}, {0, 0}};
    for (const auto& c : rows) EXPECT_EQ(t.RevertIndexRankingItemToRank(c.row), c.rank) << c.row;
    // Gives the last threshold that is not above the rank: none for 2, the first for 5, the second
    // for 6 and for anything larger.
    EXPECT_EQ(t.GetIndexRewardRankingByRankCurrent(2), -1);
    EXPECT_EQ(t.GetIndexRewardRankingByRankCurrent(5), 0);
    EXPECT_EQ(t.GetIndexRewardRankingByRankCurrent(6), 1);
    EXPECT_EQ(t.GetIndexRewardRankingByRankCurrent(100), 1);
}

TEST(ConfigRewardRanking, ThresholdsPassedAndNotYetClaimed) {
    auto t = Thresholds({3, 6});
    // Climbing from rank 10 to 2 passes both thresholds. A start exactly on a threshold counts as
    // passing it, as from 6 to 4, but staying at 3 earns nothing.
    EXPECT_EQ(Ids(t.GetListRewardRanking(10, 2)), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ids(t.GetListRewardRanking(6, 4)), std::vector<int>{1});
    EXPECT_TRUE(t.GetListRewardRanking(3, 3).empty());
    // Marked after the checks above, because a claimed reward is left out of the results from here
    // on.
    LocalLeaderboard::I()->SetRewardRanking(0, true);
    EXPECT_EQ(Ids(t.GetListRewardRanking(10, 2)), std::vector<int>{1});
}

TEST(ConfigTournament, BoxProgressAndStageBonuses) {
    ConfigTournament t;
    // One entry covers boxes 0 to 9 at 5 trophies each. Opened boxes use up their trophies: 12
    // trophies with 2 boxes opened leave 12 - 2 x 5 = 2 of 5.
    t.TournamentBoxList = {{0, 9, 5}};
    const struct {
        int trophies, boxes;
        float have, need;
    } cases[] = {{12, 2, 2, 5}, {0, 0, 0, 5}, {5, 0, 5, 5}, {5, 1, 0, 5}, {10, 1, 5, 5}};
    for (const auto& c : cases) {
        auto v = t.GetTournamentBoxProgress(c.trophies, c.boxes);
        EXPECT_EQ(v.x, c.have) << c.trophies << "/" << c.boxes;
        EXPECT_EQ(v.y, c.need) << c.trophies << "/" << c.boxes;
    }
    // A box number no entry covers ends the walk instead of reading a missing entry.
    EXPECT_EQ(t.GetTournamentBoxProgress(200, 20).y, 0.f);

    ConfigTournamentRecord r;
    // The first number of a pair raises damage and the second HP. Bonuses add up over the stages:
    // damage at stage 2 is 0.1 + 0.2 + 0.3 = 0.6, and HP is 0 + 0.05 + 0.07 = 0.12. Stage -1 gives
    // 0 and drops even the base value.
    r.PercentStage2 = {0.2f, 0.05f};
    r.PercentStage3 = {0.3f, 0.07f};
    EXPECT_NEAR(r.GetPercentDMG(2, 0.1f), 0.6f, 1e-6f);
    EXPECT_NEAR(r.GetPercentDMG(1, 0.1f), 0.3f, 1e-6f);
    EXPECT_NEAR(r.GetPercentDMG(0, 0.1f), 0.1f, 1e-6f);
    EXPECT_EQ(r.GetPercentDMG(-1, 0.1f), 0.f);
    EXPECT_NEAR(r.GetPercentHP(2, 0.f), 0.12f, 1e-6f);
}

class BoxProgressFromSave : public engine::testing::EngineTest {};

TEST_F(BoxProgressFromSave, ReadsThePlayersCounts) {
    ConfigTournament t;
    t.TournamentBoxList = {{0, 2, 3}, {3, 9, 6}};
    EXPECT_EQ(t.GetTournamentBoxProgress().y, 0.f);  // no saved record yet
    auto* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    // Each call adds one trophy, so there are 4. The opened box used 3 of them, which leaves 1
    // towards the next box, also priced at 3.
    for (int i = 0; i < 4; ++i) data->SetTournamentTrophyNum();
    data->SetTournamentBoxNum();
    auto v = t.GetTournamentBoxProgress();
    EXPECT_EQ(v.x, 1.f);
    EXPECT_EQ(v.y, 3.f);
}

TEST(ConfigBattlePassNew, NodeOfAHeroAndPictures) {
    ConfigBattlePassNew t;
    for (int i = 0; i < 3; ++i) {
        BattlePassNewInfor n;
        n.id = i;
        n.numberToken = 4;
        t.records.push_back(n);
    }
    t.records[0].rewardTypeFree = RewardType::CHARACTER;
    // For a CHARACTER reward the amount holds the hero's id and not a quantity. Hero 13 is the VIP
    // reward of node 1 and the free reward of node 2, and the earlier node is returned.
    t.records[0].amountRewardFree = 12;
    t.records[2].rewardTypeFree = RewardType::CHARACTER;
    t.records[2].amountRewardFree = 13;
    t.records[1].rewardTypeVip = RewardType::CHARACTER;
    t.records[1].amountRewardVip = 13;
    EXPECT_EQ(t.GetIndexRewardByIndexCharacter(12), 0);
    EXPECT_EQ(t.GetIndexRewardByIndexCharacter(13), 1);
    EXPECT_EQ(t.GetIndexRewardByIndexCharacter(14), -1);
    EXPECT_EQ(t.TotalToken(), 12);
    t.imageCharacterBattlePassNews = {{4, SpriteHandle("a"), ""}, {4, SpriteHandle("b"), ""}};
    EXPECT_EQ(t.GetDataCharacter(4)->spriteCharacterReward.name, "a");
    EXPECT_EQ(t.GetDataCharacter(0), nullptr);
}

TEST(ConfigRewardBonusLevelBoss, BestPrizeOfADraw) {
    RewardBonusLevelBossInfor b;
    b.listRewardBonusData = {{RewardType::ZENIE, 100, 50.f}, {RewardType::HPBOOST, 2, 5.f}};
    b.indexRewardBestPrize = 1;
    EXPECT_EQ(b.GetRewardTypeBestPrize(), RewardType::HPBOOST);
    EXPECT_EQ(b.GetAmountRewardBestprize(), 2);
    // An index past the end of the prize list gives None instead of reading outside it.
    b.indexRewardBestPrize = 7;
    EXPECT_EQ(b.GetRewardTypeBestPrize(), RewardType::None);
    ConfigDailyReward daily;
    daily.configNormal.resize(30);
    EXPECT_EQ(daily.GetConfigRecord().size(), 30u);
}

TEST(BoosterConfig, IconLookupsAndTheChinaVariant) {
    BoosterConfig c;
    EXPECT_FALSE(c.GetSpriteBooster(BoosterType::HP).IsSet());
    // Added after the first lookup, which has already fixed the length at 0, so this entry is not
    // found. A table has to be filled before its first lookup.
    c.boosterInfos.push_back({0, BoosterType::HP, {}, SpriteHandle("late_en"), {}});
    EXPECT_FALSE(c.GetSpriteBooster(BoosterType::HP).IsSet());  // the length was measured when empty
    EXPECT_EQ(c.lenghtListBoosterInfor, 0);

    BoosterConfig d;
    d.boosterInfos = {{0, BoosterType::COIN, {}, SpriteHandle("coin_en"), {}},
                      {1, BoosterType::HP, {}, SpriteHandle("hp_en"), SpriteHandle("hp_cn")},
                      {2, BoosterType::HP, {}, SpriteHandle("hp2_en"), {}}};
    // Two entries are for HP and the first one wins.
    EXPECT_EQ(d.GetSpriteBooster(BoosterType::HP).name, "hp_en");
    EXPECT_FALSE(d.GetSpriteBooster(BoosterType::STUN).IsSet());
    GameManager::isChineseLanguage = true;
    EXPECT_EQ(d.GetSpriteBooster(BoosterType::HP).name, "hp_cn");
    EXPECT_EQ(d.GetSpriteBooster(BoosterType::COIN).name, "coin_en");  // no China sprite
    // The flag is static, so it is switched back for the tests that follow.
    GameManager::isChineseLanguage = false;
}
