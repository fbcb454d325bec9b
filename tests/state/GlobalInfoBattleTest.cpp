// The player's fighter choice, battle results and the enemy's bonuses for the next match.
#include "engine/core/Random.h"
#include "tests/state/GlobalInfoFixture.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

using Tci = TournamentCharInfo;

// A first stage with the player in slot 0.
void OpenBracket(GameData* data) {
    // The reset comes first so that no result from an earlier row survives, and the next-stage
    // flag is cleared last so that a true value seen later comes from the booked battle.
    data->ResetTournamentStage();
    std::vector<Tci> entrants{Tci(true, 5, 1, 0.f, 0.f)};
    for (int i = 1; i < 8; ++i) entrants.emplace_back(false, i, 0, 0.f, 0.f);
    data->SetTournamentCharList(0, entrants);
    data->SetUpdateNextStage(false);
}

void ActivateRemoveAdsOffer(GameData* data) {
    // Three steps of progress make the offer active, which booking a battle needs before it can
    // use it. The used flag is static and is not part of the saved data, so it is cleared by hand
    // for each row.
    for (int i = 0; i < 3; ++i) data->SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    GameData::HasUseRemoveAdsOffer = false;
}

}  // namespace

TEST_F(GlobalInfoTest, SaveFightP1SelectsAndSavesTheFighter) {
    GameManager::P1FighterID.clear();
    GlobalInfo::SaveFightP1(4);
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{4});
    EXPECT_EQ(data->LastSelectFighter().at(0), 4);
    EXPECT_TRUE(data->DataChanged());

    // The list overload takes only the first entry: of {5, 9} just 5 is selected, and 5 is also
    // what gets saved.
    GlobalInfo::SaveFightP1(std::vector<int>{5, 9});
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{5});
    EXPECT_EQ(data->LastSelectFighter().at(0), 5);

    // The earlier calls have already marked the data as changed. Clearing the mark is what lets
    // the last check show that an empty list saves nothing.
    data->SetDataChanged(false);
    GlobalInfo::SaveFightP1(std::vector<int>{});  // nothing to select
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{5});
    EXPECT_FALSE(data->DataChanged());
}

TEST_F(GlobalInfoTest, AWinIsBookedInTheSavedModeWithItsModeSpecificSteps) {
    // The win takes no mode argument and reads the current one from the saved data. VERSUS moves
    // the story on and clears the boss choice, TOURNAMENT settles the player's slot, and the other
    // two modes do neither.
    const struct {
        GameMode mode;
        bool storyAdvances;  // and the boss-event choice is cleared
        bool settlesStage;
    } cases[] = {
        {GameMode::VERSUS, true, false},
        {GameMode::TOURNAMENT, false, true},
        {GameMode::EVENT, false, false},
        {GameMode::SURVIVAL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Loads a fresh record for each row. Otherwise the counts and the story progress would add
        // up from one row to the next.
        data->SetData("");
        // Start values that differ from the cleared -1, so a choice that was kept and a choice
        // that was cleared can be told apart.
        data->SetStoryModeProgress(1);
        data->SetIndexCurrentBossEvent(3);
        data->SetIndexSkinCurrentBossEvent(2);
        data->SetCurrentGameMode(c.mode);
        OpenBracket(data);
        ActivateRemoveAdsOffer(data);
        // The setup above changes the data itself. Without this line the final check would pass
        // even if the win marked nothing.
        data->SetDataChanged(false);

        GlobalInfo::AddWinBattle();

        EXPECT_EQ(data->GetWinCount(c.mode), 1);
        EXPECT_EQ(data->GetLoseCount(c.mode), 0);
        EXPECT_TRUE(GameData::HasUseRemoveAdsOffer);
        EXPECT_EQ(data->GetRemoveAdsOffer("RemoveAdsOffer1")->NumLeftToDeactive, 4);
        EXPECT_EQ(data->GetStoryModeProgress(), c.storyAdvances ? 2 : 1);
        EXPECT_EQ(data->IndexCurrentBossEvent(), c.storyAdvances ? -1 : 3);
        EXPECT_EQ(data->IndexSkinCurrentBossEvent(), c.storyAdvances ? -1 : 2);
        const auto& stage = *data->GetTournamentCharList(0);
        // Slot 0 is the player. It must stay UNKNOWN outside a tournament even though an open
        // stage exists, so the mode decides here and not the presence of a bracket.
        EXPECT_EQ(stage[0].Status, c.settlesStage ? TournamentCharStatus::WIN : TournamentCharStatus::UNKNOWN);
        EXPECT_EQ(data->IsUpdateNextStage(), c.settlesStage);
        EXPECT_TRUE(data->DataChanged());
    }
}

TEST_F(GlobalInfoTest, ALossIsBookedInTheGivenModeNotTheSavedOne) {
    const struct {
        GameMode mode;
        bool settlesStage;
    } cases[] = {{GameMode::TOURNAMENT, true}, {GameMode::VERSUS, false}, {GameMode::EVENT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        data->SetData("");
        // SURVIVAL is saved but appears in no row, so a loss booked under the saved mode would
        // show up in its count.
        data->SetCurrentGameMode(GameMode::SURVIVAL);
        data->SetStoryModeProgress(1);
        OpenBracket(data);
        ActivateRemoveAdsOffer(data);

        GlobalInfo::AddLoseBattle(c.mode);

        EXPECT_EQ(data->GetLoseCount(c.mode), 1);
        EXPECT_EQ(data->GetLoseCount(GameMode::SURVIVAL), 0);
        EXPECT_TRUE(GameData::HasUseRemoveAdsOffer);
        // A loss never moves the story in these rows, not even in VERSUS, where a win would take
        // it from 1 to 2.
        EXPECT_EQ(data->GetStoryModeProgress(), 1);
        const auto& stage = *data->GetTournamentCharList(0);
        EXPECT_EQ(stage[0].Status, c.settlesStage ? TournamentCharStatus::LOSE : TournamentCharStatus::UNKNOWN);
        EXPECT_EQ(data->IsPlayerLoseTournament(), c.settlesStage);
    }
}

TEST_F(GlobalInfoTest, BookingAWinEndsTheTutorialBattlesTracking) {
    GlobalInfo::IsTrackingTutorialBattle = true;
    GlobalInfo::AddWinBattle();
    EXPECT_FALSE(GlobalInfo::IsTrackingTutorialBattle);
}

TEST_F(GlobalInfoTest, StoryEnemyBonusesFollowTheLevelRecord) {
    // HP bonuses add up over the upgrade levels while damage grows evenly: level 3 gives 0.1 + 0.2
    // + 0.3 = 0.6 HP and 3 * 0.05 = 0.15 damage. An HPScale of 1.25 replaces the HP sum with 0.25
    // and leaves damage at its level, here 2 * 0.05 = 0.1.
    const struct {
        int progress;
        bool tournament;
        float hp;
        float dmg;
        int chosenLevel;  // the record made the match's enemy record; -1 none
    } cases[] = {
        {0, false, 0.1f, 0.05f, -1},
        {1, false, 0.25f, 0.1f, -1},  // HPScale 1.25
        {2, false, 0.6f, 0.15f, -1},  // a boss level outside a tournament stays
        {2, true, 0.25f, 0.1f, 1},    // in a tournament the level before the boss
        {3, true, 1.0f, 0.2f, -1},
        {9, false, 1.0f, 0.2f, -1},   // past the last level: the last record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + (c.tournament ? " in a tournament" : ""));
        data->SetData("");
        data->SetStoryModeProgress(c.progress);
        GameManager::isPlayTournament = c.tournament;
        // The enemy record is static, so one left by the tournament row would otherwise be found
        // by the rows that expect none.
        GameManager::enemyInfor.reset();

        // The false argument selects the story tables; true selects those of the boss event.
        GlobalInfo::SetEnemyHpDmgScale(false);

        // In this vector x is the HP bonus and y is the damage bonus.
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.x, c.hp);
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.y, c.dmg);
        if (c.chosenLevel < 0) {
            EXPECT_FALSE(GameManager::enemyInfor.has_value());
        } else {
            ASSERT_TRUE(GameManager::enemyInfor.has_value());
            EXPECT_EQ(GameManager::enemyInfor->Level, c.chosenLevel);
        }
    }
}

TEST_F(GlobalInfoTest, ATournamentBossAtTheFirstLevelStaysAtTheFirstLevel) {
    // With the progress at 0 there is no level before the boss. The step back must stop at 0 and
    // not reach index -1, and the record is still made the match's enemy record.
    story->records[0].TypeLevel = EnemyLevelType::Boss;
    GameManager::isPlayTournament = true;
    GlobalInfo::SetEnemyHpDmgScale(false);
    EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.x, 0.1f);
    ASSERT_TRUE(GameManager::enemyInfor.has_value());
    EXPECT_EQ(GameManager::enemyInfor->Level, 0);
}

TEST_F(GlobalInfoTest, EnemyLevelsAreDrawnSeparatelyForHpAndDamage) {
    // Widens the first record to the levels 1 to 4, both ends included, so that the draws have
    // something to choose between.
    story->records[0].MinUpgradeLevel = 1;
    story->records[0].MaxUpgradeLevel = 4;
    std::set<std::pair<int, int>> levels;  // (HP level, damage level)
    // Fixed seeds make the result repeatable. A hundred of them are enough for each level to turn
    // up in both draws.
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        GlobalInfo::SetEnemyHpDmgScale(false);
        // HP level n sums 0.1 .. n/10; damage level n is 0.05 n.
        const float hp = GameManager::PercentValue_P2.x;
        const float dmg = GameManager::PercentValue_P2.y;
        int hpLevel = 0;
        // Finds the level from the HP sum, which equals 0.05 * n * (n + 1): 0.6 gives n = 3. The
        // tolerance absorbs the rounding of float sums, and a level left at 0 means that no level
        // fits.
        for (int n = 1; n <= 4; ++n)
            if (std::abs(hp - 0.05f * n * (n + 1)) < 1e-5f) hpLevel = n;
        // Rounded rather than cut off, because 0.15f / 0.05f may come out just below 3.
        const int dmgLevel = static_cast<int>(std::lround(dmg / 0.05f));
        ASSERT_NE(hpLevel, 0) << hp;
        ASSERT_GE(dmgLevel, 1);
        ASSERT_LE(dmgLevel, 4);
        levels.insert({hpLevel, dmgLevel});
    }
    // Every level of the inclusive range shows up, and the two draws differ at times.
    std::set<int> hpSeen, dmgSeen;
    // If a single draw served both bonuses, the two levels of each pair would be equal and this
    // would stay false.
    bool differ = false;
    for (auto [h, d] : levels) {
        hpSeen.insert(h);
        dmgSeen.insert(d);
        differ = differ || h != d;
    }
    EXPECT_EQ(hpSeen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(dmgSeen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(differ);
}

TEST_F(GlobalInfoTest, AScaledHpLevelMakesNoDrawForHp) {
    data->SetStoryModeProgress(1);  // HPScale 1.25
    // Counts draws by comparing generator states: after the same seed, the call must leave the
    // state that a known number of plain draws leaves. An extra or missing draw would shift every
    // later random result of the match.
    engine::Random::InitState(42);
    GlobalInfo::SetEnemyHpDmgScale(false);
    const auto afterScaled = engine::Random::state();
    engine::Random::InitState(42);
    engine::Random::NextUInt();  // the damage level only
    EXPECT_EQ(afterScaled, engine::Random::state());
    EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.x, 0.25f);

    data->SetData("");  // level 0: HP and damage both drawn
    engine::Random::InitState(42);
    GlobalInfo::SetEnemyHpDmgScale(false);
    const auto afterDrawn = engine::Random::state();
    engine::Random::InitState(42);
    // One step for HP and one for damage. Both are taken although this level's range allows only
    // one result, so the number of draws does not depend on the width of the range.
    engine::Random::NextUInt();
    engine::Random::NextUInt();
    EXPECT_EQ(afterDrawn, engine::Random::state());
}

TEST_F(GlobalInfoTest, BossEventBonusesFollowTheRangeOfTheEventMatchCount) {
    // A count past every range keeps the last range.
    const struct {
        int matches;
        float hp;
        float dmg;
    } cases[] = {{0, 0.1f, 0.05f}, {2, 0.1f, 0.05f}, {3, 0.6f, 0.15f}, {5, 0.6f, 0.15f}, {6, 0.6f, 0.15f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matches);
        data->SetData("");
        data->SetStoryModeProgress(3);  // the story level must not matter
        for (int i = 0; i < c.matches; ++i) data->AddMatchCount(GameMode::EVENT);
        GlobalInfo::SetEnemyHpDmgScale(true);
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.x, c.hp);
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.y, c.dmg);
    }
    // Falling back to the last range is normal, so it must not be logged as a range that could not
    // be found.
    EXPECT_FALSE(Log().Contains("no boss-event range"));
}

TEST_F(GlobalInfoTest, AnEnemyWithoutUpgradeLevelsPlaysUnscaledButKeepsItsHpScale) {
    // Fighter 2 has no upgrade levels, so the bonuses drawn from them are 0. The 0.25 in the
    // second row comes from the level record's HPScale, which does not look at the fighter.
    const struct {
        std::vector<int> p2;
        int progress;
        bool bossEvent;
        float hp;
    } cases[] = {
        {{2}, 0, false, 0.f},
        {{2}, 1, false, 0.25f},  // HPScale needs no upgrade levels
        {{2}, 0, true, 0.f},
        {{}, 0, false, 0.f},     // no enemy chosen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        data->SetData("");
        data->SetStoryModeProgress(c.progress);
        GameManager::P2FighterID = c.p2;
        GlobalInfo::SetEnemyHpDmgScale(c.bossEvent);
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.x, c.hp);
        EXPECT_FLOAT_EQ(GameManager::PercentValue_P2.y, 0.f);
    }

    // No tables at all.
    GameManager::P2FighterID = {6};
    ConfigDataManager::configEnemy = nullptr;
    ConfigDataManager::configBossEvent = nullptr;
    ConfigDataManager::configUpgradeLevel = nullptr;
    for (bool bossEvent : {false, true}) {
        // A value the call cannot produce, so the zeros prove that both parts were written and not
        // just left over.
        GameManager::PercentValue_P2 = {-1.f, -1.f};
        GlobalInfo::SetEnemyHpDmgScale(bossEvent);
        EXPECT_EQ(GameManager::PercentValue_P2, engine::Vector2(0.f, 0.f));
    }
}
