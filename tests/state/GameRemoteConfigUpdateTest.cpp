// Applying fetched values: defaults for missing keys, re-derived settings, saves and overrides.
#include "GameRemoteConfigTestSupport.h"

#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/InforTerm.h"
#include "foundation/RemoteValueText.h"
#include "foundation/SaveGameManager.h"

#include <algorithm>
#include <climits>

namespace {

using UpdateTest = RemoteConfigFixture;

// Compares the whole recorded text, arguments included, so "SetLevelShowEventNoel 12" does not
// match the same call made with another number.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(UpdateTest, HasLoadingWaitsForTheFirstFetchToBeApplied) {
    engine::sdk::RemoteConfigSdk::SetRemoteValues({{"upgrade_plus", "1"}});
    Create();
    config->SetData("");
    EXPECT_FALSE(config->HasLoading());  // not initialised yet
    // Both flags are filled inside the polled predicate, because the state between activation and
    // applying has passed by the time RunUntil returns. The first proves that this state was
    // really seen; without it, a readyTooEarly that stayed false would prove nothing.
    bool sawActivatedButNotApplied = false, readyTooEarly = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (config->LoadSuccess() && !config->HasUpdateParam()) {
                sawActivatedButNotApplied = true;
                readyTooEarly = readyTooEarly || config->HasLoading();
            }
            return config->applied == 1;
        },
        2.f));
    EXPECT_TRUE(sawActivatedButNotApplied);
    EXPECT_FALSE(readyTooEarly);
    EXPECT_TRUE(config->HasLoading());
    EXPECT_TRUE(config->HasUpdateParam());
    EXPECT_TRUE(config->DataChanged());
    EXPECT_EQ(config->UpgradePlus(), 1);
}

TEST_F(UpdateTest, AKeyMissingFromALaterFetchGoesBackToItsDefaultAndRebuildsItsSetting) {
    // The number asked about is one above the scheduled one: start 10 with step 7 makes 11 and 18
    // boss levels but not 16. The default ranges begin at 15, so after the second fetch 16 is one
    // and 11 is not.
    BootWith({{"level_Boss", R"({"start":[10],"step":[7]})"}, {"upgrade_plus", "8"}});
    EXPECT_TRUE(config->IsLevelBoss(11));
    EXPECT_FALSE(config->IsLevelBoss(16));
    EXPECT_EQ(config->UpgradePlus(), 8);

    // A fetch with no keys at all. The getters and the schedule built from level_Boss must both
    // return to the defaults, so a text that is reset without rebuilding its schedule would still
    // answer true for 11.
    FetchAgain({});
    EXPECT_EQ(config->LevelBoss(), GameRemoteConfig::DEFAULT_LEVEL_BOSS);
    EXPECT_EQ(config->UpgradePlus(), 0);
    EXPECT_FALSE(config->IsLevelBoss(11));
    EXPECT_TRUE(config->IsLevelBoss(16));
}

TEST_F(UpdateTest, Feature115WritesItsPreferenceOnEveryChange) {
    BootWith({{"Feature115", "true"}});
    // The preference holds 0 for true and -1 for false. The 99 is what GetInt returns for an
    // absent key, so a write that never happened cannot pass as either value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Feature115", 99), 0);
    // Deleting the key makes a repeated write visible. Left in place, the stored 0 would look the
    // same whether or not the second fetch wrote it again.
    engine::PlayerPrefs::DeleteKey("Feature115");
    FetchAgain({{"Feature115", "true"}});  // unchanged: not written again
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Feature115"));
    FetchAgain({{"Feature115", "false"}});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Feature115", 99), -1);
}

TEST_F(UpdateTest, AChangedValueReDerivesItsSettingAndAnUnchangedOneDoesNot) {
    BootWith({});
    // Drops the calls recorded while booting, so that what is checked below comes from the second
    // fetch alone.
    TakeCalls();
    FetchAgain({{"event_noel", "on;12"}, {"segment_ads_rv", "1;2;3;4"}, {"segment_ads_is", "1;1;1"},
                {"ads_inter_order", R"({"start":[3],"step":[1]})"}, {"hero_trial", "7;3"},
                {"interrupt_start", "2;9;45"}, {"snowflake", "main;on;gameplay;on"}, {"group_main", "{}"},
                {"unlock_hero_price", "{}"}, {"hero_group", "1;2;3;4;5;6"}});
    // Taking the calls also empties the record, so they are kept in a variable for the several
    // checks here, and the check after the third fetch starts from nothing.
    const auto calls = TakeCalls();
    for (const char* expected : {"SetLevelShowEventNoel 12", "GetDataSegmentAdsRV", "GetDataSegmentAdsIs",
                                 "GetDataShowAdsInter", "GetDataShowAdsInterrup", "SetConfigGroupFollowLevelAndGroupMain"})
        EXPECT_TRUE(Has(calls, expected)) << expected;
    EXPECT_EQ(levelShowEventNoel, 12);
    // The text "7;3" is read as a pair: fighter 7 gets the amount 3.
    EXPECT_EQ(config->GetAmountShowTrial(7), 3);
    EXPECT_TRUE(snowInMain);
    EXPECT_TRUE(snowInUINotMain);
    EXPECT_TRUE(config->HasUpdatePriceUnlockFighter());
    EXPECT_TRUE(config->HasUpdateGroupHeroMain());
    // The table loader's overrides are only re-applied at load.
    EXPECT_FALSE(Has(calls, "SetHeroGroupFromRemote false"));

    // The same keys and values must be given in full. A key left out would go back to its default,
    // which counts as a change and would derive its setting again.
    FetchAgain({{"event_noel", "on;12"}, {"segment_ads_rv", "1;2;3;4"}, {"segment_ads_is", "1;1;1"},
                {"ads_inter_order", R"({"start":[3],"step":[1]})"}, {"hero_trial", "7;3"},
                {"interrupt_start", "2;9;45"}, {"snowflake", "main;on;gameplay;on"}, {"group_main", "{}"},
                {"unlock_hero_price", "{}"}, {"hero_group", "1;2;3;4;5;6"}});
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(UpdateTest, TheTournamentWindowsFollowAFetchedChange) {
    using namespace std::chrono;
    // 4 March 2026 is a Wednesday. The day "T2" resolves to a Monday, so the middle one of the
    // three windows starts on 2 March, the Monday of that same week.
    serverTime = engine::Clock::TimePoint(sys_days(year{2026} / 3 / 4)) + hours(10);
    BootWith({{"tournament_timeopen", R"({"level":[20],"day":["T2"]})"}});
    EXPECT_EQ(config->GetLevelBeginShowTournament(), 20);
    // An assertion rather than an expectation, since the next line indexes the list and must not
    // run on a shorter one.
    ASSERT_EQ(config->GetListDayOpenTournament().size(), 3u);
    EXPECT_EQ(config->GetListDayOpenTournament()[1].first, engine::Clock::TimePoint(sys_days(year{2026} / 3 / 2)));
    EXPECT_TRUE(Log().Contains(R"(tournament_timeopen: {"level":[20],"day":["T2"]})"));
}

struct VipCase {
    int watched;
    const char* fetchedPrice;
    bool owned;
    int storedPrice;
};

TEST_F(UpdateTest, ALoweredVipPriceAlreadyReachedMakesThePassOwned) {
    // The rows share one config and depend on their order, because each fetched price is compared
    // with the one stored by the row before. The fourth row counts as unchanged only because the
    // third has already stored 20.
    const VipCase cases[] = {
        {12, "10", true, 10},   // lowered below the adverts watched
        {12, "12", true, 12},   // reached exactly
        {12, "20", false, 20},  // raised
        {20, "20", false, 20},  // unchanged: nothing granted although reached
        {3, "-1", false, 15},   // below 1: refused, the default stays
        {3, "0", false, 15},
    };
    for (const VipCase& c : cases) {
        SCOPED_TRACE(c.fetchedPrice);
        // Set before the fetch, since the count is compared with the price while the values are
        // being applied.
        adsWatchedForVip = c.watched;
        if (!config) BootWith({{"battle_pass_vip_price", c.fetchedPrice}});
        else FetchAgain({{"battle_pass_vip_price", c.fetchedPrice}});
        // Taking the calls also clears them, so a grant made in one row cannot be counted in the
        // next.
        EXPECT_EQ(Has(TakeCalls(), "SetUseVipBattlePassNew"), c.owned);
        EXPECT_EQ(config->BattlePassVipPrice(), c.storedPrice);
    }
    EXPECT_TRUE(Log().Contains("battle_pass_vip_price: the price 0 is below 1; refused, the default 15 is kept",
                               engine::LogLevel::Warning));
}

TEST_F(UpdateTest, ApplyingSavesInTheMiddleAndAtTheEnd) {
    // Stands in for another save record and counts its writes, one for each GetData call. It
    // starts out changed, so the first save has something to write.
    struct Other : KivFramework::ISaveData {
        int written = 0;
        bool changed = true;
        engine::Json GetData() override {
            ++written;
            return engine::Json::object();
        }
        void SetData(const std::string&) override {}
        void OnAllDataLoaded() override {}
        void RegisterSaveData() override {}
        bool DataChanged() const override { return changed; }
        void SetDataChanged(bool v) override { changed = v; }
    } other;
    KivFramework::SaveGameManager::I()->RegisterMandatoryData("other", &other);
    // The VIP grant marks the player's record between the two saves.
    adsWatchedForVip = 30;
    // Marks the record as changed again after the middle save has written it. Without this the
    // final save would find nothing to write for it and the count would stop at 1.
    RemoteConfigHooks::SetUseVipBattlePassNew = [&] { other.changed = true; };
    BootWith({{"battle_pass_vip_price", "20"}});
    EXPECT_EQ(other.written, 2);
    EXPECT_TRUE(config->DataChanged());  // written by the next save
}

TEST_F(UpdateTest, ChineseDevicesGetFixedValuesWhateverWasFetched) {
    china = true;
    // Each fetched value differs from the fixed answer expected below, such as 7 against 1 or
    // false against true, so a fetched value that leaked through would fail its check.
    BootWith({{"Ads_Interstitial_Start", "7"}, {"Ads_Interstitial_Step", "9"}, {"unlock_hero", "false"},
              {"new_level_config", "false"}, {"Feature115", "false"}, {"event_noel", "off;-1"}});
    EXPECT_EQ(config->AdsInterStart(), 1);
    EXPECT_EQ(config->AdsInterStep(), 2);
    EXPECT_TRUE(config->UnlockHero());
    EXPECT_TRUE(config->UseLevelConfigNew());
    EXPECT_TRUE(config->Feature115());
    EXPECT_EQ(levelShowEventNoel, 6);
    // The fetched values are still what is saved.
    EXPECT_EQ(config->SaveData().adsInterStart, 7);
    EXPECT_FALSE(config->SaveData().unlockHero);
}

TEST_F(UpdateTest, GettersWithFixedOrComputedAnswers) {
    BootWith({{"Feature114", "false"}, {"Feature116", "true"}, {"Ads_Interstitial_Step", "0"},
              {"Lost_it", "true"}, {"convert_offer", "on;3;4"}, {"new_dailyreward", "true"}});
    EXPECT_TRUE(config->UseFeatureNew());
    EXPECT_FALSE(config->Feature116());
    // The getter answers false while the saved record keeps the fetched true, so saving must read
    // the record and not the getter.
    EXPECT_TRUE(config->SaveData().feature116);
    EXPECT_EQ(config->AdsInterStep(), 2);  // 0 or less means 2
    EXPECT_EQ(config->GetTextConfig(), InforTerm::termLostIt);
    // The offer reads as absent although its text says "on", yet the two numbers behind the switch
    // are still parsed and returned.
    EXPECT_FALSE(config->HasConvertOffer());
    EXPECT_EQ(config->GetNumberReviveChangeToCash(), 3);
    EXPECT_EQ(config->GetNumberBoosterChangeToCash(), 4);
    // The daily reward's own choice wins once made; before, both switches must be on.
    EXPECT_TRUE(config->NewDailyReward());
    dailyRewardChoice = false;
    EXPECT_FALSE(config->NewDailyReward());
    // Back to no choice made. The config's own switch is then turned off, which shows that it
    // alone is enough to give false.
    dailyRewardChoice.reset();
    config->NewDailyReward(false);
    EXPECT_FALSE(config->NewDailyReward());

    config->IsTextLostIt(false);
    EXPECT_EQ(config->GetTextConfig(), InforTerm::termNoThank);
    // The tournament switch and the changed mark are both cleared first, so the true values
    // checked afterwards can only come from ShowEvent.
    config->IsTournament(false);
    config->SetDataChanged(false);
    config->ShowEvent();
    EXPECT_TRUE(config->IsTournament());
    EXPECT_TRUE(config->DataChanged());
}

TEST_F(UpdateTest, MalformedFetchedValuesFallBackPerField) {
    // One byte over the limit, so this is the shortest text that is refused. The value then reads
    // as empty instead of being cut to fit.
    const std::string huge(RemoteValueText::kMaxTextBytes + 1, ';');
    // A value set beforehand shows that the incomplete "on;" leaves the level alone: it must still
    // be 3 at the end.
    levelShowEventNoel = 3;
    BootWith({{"upgrade_plus", "99999999999"},
              {"background_color", "-99999999999"},
              {"level_boss_step", "seven"},
              {"vibration", "maybe"},
              {"hero_group", huge},
              {"hero_trial", "1;x"},
              {"level_Boss", "{\"start\":[1,"},
              {"snowflake", "main"},
              {"event_noel", "on;"}});
    // A whole number too large or too small for an int is clamped to the nearest limit. That
    // differs from text which is no number, which gives the default and a warning.
    EXPECT_EQ(config->UpgradePlus(), INT_MAX);
    EXPECT_EQ(config->IndexColorBackground(), INT_MIN);
    // Text of another type keeps the default, and the log names the key.
    EXPECT_EQ(config->LevelBossStep(), GameRemoteConfig::DEFAULT_LEVEL_BOSS_STEP);
    EXPECT_TRUE(Log().Contains("level_boss_step: the remote value 'seven' is not a whole number; the default 5 is used",
                               engine::LogLevel::Warning));
    EXPECT_FALSE(config->IsVibration());
    EXPECT_TRUE(Log().Contains("vibration: the remote value 'maybe' is not true or false; the default false is used",
                               engine::LogLevel::Warning));
    EXPECT_EQ(config->HeroGroup(), "");
    EXPECT_FALSE(config->HasUpdateGroupHeroMain());
    // One bad part discards the whole list: "1;x" leaves no entry for fighter 1 either.
    EXPECT_TRUE(config->ListHeroTrialData().empty());
    EXPECT_TRUE(Log().Contains("hero_trial: Value Wrong: 0", engine::LogLevel::Error));
    // The cut-off JSON leaves the default schedule, whose two ranges start at 15 with step 10 and
    // at 50 with step 20.
    EXPECT_EQ(config->LevelBossConfigs(), (LevelBossSchedule::Ranges{{15, 10}, {50, 20}}));
    EXPECT_TRUE(Log().Contains("level_Boss Wrong", engine::LogLevel::Warning));
    EXPECT_EQ(levelShowEventNoel, 3);
    // Bad values do not hold up the rest: the config still reports that its parameters were
    // applied.
    EXPECT_TRUE(config->HasUpdateParam());
}

}  // namespace
