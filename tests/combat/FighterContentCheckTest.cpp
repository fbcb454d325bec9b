/*
 * Runs the fighter content check on the packaged content as it stands, then on copies damaged on
 * purpose, and looks for the message each kind of damage should give. The damaged copies live in
 * the test's data folder, where single JSON entries are edited out or whole files removed.
 * Resources are then reset, pointed at the copy and registered again before the check runs,
 * because the fixture's set-up had already loaded content from the packaged tree.
 */
#include "combat/FighterContentCheck.h"

#include "tests/combat/FighterFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class FighterContentCheckTest : public FighterTest {};

bool Mentions(const std::vector<std::string>& problems, const std::string& needle) {
    for (const auto& p : problems)
        if (p.find(needle) != std::string::npos) return true;
    return false;
}

TEST_F(FighterContentCheckTest, EveryPackagedFighterCanBeBuilt) {
    const auto problems = FighterContentCheck::Run();
    // Every problem becomes its own failure, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(FighterContentCheckTest, AMissingClipBoneOrModelIsReported) {
    // A copy of the packaged content with one model losing a clip and its head, another gone.
    const auto root = DataDir() / "res";
    std::filesystem::copy(engine::Resources::Root(), root, std::filesystem::copy_options::recursive);
    const auto kael = root / "Prefabs/Characters/Vexo/Kael.json";
    std::stringstream text;
    text << std::ifstream(kael).rdbuf();
    auto json = engine::ParseJson(text.str());
    ASSERT_TRUE(json);
    auto& clips = (*json)["clips"];
    for (auto it = clips.begin(); it != clips.end(); ++it)
        if ((*it)["name"] == "Hero_Kael_Atk_1_2") {
            // Erasing invalidates the iterator, so the loop stops at once.
            clips.erase(it);
            break;
        }
    auto& bones = (*json)["bones"];
    // The bone is renamed together with its children's parent entries and the head item's
    // reference, so the skeleton still holds together and only the name "Head" is missing.
    for (auto& b : bones)
        if (b["name"] == "Head") b["name"] = "Skull";
    for (auto& b : bones)
        if (b["parent"] == "Head") b["parent"] = "Skull";
    (*json)["headItems"]["head"] = "Skull";
    std::ofstream(kael) << json->dump();
    std::filesystem::remove(root / "Prefabs/Characters/Vexo/Ryza.json");
    engine::Resources::Reset();
    engine::Resources::SetRoot(root);
    DataAssets::RegisterLoaders();
    FighterAssets::Register();
    // Spawn() looks records up through this pointer, and the one from set-up was loaded before the
    // reset, so the table is loaded again.
    table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(table, nullptr);

    const auto problems = FighterContentCheck::Run();
    auto has = [&](const std::string& needle) { return Mentions(problems, needle); };
    EXPECT_TRUE(has("fighter 1 (Kael): the model has no clip \"Hero_Kael_Atk_1_2\""));
    EXPECT_TRUE(has("fighter 1 (Kael): the model has no \"Head\""));
    EXPECT_TRUE(has("fighter 2 (Ryza): no model \"Prefabs/Characters/Vexo/Ryza\""));
    // And such a fighter does not spawn.
    EXPECT_EQ(Spawn(FighterAssets::kPlayerRig, 2, 0.f), nullptr);
}

TEST_F(FighterContentCheckTest, AMeleeWindowWithoutItsHitRecordsOrABattleClipIsReported) {
    // A copy of the packaged content: one fighter loses its finisher's damage row, another its
    // finisher's hit description, a third a clip the battle loads over its model's.
    const auto root = DataDir() / "res";
    std::filesystem::copy(engine::Resources::Root(), root, std::filesystem::copy_options::recursive);
    auto edit = [](const std::filesystem::path& file, auto change) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        auto json = engine::ParseJson(text.str());
        ASSERT_TRUE(json) << file;
        change(*json);
        std::ofstream(file) << json->dump();
    };
    // Drops the first entry with index 2 and returns, since erasing invalidates the iterator. The
    // two files keep that index under different keys, "id" and "hitIndex".
    auto dropIndex = [](engine::Json& list, const char* key) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)[key] == 2) {
                list.erase(it);
                return;
            }
    };
    edit(root / "CharacterPower/Hero_Kael.json", [&](engine::Json& j) { dropIndex(j["records"], "id"); });
    edit(root / "CharacterInfo/Hero_Ryza.json", [&](engine::Json& j) { dropIndex(j["HitDataList"], "hitIndex"); });
    std::filesystem::remove(root / "Animations/Hero_Torvin_Atk_1_1.json");
    engine::Resources::Reset();
    engine::Resources::SetRoot(root);
    DataAssets::RegisterLoaders();
    FighterAssets::Register();

    const auto problems = FighterContentCheck::Run();
    auto has = [&](const std::string& needle) { return Mentions(problems, needle); };
    EXPECT_TRUE(has("fighter 1 (Kael): the step \"Hero_Kael_Atk_1_3\" hits with index 2, which has no damage row"));
    EXPECT_TRUE(has("fighter 2 (Ryza): the step \"Hero_Ryza_Atk_1_4\" hits with index 2, which has no hit description"));
    EXPECT_TRUE(has("fighter 3 (Torvin): no clip \"Animations/Hero_Torvin_Atk_1_1\""));
    // Two finishers for fighter 1, two for fighter 2 and one clip for fighter 3 make 2 + 2 + 1 =
    // 5.
    EXPECT_EQ(problems.size(), 5u) << "both chains' finishers of the first two, nothing else";
}

}  // namespace
