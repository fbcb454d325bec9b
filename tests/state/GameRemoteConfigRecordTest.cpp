// The saved copy "remoteconfig": defaults, member order, in-app defaults and loading.
#include "GameRemoteConfigTestSupport.h"

#include "engine/core/Json.h"
#include "foundation/RemoteValueText.h"
#include "foundation/SaveGameManager.h"

#include <algorithm>
#include <stdexcept>

using engine::sdk::RemoteConfigSdk;
using engine::sdk::ValueSource;

namespace {

// The tests compare this text character by character, so member order and even the space after the
// brace in the tournament value matter. The pieces join into one line without gaps. Values that
// are JSON themselves are stored as strings, hence the escaped quotes. A new member or a changed
// default has to be entered here too.
constexpr const char* kDefaultRecord =
    R"({"IsTextLostIt":false,"IsTournament":true,"IsRemoveAds":false,"IsVibration":false,"UpgradePlus":0,)"
    R"("AdsInterStep":2,"isBattlePass":true,"indexColorBackground":-1,"levelBossStep":5,"useLevelConfigNew":false,)"
    R"("useFeatureNew":false,"adsInterStart":2,"unlockHero":false,"unlockHeroPrice":"","heroGroup":"",)"
    R"("newDailyReward":false,"segmentAdsRV":"-1;-1;-1;-1","segmentAdsIs":"-1;-1;-1",)"
    R"("adsInterOrder":"{\"start\":[1],\"step\":[2]}","heroTrial":"","feature115":false,"eventNoel":"off;-1",)"
    R"("feature116":false,"convertOffer":"off","adsInterrup":"0;-1;30","snowFlake":"main;off;gameplay;off",)"
    R"("isShowAdsPreBattle":false,"feature118":false,"groupMain":"",)"
    R"("levelBoss":"{\"start\":[15,50],\"step\":[10,20]}",)"
    R"("dataTournamentDayOpen":"{ \"level\":[15],\"day\":[\"T7\",\"CN\"]}","battlePassVipPrice":15})";

using RecordTest = RemoteConfigFixture;

TEST_F(RecordTest, AFirstRunHoldsThe32DefaultsInTheSavedOrder) {
    Create();
    config->SetData("");
    EXPECT_EQ(engine::DumpJson(config->GetData()), kDefaultRecord);
    EXPECT_EQ(config->GetData().size(), 32u);
    // Filling in the defaults during a load does not mark the record as changed; only later edits
    // do.
    EXPECT_FALSE(config->DataChanged());
}

// Each value differs from its default, so a key that was not applied would show up in the dump.
// Key and member names do not always match: "Feature114" ends up in useFeatureNew, and the similar
// interstitial keys carry 4 for the step and 5 for the start to tell them apart.
TEST_F(RecordTest, A32KeyFetchStoresEachKeyInItsOwnField) {
    BootWith({
        {"Lost_it", "true"}, {"tournament_new", "false"}, {"remove_ads", "true"}, {"vibration", "true"},
        {"upgrade_plus", "3"}, {"Ads_Interstitial_Step", "4"}, {"Battle_Pass", "false"}, {"background_color", "2"},
        {"level_boss_step", "7"}, {"new_level_config", "true"}, {"Feature114", "true"},
        {"Ads_Interstitial_Start", "5"}, {"unlock_hero", "true"}, {"unlock_hero_price", "P"}, {"hero_group", "G"},
        {"new_dailyreward", "true"}, {"segment_ads_rv", "1;2;3;4"}, {"segment_ads_is", "1;2;3"},
        {"ads_inter_order", "O"}, {"hero_trial", "1;2"}, {"Feature115", "true"}, {"event_noel", "on;9"},
        {"Feature116", "true"}, {"convert_offer", "on;1;2"}, {"interrupt_start", "1;2;3"},
        {"snowflake", "main;on;gameplay;on"}, {"show_ads_prebattle", "true"}, {"Feature118", "true"},
        {"group_main", "M"}, {"level_Boss", "{\"start\":[5],\"step\":[5]}"},
        {"tournament_timeopen", "{\"level\":[3],\"day\":[\"T2\"]}"}, {"battle_pass_vip_price", "9"},
    });
    // The texts are stored as they arrived, even "O", which is not the JSON that the default of
    // adsInterOrder holds.
    constexpr const char* kExpected =
        R"({"IsTextLostIt":true,"IsTournament":false,"IsRemoveAds":true,"IsVibration":true,"UpgradePlus":3,)"
        R"("AdsInterStep":4,"isBattlePass":false,"indexColorBackground":2,"levelBossStep":7,"useLevelConfigNew":true,)"
        R"("useFeatureNew":true,"adsInterStart":5,"unlockHero":true,"unlockHeroPrice":"P","heroGroup":"G",)"
        R"("newDailyReward":true,"segmentAdsRV":"1;2;3;4","segmentAdsIs":"1;2;3","adsInterOrder":"O",)"
        R"("heroTrial":"1;2","feature115":true,"eventNoel":"on;9","feature116":true,"convertOffer":"on;1;2",)"
        R"("adsInterrup":"1;2;3","snowFlake":"main;on;gameplay;on","isShowAdsPreBattle":true,"feature118":true,)"
        R"("groupMain":"M","levelBoss":"{\"start\":[5],\"step\":[5]}",)"
        R"("dataTournamentDayOpen":"{\"level\":[3],\"day\":[\"T2\"]}","battlePassVipPrice":9})";
    EXPECT_EQ(engine::DumpJson(config->GetData()), kExpected);
}

TEST_F(RecordTest, ThirtyKeysAreRegisteredAsInAppDefaults) {
    // The fetch brings no values, so what the SDK returns below can only come from the registered
    // defaults.
    BootWith({});
    const struct {
        const char* key;
        const char* text;
    } expected[] = {
        {"Lost_it", "false"}, {"tournament_new", "true"}, {"remove_ads", "false"}, {"vibration", "false"},
        {"upgrade_plus", "0"}, {"Ads_Interstitial_Step", "2"}, {"Battle_Pass", "true"}, {"background_color", "-1"},
        {"level_boss_step", "5"}, {"new_level_config", "false"}, {"Feature114", "false"},
        {"Ads_Interstitial_Start", "2"}, {"unlock_hero", "false"}, {"unlock_hero_price", ""}, {"hero_group", ""},
        {"new_dailyreward", "false"}, {"segment_ads_rv", "-1;-1;-1;-1"}, {"segment_ads_is", "-1;-1;-1"},
        {"ads_inter_order", "{\"start\":[1],\"step\":[2]}"}, {"hero_trial", ""}, {"Feature115", "false"},
        {"event_noel", "off;-1"}, {"Feature116", "false"}, {"interrupt_start", "0;-1;30"},
        {"snowflake", "main;off;gameplay;off"}, {"show_ads_prebattle", "false"}, {"Feature118", "false"},
        {"group_main", ""}, {"level_Boss", "{\"start\":[15,50],\"step\":[10,20]}"},
        {"tournament_timeopen", "{ \"level\":[15],\"day\":[\"T7\",\"CN\"]}"},
    };
    for (const auto& e : expected) {
        auto v = RemoteConfigSdk::GetValue(e.key);
        EXPECT_EQ(v.Source(), ValueSource::Default) << e.key;
        EXPECT_EQ(v.AsString(), e.text) << e.key;
    }
    // These two have defaults in the saved record but none registered with the SDK, so it answers
    // with its static value.
    for (const char* key : {"convert_offer", "battle_pass_vip_price"})
        EXPECT_EQ(RemoteConfigSdk::GetValue(key).Source(), ValueSource::Static) << key;
    // The table above has 30 rows, so this count fails if another key gets registered without a
    // row.
    EXPECT_EQ(RemoteConfigSdk::Keys().size(), 30u);
}

TEST_F(RecordTest, LoadingKeepsStoredValuesAndDefaultsForMissingOrMistypedMembers) {
    Create();
    // Two members have the wrong type here: a text for levelBossStep and a number for heroGroup.
    // The unknown member and the absent ones are not part of the count in the warning.
    config->SetData(R"({"UpgradePlus":3,"IsTournament":false,"levelBossStep":"x","heroGroup":7,"unknown":1})");
    EXPECT_EQ(config->UpgradePlus(), 3);
    EXPECT_FALSE(config->IsTournament());
    EXPECT_EQ(config->LevelBossStep(), 5);
    EXPECT_EQ(config->HeroGroup(), "");
    EXPECT_EQ(config->BattlePassVipPrice(), 15);
    EXPECT_TRUE(Log().Contains("remoteconfig: 2 member(s) of the wrong type", engine::LogLevel::Warning));
}

TEST_F(RecordTest, TheSavedTextRoundTrips) {
    Create();
    config->SetData("");
    config->UpgradePlus(4);
    config->HeroTrial("3;2");
    // The quotes in this value have to be escaped inside the outer record and restored on loading,
    // which makes it a harder case for the round trip than plain text.
    config->GroupMain("{\"level\":[1]}");
    config->BattlePassVipPrice(11);
    EXPECT_TRUE(config->DataChanged());
    const std::string text = engine::DumpJson(config->GetData());

    auto* other = engine::GameObject::Create("Other")->AddComponent<GameRemoteConfig>();
    other->SetData(text);
    EXPECT_EQ(engine::DumpJson(other->GetData()), text);
    // The saved record holds only the text "3;2"; the amount 2 for hero 3 shows that the second
    // component rebuilt its table from that text while loading.
    EXPECT_EQ(other->GetAmountShowTrial(3), 2);
}

TEST_F(RecordTest, TextThatIsNotARecordThrowsSoTheSaveSystemFallsBack) {
    Create();
    // 3 differs from the default of 0, so a failed load that reset the record would be noticed as
    // well as one that half applied it.
    config->SetData(R"({"UpgradePlus":3})");
    // "[1,2]" and "42" are valid JSON but not objects, so they are refused like broken text. The
    // last entry is nested 20 levels deep.
    for (const char* bad : {"not json", "[1,2]", "42", "{\"UpgradePlus\":", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]"}) {
        EXPECT_THROW(config->SetData(bad), std::runtime_error) << bad;
        EXPECT_EQ(config->UpgradePlus(), 3) << bad;  // nothing changed
    }
}

TEST_F(RecordTest, TheSaveSystemLoadsAndWritesTheRecordUnderItsName) {
    Create();
    // The record has to be registered before the save system is used, since it loads and writes
    // the records it knows by name.
    config->RegisterSaveData();
    auto* saves = KivFramework::SaveGameManager::I();
    EXPECT_EQ(saves->mMandatory.Names(), (std::vector<std::string>{"remoteconfig"}));
    saves->Load(true, true, true);  // first run: no file
    EXPECT_EQ(engine::DumpJson(config->GetData()), kDefaultRecord);

    config->UpgradePlus(6);
    ASSERT_TRUE(saves->Save(true, true, true));
    // A successful save clears the changed mark that the edit had set.
    EXPECT_FALSE(config->DataChanged());
    // Puts UpgradePlus back to its default of 0 in memory, so the 6 read after the next load must
    // come from the saved file.
    config->SetData("");
    saves->Load(true, true, true);
    EXPECT_EQ(config->UpgradePlus(), 6);
}

TEST_F(RecordTest, LoadingReDerivesEverythingInOrder) {
    Create();
    // Loading derives the settings at once, so the hook answers must be in place before SetData.
    insertLevelBoss = true;
    storyProgress = 20;
    config->SetData(R"({"eventNoel":"on;8","snowFlake":"main;on;gameplay;off","heroTrial":"4;1",)"
                    R"("levelBoss":"{\"start\":[10],\"step\":[4]}"})");
    // The list is compared in order, so moving a step within the load fails here. The last entry
    // carries the 8 parsed from "on;8".
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                               "GetDataSegmentAdsRV", "GetDataSegmentAdsIs", "GetDataShowAdsInter",
                               "SetHeroGroupFromRemote false", "SetPriceUnlockHeroFromRemote_ true false",
                               "SetConfigGroupFollowLevelAndGroupMain", "GetDataShowAdsInterrup",
                               "SetLevelShowEventNoel 8"}));
    EXPECT_EQ(config->GetAmountShowTrial(4), 1);
    // The snow hooks set flags and add nothing to the call list, so their place in the sequence is
    // not checked.
    EXPECT_TRUE(snowInMain);
    EXPECT_FALSE(snowInUINotMain);
    // With start 10 and step 4 the boss levels begin at 11. Level 16 is a boss level only in the
    // default table, so the next check proves that the loaded table replaced it.
    EXPECT_TRUE(config->IsLevelBoss(11));
    EXPECT_FALSE(config->IsLevelBoss(16));
    EXPECT_EQ(config->IndexLevelInsertBoss(), 23);  // next boss at or after level 21: 11, 15, 19, 23
}

TEST_F(RecordTest, AFirstRunWithoutNetworkDerivesTheDefaultSettings) {
    Create();
    // The flags start as true, the opposite of what the default text yields, so a load that never
    // called the snow hooks would fail. The level starts at 4 to show that "off" leaves it alone.
    levelShowEventNoel = 4;
    snowInMain = snowInUINotMain = true;
    config->SetData("");
    Steps(30);  // no SDK answers in time matter here: the defaults stand on their own
    EXPECT_EQ(levelShowEventNoel, 4);  // "off" keeps the level
    EXPECT_FALSE(snowInMain);
    EXPECT_FALSE(snowInUINotMain);
    EXPECT_TRUE(config->ListHeroTrialData().empty());
    EXPECT_EQ(config->LevelBossConfigs(), (LevelBossSchedule::Ranges{{15, 10}, {50, 20}}));
    const auto calls = TakeCalls();
    // Only the presence of this call matters here, not its place in the sequence.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetDataShowAdsInterrup"), calls.end());
    EXPECT_EQ(config->AdsInterrup(), "0;-1;30");
}

TEST_F(RecordTest, StoredTextsTooLongForTheParsersFallBackToTheirDefaults) {
    Create();
    const std::string huge(RemoteValueText::kMaxTextBytes + 1, '1');
    // The digits need no escaping inside the quotes, so the record itself is valid JSON. Only the
    // two long members fall back; UpgradePlus keeps its loaded 2.
    config->SetData(R"({"heroTrial":")" + huge + R"(","levelBoss":")" + huge + R"(","UpgradePlus":2})");
    EXPECT_EQ(config->HeroTrial(), "");
    EXPECT_EQ(config->LevelBoss(), GameRemoteConfig::DEFAULT_LEVEL_BOSS);
    EXPECT_EQ(config->UpgradePlus(), 2);
    // The warning names the remote key, hero_trial, not the saved member heroTrial.
    EXPECT_TRUE(Log().Contains("Remote value hero_trial is longer than", engine::LogLevel::Warning));
}

TEST_F(RecordTest, TheAccessorCreatesOneInstanceOnFirstUse) {
    GameRemoteConfig* created = GameRemoteConfigSingleton::I();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "[@GameRemoteConfig]");
    EXPECT_EQ(GameRemoteConfigSingleton::I(), created);
    // What the player's record reads.
    EXPECT_TRUE(GameRemoteConfigSingleton::I()->IsLevelBoss(16));
    // Nothing was loaded into this instance, yet level 16 already counts as a boss level by the
    // default table. The inserted level stays 0, as inserting is off in the fixture.
    EXPECT_EQ(GameRemoteConfigSingleton::I()->indexLevelInsertBoss, 0);
}

}  // namespace
