/*
 * Checks that the content checker finds nothing wrong in the packaged resources and reports the
 * damage done to a private copy of them. Edit() or a file removal breaks something,
 * ContentCheck::Run() reads the copy through the redirected resource root, and the returned
 * problem lines are compared with the expected text. Tests with a table of cases put the good file
 * back between cases, so that one defect is in place at a time. Some details are expected in the
 * error log and not in the problem list.
 */
#include "data/DataAssets.h"
#include "engine/testing/Harness.h"
#include "tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

class ContentCheckTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
    }
};

TEST_F(ContentCheckTest, PackagedContentIsComplete) {
    const auto problems = ContentCheck::Run();
    std::ostringstream all;
    for (const auto& p : problems) all << p << "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):\n" << all.str();
    // Loading can log an error of its own, such as an asset of the wrong class, so good content
    // must leave the log free of them as well.
    EXPECT_TRUE(Log().Errors().empty());
}

namespace {

// A copy of the packaged resources in which tests can break one thing.
class BrokenContent : public ContentCheckTest {
protected:
    void SetUp() override {
        ContentCheckTest::SetUp();
        root_ = DataDir() / "resources";
        // Root() still points at the packaged files here. It is moved after the copy, so the edits
        // that follow do not touch the originals.
        std::filesystem::copy(engine::Resources::Root(), root_, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root_);
    }
    void Edit(const std::string& file, const std::function<void(engine::Json&)>& change) {
        std::ifstream in(root_ / file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        auto j = engine::ParseJson(ss.str());
        // A failed ASSERT returns from this helper alone; the file then stays unedited and the
        // calling test goes on.
        ASSERT_TRUE(j) << file;
        change(*j);
        // The temporary stream closes at the end of the statement, so the new text is in the file
        // before a check reads it.
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << engine::DumpJson(*j);
    }
    // Compares whole lines, so the expected text must match the checker's wording to the last
    // character. The tests over tables of damaged assets search for a part of a line instead.
    static bool Has(const std::vector<std::string>& problems, const std::string& line) {
        for (const auto& p : problems)
            if (p == line) return true;
        return false;
    }
    std::filesystem::path root_;
};

}  // namespace

TEST_F(BrokenContent, NamesTheExactMissingReference) {
    // A fusion into a fighter that does not exist, a story enemy with an unknown AI profile, and a
    // hub card whose sound is missing from the audio catalogue.
    Edit("DataTable/ConfigMergeHeroes.json", [](engine::Json& j) { j["records"][0]["indexHeroMerge"] = 999; });
    Edit("DataTable/ConfigEnemy.json", [](engine::Json& j) { j["records"][0]["indexConfigAI"] = 77; });
    Edit("Catalog/AudioClips.json", [](engine::Json& j) {
        for (auto& e : j["entries"])
            if (e["name"] == "Voice/Kael") e["name"] = "Voice/Kael_gone";
    });
    // Each problem names the table and field holding the reference. The renamed clip, for
    // instance, is reported at the hub card that asks for it, not at the catalogue entry that was
    // changed.
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigMergeHeroes records[0].indexHeroMerge: fighter 999 is not in DataTable/ConfigFighter"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigEnemy records[0].indexConfigAI: AI profile 77 is not in DataTable/ConfigAI"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigCharacterForMerge records[0].soundInMainMenu: audio clip 'Voice/Kael' is not in Catalog/AudioClips"));
}

TEST_F(BrokenContent, AMissingFighterAssetAndTableAreReported) {
    std::filesystem::remove(root_ / "CharacterPower/Hero_Kael.json");
    std::filesystem::remove(root_ / "DataTable/ConfigTryHeroNew.json");
    // A lost asset is reported at the fighter record that names it, a lost table under its own
    // path.
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigFighter records[0] (fighter 1).level_data: CharacterPower/Hero_Kael does not load"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigTryHeroNew: does not load"));
}

TEST_F(BrokenContent, WhatTheBootDoesNotReadIsReported) {
    // A fighter asset and a catalogue gone, an asset of another class, the two calendars numbered
    // from 0 and the week calendar a week short, and too few player names.
    std::filesystem::remove(root_ / "CharacterInfo/Hero_Kael.json");
    std::filesystem::remove(root_ / "Catalog/Prefabs.json");
    Edit("CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["$class"] = "CharacterInfo"; });
    for (const char* file : {"DataTable/ConfigDailyReward.json", "DataTable/ConfigDailyRewardNew.json"})
        Edit(file, [](engine::Json& j) {
            // Day ids run from 1, so entry 0 now holds 0, and entry 29 holds 29 where 30 is
            // expected.
            for (auto& d : j["configNormal"]) d["id"] = d["id"].get<int>() - 1;
        });
    Edit("DataTable/ConfigDailyRewardNew.json", [](engine::Json& j) {
        // Keeps 28 days and undoes the shift made above, so this calendar is short but correctly
        // numbered. Day 30 falls in the fifth week, days 29 to 35, hence the 35 days the checker
        // asks for.
        auto& days = j["configNormal"];
        days.erase(days.begin() + 28, days.end());
        for (auto& d : days) d["id"] = d["id"].get<int>() + 1;
    });
    Edit("DataTable/ConfigFlagCountry.json", [](engine::Json& j) {
        // Every country gets the same two names and the total is still 40, so repeated names are
        // counted each time.
        for (auto& c : j["records"]) c["NameList"] = engine::Json::array({"Ann", "Bo"});
    });
    const auto problems = ContentCheck::Run();
    const std::string kael = "DataTable/ConfigFighter records[0] (fighter 1).level_data: ";
    EXPECT_TRUE(Has(problems, kael + "CharacterInfo/Hero_Kael does not load"));
    EXPECT_TRUE(Has(problems, kael + "CharacterPower/Hero_Kael does not load"));
    EXPECT_TRUE(Has(problems, "Catalog/Prefabs: does not load"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigDailyReward configNormal[0].id: must be its day number, 1"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigDailyReward configNormal[29].id: must be its day number, 30"));
    // The ids of this calendar were put back, so its numbering must not be reported.
    EXPECT_FALSE(
        Has(problems, "DataTable/ConfigDailyRewardNew configNormal[0].id: must be its day number, 1"));
    EXPECT_TRUE(Has(problems,
                    "DataTable/ConfigDailyRewardNew.configNormal: needs 35 days to show the week of day 30"));
    // 20 countries of two names each.
    EXPECT_TRUE(
        Has(problems, "DataTable/ConfigFlagCountry: holds 40 player names; the local leaderboard needs 999"));
    // The problem list says just that the asset does not load; the reason is in the log.
    EXPECT_TRUE(Log().Contains("'CharacterPower/Hero_Kael' is a CharacterInfo, not a CharacterPower",
                               engine::LogLevel::Error));
}

TEST_F(BrokenContent, ValuesABattleCannotComputeOrEndWithAreRefusedNamingTheFileAndField) {
    const std::string kael = "DataTable/ConfigFighter records[0] (fighter 1).level_data: CharacterPower/Hero_Kael does not load";
    // 500000000 and 2147483647 both fit a 32-bit int, so they must be refused by range; adding
    // even 1 to the second would overflow. Likewise -3e38 is still a finite float, as the type
    // reaches about 3.4e38. A bad fighter field is named at the end of the problem line, unlike
    // the wrong class above.
    const struct {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> spoil;
        std::string problem;
    } cases[] = {
        {"an HP past what the battle sums", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["MaxHP"] = 500000000; },
         kael + " (bad value in field 'MaxHP')"},
        {"no HP", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["MaxHP"] = 0; },
         kael + " (bad value in field 'MaxHP')"},
        {"a negative HP", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["MaxHP"] = -50; },
         kael + " (bad value in field 'MaxHP')"},
        {"a negative special cost", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["NormalMoveCost"] = -10; },
         kael + " (bad value in field 'NormalMoveCost')"},
        {"a negative ultimate cost", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["UltimateMoveCost"] = -10; },
         kael + " (bad value in field 'UltimateMoveCost')"},
        {"a negative damage", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["records"][0]["dame"] = -1000; },
         kael + " (bad value in field 'records[0].dame')"},
        {"a damage past int", "CharacterPower/Hero_Kael.json", [](engine::Json& j) { j["records"][1]["dame"] = 2147483647; },
         kael + " (bad value in field 'records[1].dame')"},
        {"an intro that outlasts a battle", "CutSceneIntro/CutSceneIntroNormal.json",
         [](engine::Json& j) { j["timeline"]["duration"] = 100000; },
         "DataTable/ConfigCustomBoss (the default intro): intro 'CutSceneIntroNormal' has no usable intro file "
         "'CutSceneIntro/CutSceneIntroNormal'"},
        {"stage limits far past any stage", "Maps/Map_Dojo.json", [](engine::Json& j) { j["left"] = -3e38; },
         "DataTable/ConfigMap records[0].nameMap: map 'Map_Dojo' has no usable stage layout 'Maps/Map_Dojo'"},
    };
    // The intro and the stage name their field in the refusal's log line.
    const char* logged[] = {"'CutSceneIntro/CutSceneIntroNormal' has a bad value in field 'timeline.duration'",
                            "'Maps/Map_Dojo' has a bad value in field 'limits'"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = root_ / c.file;
        const std::filesystem::path kept = DataDir() / "kept.json";
        // Saves the file's exact bytes before the edit. The copy lies beside the resources folder
        // and not in it, so it is not part of the content being checked.
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
        Edit(c.file, c.spoil);
        // Assets loaded in the previous case are dropped, so that the check reads the edited file
        // and not what was loaded before.
        engine::Resources::UnloadAll();
        const auto problems = ContentCheck::Run();
        bool found = false;
        for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
        std::ostringstream all;
        for (const auto& p : problems) all << p << "\n";
        EXPECT_TRUE(found) << all.str();
        // The check above is an EXPECT, so a failing case still gets here and the next one starts
        // from good files.
        std::filesystem::copy_file(kept, file, std::filesystem::copy_options::overwrite_existing);
    }
    // The log gathers across the cases, so both lines can be looked for at the end. The map edit
    // touches 'left', but the refusal names the limits as a group.
    for (const char* line : logged) EXPECT_TRUE(Log().Contains(line, engine::LogLevel::Error)) << line;
}

TEST_F(BrokenContent, DamagedSkillsAndClipsAreReportedNamingTheFileAndField) {
    // The expected texts are fragments, some without the file name. The last two cases lie beyond
    // both ends of the clip range: 0 is just outside, since a clip must last more than 0 s, and
    // 3e38 is finite but far above 60 s.
    const struct {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> spoil;
        const char* problem;
    } cases[] = {
        {"a boss's extra move that does not build", "SkillNormal/Boss_Ashmire_Extra_1.json",
         [](engine::Json& j) { j["fields"]["moveSpeed"] = -3; },
         "ConfigCustomNormalSkillBoss/Boss_Ashmire.listNormalSkillAdded[0].projectiles[0]: no skill template "
         "'SkillNormal/Boss_Ashmire_Extra_1' (SkillNormal/Boss_Ashmire_Extra_1 moveSpeed is negative or absurd)"},
        {"a combo shot without a collider", "SkillNormal/Boss_Ashmire_ComboShot.json",
         [](engine::Json& j) {
             // The first child carries the collider, as the size edit in the next case shows. The
             // field goes too, so the shot has neither the collider nor a reference to it.
             j["children"].erase(0);
             j["fields"].erase("hitCollider");
         },
         "SkillNormal/Boss_Ashmire_ComboShot the projectile has no hit collider"},
        {"a negative collider size", "SkillNormal/Boss_Ashmire_ComboShot.json",
         [](engine::Json& j) { j["children"][0]["components"][0]["size"]["x"] = -0.5; },
         "has a negative or absurd size"},
        {"a negative particle duration", "SkillNormal/Boss_Ashmire_ComboShot.json",
         [](engine::Json& j) { j["children"][1]["components"][0]["duration"] = -1; },
         "has a negative or absurd duration"},
        {"an ultimate without steps", "SkillUlti/Hero_Kael_Ulti.json",
         [](engine::Json& j) { j["fields"]["mListAnimInfo"] = engine::Json::array(); }, "mListAnimInfo has no step"},
        {"a negative forced end", "SkillUlti/Hero_Kael_Ulti.json",
         [](engine::Json& j) { j["fields"]["mListAnimInfo"][0]["normalizedTimeForceEndAnim"] = -0.5; },
         "mListAnimInfo[0].normalizedTimeForceEndAnim is negative or absurd"},
        {"a clip of no length", "Animations/Boss_Ashmire_Atk_1_1.json", [](engine::Json& j) { j["length"] = 0; },
         "Animations/Boss_Ashmire_Atk_1_1.length: a clip must last more than 0 and at most 60 s"},
        {"an endless clip", "Animations/Boss_Ashmire_Atk_1_1.json", [](engine::Json& j) { j["length"] = 3e38; },
         "Animations/Boss_Ashmire_Atk_1_1.length: a clip must last more than 0 and at most 60 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = root_ / c.file;
        const std::filesystem::path kept = DataDir() / "kept.json";
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
        Edit(c.file, c.spoil);
        // Some cases in a row spoil the same file, and a copy kept in memory would hide the second
        // change.
        engine::Resources::UnloadAll();
        const auto problems = ContentCheck::Run();
        bool found = false;
        for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
        std::ostringstream all;
        for (const auto& p : problems) all << p << "\n";
        EXPECT_TRUE(found) << all.str();
        std::filesystem::copy_file(kept, file, std::filesystem::copy_options::overwrite_existing);
    }
    // A missing clip file.
    std::filesystem::remove(root_ / "Animations/Boss_Ashmire_Atk_1_1.json");
    // The loop loaded this clip, so it has to leave memory before its absence can be noticed.
    engine::Resources::UnloadAll();
    bool found = false;
    for (const auto& p : ContentCheck::Run()) found |= p.find("clip file Animations/Boss_Ashmire_Atk_1_1 does not load") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(BrokenContent, AFighterTableWithoutRecordsIsReported) {
    // The key stays, with an empty list. One defect gives two problems, since with no fighters
    // there is also no one to pick as a random opponent.
    Edit("DataTable/ConfigFighter.json", [](engine::Json& j) { j["records"] = engine::Json::array(); });
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigFighter.records: has no records"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigFighter: offers no random opponent"));
}

TEST_F(BrokenContent, TheAdvertAndPurchaseConfigurationIsCheckedFieldByField) {
    const std::string file = "Config/FrameworkGlobalConfig.json";
    std::ifstream in(root_ / file, std::ios::binary);
    // The raw bytes are kept because the last case cuts them in half; {} is the end-of-stream
    // iterator.
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;  // none: the file is cut short
        std::string line;
    };
    // The cost depends on where the damage lies: a bad price in Data[1] drops the second pack, a
    // missing Android record turns adverts off, a wrongly typed timeout discards the asset, and a
    // broken file turns off both adverts and purchases.
    const Case cases[] = {
        {"a pack's price as text", [](engine::Json& j) { j["_IAPConfig"]["Data"][1]["Price"] = "free"; },
         "Config/FrameworkGlobalConfig._IAPConfig.Data[1].Price: wrong type; the pack is dropped"},
        {"no Android record", [](engine::Json& j) { j["_AdsConfig"].erase("Android"); },
         "Config/FrameworkGlobalConfig._AdsConfig.Android: is missing; adverts stay off"},
        {"a wrongly typed advert field", [](engine::Json& j) { j["_AdsConfig"]["AdsDownloadTimeout"] = "long"; },
         "Config/FrameworkGlobalConfig._AdsConfig.AdsDownloadTimeout: wrong type; the asset is not used"},
        {"no pack", [](engine::Json& j) { j["_IAPConfig"]["Data"] = engine::Json::array(); },
         "Config/FrameworkGlobalConfig._IAPConfig.Data: has no pack; purchases stay off"},
        {"a truncated file", nullptr,
         "Config/FrameworkGlobalConfig: is not valid JSON (truncated or damaged); adverts and purchases stay off"},
    };
    for (const Case& c : cases) {
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << original;
        // Half the bytes leave the outer object unclosed, so the text can no longer be parsed as
        // JSON.
        if (c.change) Edit(file, c.change);
        else std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << original.substr(0, original.size() / 2);
        const auto problems = ContentCheck::Run();
        EXPECT_TRUE(Has(problems, c.line)) << c.what << ": " << (problems.empty() ? "no problem" : problems.front());
    }
}

TEST_F(BrokenContent, AShowcaseModelOrAClipTheMenusPlayIsReported) {
    // A hub hero's model gone; a cinematic clip and a fusion completion missing from the models
    // that play them (both still in the clip catalogue).
    std::filesystem::remove(root_ / "Prefabs/Characters/Vexo/Zeph.json");
    // Builds a change for Edit() that removes the first clip of that name. The pointer is captured
    // by value and points to a string literal, so it stays valid.
    auto dropClip = [](const char* clip) {
        return [clip](engine::Json& j) {
            auto& clips = j["clips"];
            for (auto it = clips.begin(); it != clips.end(); ++it)
                if ((*it)["name"] == clip) {
                    clips.erase(it);
                    return;
                }
        };
    };
    Edit("Prefabs/Characters/Vexo/Kael.json", dropClip("MergeCinematic_2"));
    Edit("Prefabs/Characters/Vexo/A.json", dropClip("Merge_Tavos_Complete"));
    const auto problems = ContentCheck::Run();
    // Record indexes count from 0 and the fighter numbers here from 1, so records[10] is fighter
    // 11.
    EXPECT_TRUE(Has(problems, "DataTable/ConfigFighter records[10]: fighter 11 has no showcase model 'Prefabs/Characters/Vexo/Zeph'"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigAnimationMerge records[1].nameAnimation: clip 'MergeCinematic_2' is not in the "
                              "model of fighter 1 ('Kael')"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigMergeHeroes records[0].animationMergeComplete: clip 'Merge_Tavos_Complete' is "
                              "not in the model of fighter 13 ('A')"));
}

TEST_F(BrokenContent, AHubCardWithoutItsModelOrAnOfferedPairWithoutAFusionIsReported) {
    // Kael's model gone from the catalogue, Sable's animation asset naming no model, and the pair
    // Kael + Sable (offered together in the first card group) without its fusion record.
    Edit("Catalog/Prefabs.json", [](engine::Json& j) {
        // Here the model's catalogue entry goes and its file stays, the reverse of the test above,
        // and the model still counts as absent.
        auto& e = j["entries"];
        for (auto it = e.begin(); it != e.end(); ++it)
            if ((*it)["name"] == "Prefabs/Characters/Vexo/Kael") {
                e.erase(it);
                break;
            }
    });
    // An empty name gives no path to quote, so the problem states the cause in brackets instead.
    Edit("CharacterInfo/Hero_Sable.json", [](engine::Json& j) { j["animatorController"] = ""; });
    Edit("DataTable/ConfigMergeHeroes.json", [](engine::Json& j) {
        auto& r = j["records"];
        for (auto it = r.begin(); it != r.end(); ++it)
            if ((*it)["indexHeroA"] == 1 && (*it)["indexHeroB"] == 6) {
                r.erase(it);
                break;
            }
    });
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigCharacterForMerge records[0]: hero 1 has no showcase model \"Prefabs/Characters/Vexo/Kael\""));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigCharacterForMerge records[5]: hero 6 has no showcase model (its animation asset names none)"));
    // The fusion record is gone, so there is no index to name and the pair is given by its hero
    // numbers.
    EXPECT_TRUE(Has(problems, "DataTable/ConfigMergeHeroes: the hub heroes 1 and 6 have no fusion"));
}
