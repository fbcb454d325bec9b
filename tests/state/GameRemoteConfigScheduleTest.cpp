// The level-boss table and the tournament windows.
#include "GameRemoteConfigTestSupport.h"

#include "state/LevelBossSchedule.h"
#include "state/TournamentSchedule.h"

#include <chrono>

using namespace std::chrono;
using Ranges = LevelBossSchedule::Ranges;

namespace {

const Ranges kDefault{{15, 10}, {50, 20}};

TEST(LevelBossScheduleTest, BossLevels) {
    const struct {
        Ranges ranges;
        std::vector<int> boss, notBoss;
    } cases[] = {
        {kDefault, {16, 26, 36, 46, 51, 71, 91, 111, 2011}, {0, 1, 14, 15, 17, 50, 56, 61, 66, 81}},
        {{{15, 0}}, {16}, {15, 17, 26, 100}},            // step 0: one boss level
        {{{15, 1}}, {}, {16, 17, 18}},                   // step 1: none
        {{{15, -1}}, {}, {14, 16, 17}},
        {{{15, -10}}, {16, 26}, {6, 14}},                // C-style remainder keeps the sign of L - b
        {{{-5, 10}}, {}, {6, 16}},                       // a negative start has no boss levels
        {{}, {}, {1, 16}},
        {{{INT32_MAX - 1, INT32_MIN}}, {INT32_MAX}, {0}},  // no overflow with extreme numbers
    };
    for (const auto& c : cases) {
        for (int l : c.boss) EXPECT_TRUE(LevelBossSchedule::IsLevelBoss(c.ranges, l)) << l;
        for (int l : c.notBoss) EXPECT_FALSE(LevelBossSchedule::IsLevelBoss(c.ranges, l)) << l;
    }
    std::vector<int> first;
    for (int l = 0; l <= 131; ++l)
        if (LevelBossSchedule::IsLevelBoss(kDefault, l)) first.push_back(l);
    EXPECT_EQ(first, (std::vector<int>{16, 26, 36, 46, 51, 71, 91, 111, 131}));
}

TEST(LevelBossScheduleTest, NextBossLevelFromProgress) {
    const struct {
        int progress, next;
    } cases[] = {{0, 16},  {14, 16}, {15, 16}, {16, 26}, {20, 26}, {25, 26}, {26, 36}, {45, 46},
                 // across the range boundary the formula lands on the old step; the hub recomputes
                 {46, 56}, {49, 56}, {50, 51}, {51, 71}, {70, 71}};
    for (const auto& c : cases) EXPECT_EQ(LevelBossSchedule::NextBossLevel(kDefault, c.progress), c.next) << c.progress;
    EXPECT_EQ(LevelBossSchedule::NextBossLevel({}, 30), 0);
    EXPECT_EQ(LevelBossSchedule::NextBossLevel({{15, 0}}, 20), 16);
    EXPECT_EQ(LevelBossSchedule::NextBossLevel({{10, INT32_MAX}}, INT32_MAX), INT32_MAX);
}

TEST(LevelBossScheduleTest, ProgressCountedWithBossNodes) {
    const struct {
        int level, real;
    } cases[] = {{10, 10}, {15, 15}, {16, 17}, {20, 21}, {26, 28}, {50, 54}, {51, 56}, {60, 65}};
    for (const auto& c : cases) EXPECT_EQ(LevelBossSchedule::RealLevelProgress(kDefault, c.level), c.real) << c.level;
    EXPECT_EQ(LevelBossSchedule::RealLevelProgress({}, 40), 40);
    // A step of 0 counts nothing for its own range and one node for a span it covers.
    EXPECT_EQ(LevelBossSchedule::RealLevelProgress({{10, 0}}, 20), 21);
    EXPECT_EQ(LevelBossSchedule::RealLevelProgress({{10, 0}, {20, 5}}, 30), 31 + 2 + 1);
}

TEST(LevelBossScheduleTest, FirstBoss) {
    EXPECT_FALSE(LevelBossSchedule::IsPlayFirstBoss(kDefault, 16));
    EXPECT_TRUE(LevelBossSchedule::IsPlayFirstBoss(kDefault, 17));
    EXPECT_TRUE(LevelBossSchedule::IsPlayFirstBoss({}, 0));
    EXPECT_FALSE(LevelBossSchedule::IsPlayFirstBoss({}, -1));
}

TEST(LevelBossScheduleTest, MiniMapWindow) {
    const struct {
        int progress, current, count;
        std::vector<int> entries;
    } cases[] = {
        {14, 2, 5, {12, 13, 14, -1, 15}},
        // the next level is a boss level: the window centres on its node
        {15, 2, 5, {13, 14, -1, 15, 16}},
        {30, 1, 4, {29, 30, 31, 32}},
        // two boss nodes in one window: the second goes in at its value's original position, one
        // value before that boss value
        {20, 0, 12, {20, 21, 22, 23, -1, 24, 25, 26, 27, 28, 29, 30}},
        // kept inside the list at both ends
        {0, 5, 3, {0, 1, 2}},
        {3, -20, 3, {4, 5, 6}},
        {5, 0, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelBossSchedule::ListIndexLevel(kDefault, c.progress, c.current, c.count), c.entries) << c.progress;
    EXPECT_EQ(LevelBossSchedule::ListIndexLevel(kDefault, INT32_MAX, 0, 3).size(), 3u);
    EXPECT_EQ(LevelBossSchedule::ListIndexLevel(kDefault, 0, 0, INT32_MAX).size(),
              static_cast<size_t>(LevelBossSchedule::kMaxWindow));
}

using Schedule = RemoteConfigFixture;

TEST_F(Schedule, TheInsertedBossLevelFollowsTheTableWhileInsertingIsOn) {
    Create();
    storyProgress = 16;
    config->SetData("");
    EXPECT_EQ(config->IndexLevelInsertBoss(), 0);  // off: not computed
    insertLevelBoss = true;
    config->SetData("");
    EXPECT_EQ(config->IndexLevelInsertBoss(), 26);
    storyProgress = 26;
    config->SetIndexLevelInsertLevelBoss();
    EXPECT_EQ(config->indexLevelInsertBoss, 36);
    EXPECT_EQ(config->GetRealLevelProgressWhenInsertLevelBoss(26), 28);
    EXPECT_EQ(config->GetListIndexLevel(14, 2, 5), (std::vector<int>{12, 13, 14, -1, 15}));
}

KivFramework::DateTime Day(int y, unsigned m, unsigned d) { return KivFramework::DateTime(sys_days(year{y} / m / d)); }

TEST(TournamentScheduleTest, WindowsOfThePreviousCurrentAndNextWeek) {
    // Wednesday 4 March 2026; the previous week begins on Sunday 22 February.
    const auto wednesday = Day(2026, 3, 4) + hours(15) + minutes(20);
    const struct {
        std::vector<std::string> codes;
        std::vector<std::pair<int, int>> days;  // each week's windows as days from its Sunday
    } cases[] = {
        {{"T7", "CN"}, {{6, 8}}},              // Saturday to Monday
        {{"T2", "T3", "T4"}, {{1, 4}}},        // Monday to Thursday
        {{"T2", "T4"}, {{1, 2}, {3, 4}}},
        {{"CN"}, {{0, 1}}},
        {{"T5"}, {{4, 5}}},
        {{"T3", "T3", "T4"}, {{2, 4}}},        // a repeated day is ignored
        {{"T6", "T2"}, {{5, 6}, {1, 2}}},      // an earlier weekday opens another run
        {{"T6", "T7", "CN", "T2"}, {{5, 9}}},  // through Sunday into Monday
        {{"xx"}, {{0, 1}}},                    // unknown codes are Sunday
        // past Sunday into Monday, then Sunday again: the run ends there instead of turning back
        {{"T6", "T7", "CN", "T2", "CN", "T3"}, {{5, 9}, {0, 1}, {2, 3}}},
        {{"T6", "CN", "T2", "T3", "T2"}, {{5, 9}, {1, 2}}},
    };
    for (const auto& c : cases) {
        TournamentSchedule::Windows expected;
        for (int week : {0, 7, 14})
            for (const auto& [from, to] : c.days)
                expected.emplace_back(Day(2026, 2, 22) + days(week + from), Day(2026, 2, 22) + days(week + to));
        EXPECT_EQ(TournamentSchedule::Build(c.codes, wednesday), expected) << c.codes.front();
    }
    // On a Sunday the current week begins that day.
    const auto sunday = TournamentSchedule::Build({"CN"}, Day(2026, 3, 1));
    ASSERT_EQ(sunday.size(), 3u);
    EXPECT_EQ(sunday[0].first, Day(2026, 2, 22));
    EXPECT_EQ(sunday[1].first, Day(2026, 3, 1));
}

TEST(TournamentScheduleTest, RepeatedRunsAndLongListsStayBounded) {
    // The same run twice in one week: one window per start.
    const auto windows = TournamentSchedule::Build({"T2", "T4", "T2"}, Day(2026, 3, 4));
    EXPECT_EQ(windows.size(), 6u);
    std::vector<std::string> many(1000, "T3");
    EXPECT_EQ(TournamentSchedule::Build(many, Day(2026, 3, 4)).size(), 3u);
    EXPECT_TRUE(TournamentSchedule::Build({}, Day(2026, 3, 4)).empty());
}

TEST_F(Schedule, TheTournamentWindowsUseTheServerClock) {
    Create();
    config->SetData(R"({"dataTournamentDayOpen":"{\"level\":[-4],\"day\":[]}"})");
    config->GetDataDayOpenTournament();  // the server clock is not known yet
    EXPECT_EQ(config->GetLevelBeginShowTournament(), 0);
    EXPECT_TRUE(config->GetListDayOpenTournament().empty());

    serverTime = Day(2026, 3, 4) + hours(9);
    config->GetDataDayOpenTournament();
    config->GetDataDayOpenTournament();  // recomputing replaces, never duplicates
    const TournamentSchedule::Windows expected{{Day(2026, 2, 28), Day(2026, 3, 2)},
                                               {Day(2026, 3, 7), Day(2026, 3, 9)},
                                               {Day(2026, 3, 14), Day(2026, 3, 16)}};
    EXPECT_EQ(config->GetListDayOpenTournament(), expected);

    config->SetData("");
    config->GetDataDayOpenTournament();
    EXPECT_EQ(config->GetLevelBeginShowTournament(), 15);
    EXPECT_EQ(GameRemoteConfig::ConverStringToDayWeek("T7"), 6);
}

TEST_F(Schedule, WithoutAHookTheDeviceClockStandsInForTheServer) {
    RemoteConfigHooks::ServerTimeUtc = {};
    engine::Clock::SetUtcNow(Day(2026, 3, 4) + hours(9));
    Create();
    config->SetData("");
    config->GetDataDayOpenTournament();
    ASSERT_EQ(config->GetListDayOpenTournament().size(), 3u);
    EXPECT_EQ(config->GetListDayOpenTournament()[0].first, Day(2026, 2, 28));
}

}  // namespace
