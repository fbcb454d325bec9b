// Boss events, season and battle-pass claims, the tournament bracket and dates, the Christmas chain,
// and the stored date text.
#include "tests/state/GameDataFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/GameRemoteConfig.h"
#include "state/RemoteConfigHooks.h"

#include <chrono>

namespace {

using Tci = TournamentCharInfo;
using KivFramework::DateTime;

// Checks the record's timed and staged features: boss pop-ups, reward claims, the tournament and
// the Christmas chain. Some queries also write, storing a missing entry or repairing a date, so
// the tests look at the stored members and the change flag as well as at the answers. Results that
// depend on time or chance are made repeatable by setting the engine's clock and random seed. This
// helper builds the UTC times that the date tests compare with. Several settings are static and
// outlive a record, so tests change them before the calls that depend on them.
DateTime Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

}  // namespace

TEST_F(GameDataTest, TheBossPopupIsDueEveryFiveLevelsFromFourUntilShown) {
    struct Case {
        int progress;
        bool due;
    };
    // Due when the progress leaves 4 on division by 5: 4, 9 and 14 are due, while 3 and 5 on
    // either side of the first are not.
    for (const Case c : {Case{3, false}, Case{4, true}, Case{5, false}, Case{9, true}, Case{14, true}}) {
        SCOPED_TRACE(c.progress);
        Fresh();
        data->SetStoryModeProgress(c.progress);
        data->SetDataChanged(false);
        // This query writes: at a due level without an entry it stores one marked as not shown,
        // which also marks the record changed. The flag was cleared just before so that this can
        // be seen.
        EXPECT_EQ(data->IsShowBossEventPopup(), c.due);
        // Asking at a due level stores its false entry.
        EXPECT_EQ(R().BossEventProgress.ContainsKey(c.progress), c.due);
        EXPECT_EQ(data->DataChanged(), c.due);
        EXPECT_FALSE(data->BossEventHasShow(c.progress));
        // Marks the current level as shown, due or not, so the pop-up cannot come up twice for it.
        data->SetBossEventProgress();
        EXPECT_FALSE(data->IsShowBossEventPopup());
        EXPECT_TRUE(data->BossEventHasShow(c.progress));
    }
    // Continues on the record of the last case, where no reward was counted yet, so two calls give
    // 2.
    data->SetBossEventRewardCount();
    data->SetBossEventRewardCount();
    EXPECT_EQ(data->GetBossEventRewardCount(), 2);
}

TEST_F(GameDataTest, TheInsertedBossPopupWaitsForTheInsertedLevel) {
    Fresh();
    GameManager::isInsertLevelBoss = true;
    // The level being played is the progress plus one, so an inserted boss at 16 is due at
    // progress 15 and not at 14.
    GameRemoteConfigSingleton::I()->indexLevelInsertBoss = 16;
    data->SetStoryModeProgress(14);
    EXPECT_FALSE(data->IsShowBossEventPopupNew());
    data->SetStoryModeProgress(15);
    EXPECT_TRUE(data->IsShowBossEventPopupNew());
    data->SetIndexLevelInsertBossPre(16);  // already met
    EXPECT_FALSE(data->IsShowBossEventPopupNew());
    // Put back so that the next refusal can only come from the level being marked as shown, not
    // from the boss already met.
    data->SetIndexLevelInsertBossPre(-1);
    data->SetBossEventProgress();
    EXPECT_FALSE(data->IsShowBossEventPopupNew());
}

TEST_F(GameDataTest, WithoutInsertedBossesTheBossPopupFollowsTheBossLevels) {
    // The default schedule: boss levels 16, 26, 36, 46, 51, 71, ...; the level played is progress + 1.
    struct Case {
        int progress;
        bool due;
    };
    // Progress 15, 25 and 50 lead to levels 16, 26 and 51, which are boss levels. Progress 49
    // leads to level 50, which is not, so the spacing is not a fixed ten.
    for (const Case c : {Case{14, false}, Case{15, true}, Case{16, false}, Case{25, true}, Case{49, false}, Case{50, true}}) {
        SCOPED_TRACE(c.progress);
        Fresh();
        data->SetStoryModeProgress(c.progress);
        EXPECT_EQ(data->IsShowBossEventPopupNew(), c.due);
        // As with the older pop-up, asking stores an entry at due levels only.
        EXPECT_EQ(R().BossEventProgress.ContainsKey(c.progress), c.due);
        data->SetBossEventProgress();
        EXPECT_FALSE(data->IsShowBossEventPopupNew());
    }
}

TEST_F(GameDataTest, SeasonAndBattlePassClaimsIgnoreIndexesOutsideTheirLists) {
    Fresh();
    // The season lists have three places, so -1 and 3 are the nearest indexes outside. Reads
    // answer false and writes are dropped without growing the list.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(data->GetEventSeasonReward(EventGroupType::Candy, bad));
        data->SetEventSeasonReward(EventGroupType::Ads, bad);
    }
    data->SetEventSeasonReward(EventGroupType::Candy, 1);
    // In the list form, 0 and 2 are claimed while 9 is skipped, so one bad index does not stop the
    // others.
    data->SetEventSeasonReward(static_cast<EventGroupType>(7), std::vector<int>{0, 2, 9});  // any but Candy: adverts
    EXPECT_EQ(data->EventSeasonCandyReward(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(data->EventSeasonAdsReward(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(data->GetEventSeasonReward(EventGroupType::Ads, 2));

    // The battle pass has four nodes here, so the first index past the end is 4.
    for (int bad : {-1, 4}) {
        EXPECT_FALSE(data->IsClaimRewardFreeBattlePassNew(bad));
        EXPECT_FALSE(data->IsClaimRewardVipBattlePassNew(bad));
        data->SetClaimRewardFreeBattlePassNew(bad);
        data->SetClaimRewardVipBattlePassNew(bad);
    }
    // Different nodes are claimed in the two lists, so a claim that landed in the wrong list would
    // show.
    data->SetClaimRewardVipBattlePassNew(3);
    data->SetClaimRewardFreeBattlePassNew(0);
    EXPECT_EQ(R().battlePassNewVipHasClaim, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(R().battlePassNewFreeHasClaim, (std::vector<bool>{true, false, false, false}));

    data->SetListIndexCharacterChangeReward(5);
    // Adding the same index again must leave a single entry.
    data->SetListIndexCharacterChangeReward(5);
    EXPECT_EQ(R().listIndexCharacterChangeReward, std::vector<int>{5});
    EXPECT_TRUE(data->IsIndexCharacterHasChangeReward(5));
    EXPECT_FALSE(data->IsIndexCharacterHasChangeReward(4));
}

TEST_F(GameDataTest, TheRemoteConfigurationsHooksAnswerFromTheRecord) {
    Fresh();
    // Wired as the start-up wires them.
    RemoteConfigHooks::GetStoryModeProgress = [this] { return data->GetStoryModeProgress(); };
    RemoteConfigHooks::GetNumberAdsUnlockVip = [this] { return data->GetNumberAdsUnlockVip(); };
    RemoteConfigHooks::SetUseVipBattlePassNew = [this] { data->SetUseVipBattlePassNew(); };
    data->SetStoryModeProgress(12);
    data->SetNumberAdsUnlockVip(7);
    EXPECT_EQ(RemoteConfigHooks::GetStoryModeProgress(), 12);
    EXPECT_EQ(RemoteConfigHooks::GetNumberAdsUnlockVip(), 7);
    // Setting the progress and the advert count above may already have marked the record, so the
    // flag is cleared to test the hook's own effect.
    data->SetDataChanged(false);
    EXPECT_FALSE(data->HasUseVipBattlePassNew());
    RemoteConfigHooks::SetUseVipBattlePassNew();
    EXPECT_TRUE(data->HasUseVipBattlePassNew());
    EXPECT_TRUE(data->DataChanged());
    EXPECT_EQ(data->GetNumberAdsUnlockVip(), 7);  // the adverts stay counted
    // The hooks are static and hold a pointer to this fixture; left in place, they would point to
    // a destroyed object after the test.
    RemoteConfigHooks::Clear();
}

TEST_F(GameDataTest, SettlingAStageDecidesEveryPairOnce) {
    Fresh();
    EXPECT_TRUE(data->IsUpdateNextStage());  // no stage yet
    EXPECT_EQ(data->GetTournamentStage(), -1);
    data->SetTournamentCharStatus(true);  // no stage: nothing
    // Before a stage is set, the first list holds eight default entries, and settling must leave
    // them untouched.
    EXPECT_EQ(R().TournamentCharStage1, std::vector<Tci>(8));
    EXPECT_FALSE(data->IsPlayerLoseTournament());

    // The pairs without the player are decided by chance, so the checks are repeated with several
    // fixed seeds. They test the rule for a pair, not who wins it.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        EXPECT_EQ(data->ResetTournamentStage(), 0);
        // Cleared so that the later check proves that settling the stage turned it on again.
        data->SetUpdateNextStage(false);
        EXPECT_FALSE(data->IsUpdateNextStage());
        // The player takes slot 0 and faces slot 1; the other pairs are 2-3, 4-5 and 6-7.
        std::vector<Tci> entrants{Tci(true, 5, 1, 0.f, 0.f)};
        for (int i = 1; i < 8; ++i) entrants.emplace_back(false, i, 0, 0.f, 0.f);
        data->SetTournamentCharList(0, entrants);
        // The argument is the player's own result. It fixes the player's pair, so slot 0 wins and
        // slot 1 loses whatever the seed.
        data->SetTournamentCharStatus(true);
        const auto& b = *data->GetTournamentCharList(0);
        EXPECT_EQ(b[0].Status, TournamentCharStatus::WIN);
        EXPECT_EQ(b[1].Status, TournamentCharStatus::LOSE);
        for (size_t i = 2; i < 8; i += 2) {
            // The left slot must be decided and must differ from the right one, so a pair cannot
            // have two winners or two losers.
            EXPECT_NE(b[i].Status, TournamentCharStatus::UNKNOWN);
            EXPECT_NE(b[i].Status, b[i + 1].Status);
        }
        EXPECT_TRUE(data->IsUpdateNextStage());
        EXPECT_FALSE(data->IsPlayerLoseTournament());
    }

    // A lost final: the player's slot loses and the right slot is the winner.
    EXPECT_EQ(data->SetTournamentStage(), 1);
    // The stage moves on by one with each call, from 0 through 1 to the final, stage 2.
    EXPECT_EQ(data->SetTournamentStage(), 2);
    // Only one entrant is given for the final's two slots; the other slot must be filled with a
    // default entry.
    data->SetTournamentCharList(2, {Tci(true, 5, 1, 0.f, 0.f)});
    EXPECT_EQ(data->GetTournamentCharList(2)->at(1), Tci());
    // Starts as true so that the check after the call proves that the output is written even when
    // there is no winner yet.
    bool isLeft = true;
    EXPECT_EQ(data->GetTournamentCharVictory(isLeft), nullptr);
    EXPECT_FALSE(isLeft);
    data->SetTournamentCharStatus(false);
    EXPECT_TRUE(data->IsPlayerLoseTournament());
    const Tci* winner = data->GetTournamentCharVictory(isLeft);
    ASSERT_NE(winner, nullptr);
    // The result points into the stored list rather than to a copy, so it is only usable while
    // that list is unchanged.
    EXPECT_EQ(winner, &data->GetTournamentCharList(2)->at(1));
    EXPECT_FALSE(isLeft);
    // The stages are 0 to 2, and a number on either side gives a null pointer.
    EXPECT_EQ(data->GetTournamentCharList(3), nullptr);
    EXPECT_EQ(data->GetTournamentCharList(-1), nullptr);

    data->SetTournamentTrophyNum();
    data->SetTournamentBoxNum();
    EXPECT_EQ(data->GetTournamentTrophyNum(), 1);
    EXPECT_EQ(data->GetTournamentBoxNum(), 1);
}

TEST_F(GameDataTest, TournamentDatesAreStoredAsInvariantTextAndRepaired) {
    // The clock is set not to follow the frames, so stored and expected times can be compared to
    // the second.
    engine::Clock::SetUtcNow(Utc(2024, 3, 9, 14, 5, 7), /*followFrames=*/false);
    Fresh();
    // Nothing stored: the start reads as now and nothing is written.
    EXPECT_EQ(data->GetDateStartTournament(), Utc(2024, 3, 9, 14, 5, 7));
    // Reading the start falls back to the current time without storing it, unlike reading the end
    // below.
    EXPECT_TRUE(R().dateStartTournament.empty());
    // An empty end is repaired to now and three days later.
    EXPECT_EQ(data->GetDateEndTournament(), Utc(2024, 3, 12, 14, 5, 7));
    // Month comes before day, with two digits each. The one read of the end has filled in both
    // members.
    EXPECT_EQ(R().dateStartTournament, "03/09/2024 14:05:07");
    EXPECT_EQ(R().dateEndTournament, "03/12/2024 14:05:07");

    // Eleven days later, the stored dates can be told apart from the current time.
    engine::Clock::SetUtcNow(Utc(2024, 3, 20), false);
    data->SetDateStartTournament();  // a start is stored: kept
    EXPECT_EQ(data->GetDateStartTournament(), Utc(2024, 3, 9, 14, 5, 7));
    data->ResetDateStartTournament();
    // Unlike the set call, a reset replaces a stored start, and the end follows at three days
    // later: 20 + 3 = 23.
    EXPECT_EQ(data->GetDateStartTournament(), Utc(2024, 3, 20));
    EXPECT_EQ(data->GetDateEndTournament(), Utc(2024, 3, 23));

    // Unreadable text (another format, a date that does not exist) is repaired when read.
    LoadMembers(R"("dateStartTournament":"2024-03-01T00:00:00","dateEndTournament":"02/30/2024 00:00:00")");
    data->SetDataChanged(false);
    // Neither text can be read, so both dates are built anew from the clock at 20 March. The day
    // 30 February has the right format but does not exist.
    EXPECT_EQ(data->GetDateEndTournament(), Utc(2024, 3, 23));
    EXPECT_EQ(R().dateStartTournament, "03/20/2024 00:00:00");
    // A read that repairs must mark the record, or the new dates would not be known as something
    // to save.
    EXPECT_TRUE(data->DataChanged());
}

TEST_F(GameDataTest, DateTextReadsOnlyTheInvariantForm) {
    struct Case {
        const char* text;
        bool ok;
        DateTime at;
    };
    // Month, day and hour may have one digit, but not three or a sign. The date must exist, so 29
    // February passes in 2024 and fails in 2023. A missing time, a trailing space and the year
    // 9999 are refused as well.
    const Case cases[] = {
        {"03/09/2024 14:05:07", true, Utc(2024, 3, 9, 14, 5, 7)},
        {"3/9/2024 4:05:07", true, Utc(2024, 3, 9, 4, 5, 7)},
        {"02/29/2024 23:59:59", true, Utc(2024, 2, 29, 23, 59, 59)},
        {"02/29/2023 00:00:00", false, {}},
        {"13/01/2024 00:00:00", false, {}},
        {"00/10/2024 00:00:00", false, {}},
        {"01/01/2024 24:00:00", false, {}},
        {"01/01/2024 00:60:00", false, {}},
        {"01/01/9999 00:00:00", false, {}},
        {"01/01/2024 00:00:00 ", false, {}},
        {"01/01/2024", false, {}},
        {"", false, {}},
        {"-1/01/2024 00:00:00", false, {}},
        {"001/01/2024 00:00:00", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime out{};
        EXPECT_EQ(GameData::TryParseDateText(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.at);
            DateTime again{};
            // Writing the date and reading it again must give the same moment, even when the input
            // had single digits and the written text is padded.
            ASSERT_TRUE(GameData::TryParseDateText(GameData::FormatDateText(out), again));
            EXPECT_EQ(again, out);
        }
    }
}

TEST_F(GameDataTest, DaysSinceADayOfTheYearCountAcrossNewYear) {
    EXPECT_EQ(GameData::DayOfYear(Utc(2024, 1, 1)), 1);
    // The time of day does not count: 23:00 on the last day is still day 366 of a leap year.
    EXPECT_EQ(GameData::DayOfYear(Utc(2024, 12, 31, 23)), 366);
    EXPECT_EQ(GameData::DayOfYear(Utc(2023, 12, 31)), 365);
    // 15 February is day 31 + 15 = 46, and 46 - 40 = 6.
    EXPECT_EQ(GameData::DaysSinceDayOfYear(40, Utc(2024, 2, 15)), 6);
    // Day 360 of leap 2024 to 3 January 2025: 6 days left of 2024, then 3.
    EXPECT_EQ(GameData::DaysSinceDayOfYear(360, Utc(2025, 1, 3)), 9);
    // A stored day later than today's is taken to be from the previous year. That is 2023 with 365
    // days here, so 5 days are left plus 3, one fewer than after a leap year.
    EXPECT_EQ(GameData::DaysSinceDayOfYear(360, Utc(2024, 1, 3)), 8);
}

TEST_F(GameDataTest, TheChristmasChainIsCompleteWhenNoItemIsOpenOrLocked) {
    struct Case {
        std::vector<int> values;
        bool all;
    };
    // A positive value or -3 does not hold back completion, while a single 0, -1 or -2 does. The
    // one-entry case is filled up to the chain's length, and the added places make it incomplete.
    for (const Case& c : {Case{{-3, 40, 25}, true}, Case{{-3, 0, 25}, false}, Case{{-1, 5, 5}, false},
                          Case{{-2, -3, -3}, false}, Case{{7}, false} /* padded with locked items */}) {
        LoadMembers("\"listSpendEventChirstmasEndless\":" + engine::Json(c.values).dump());
        EXPECT_EQ(data->HasGetAllRewardEventChristmas(), c.all) << engine::Json(c.values).dump();
    }
    // Without a chain there is nothing left to take.
    ConfigDataManager::configEventChristmasEndless = nullptr;
    // The record is made anew after the configuration is removed, so its list is built without a
    // chain.
    Fresh();
    EXPECT_TRUE(data->HasGetAllRewardEventChristmas());
    // Puts the fixture's own chain back into the static pointer, which the rest of the test needs.
    ConfigDataManager::configEventChristmasEndless = christmas.get();

    // A new record is needed here because the previous one was created while there was no chain.
    Fresh();
    EXPECT_EQ(data->GetSpendChritmasEndless(1), -1);
    data->SetSpendChristmasEndless(1, 30);
    EXPECT_EQ(data->GetSpendChritmasEndless(1), 30);
    // The chain has three items, so 3 is the first index outside: it reads as -1, like an
    // untouched item, and writing to it must not lengthen the list.
    EXPECT_EQ(data->GetSpendChritmasEndless(3), -1);
    data->SetSpendChristmasEndless(3, 30);
    EXPECT_EQ(R().listSpendEventChirstmasEndless.size(), 3u);
}
