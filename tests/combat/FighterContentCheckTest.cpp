#include "combat/FighterContentCheck.h"

#include "tests/combat/FighterFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class FighterContentCheckTest : public FighterTest {};

TEST_F(FighterContentCheckTest, EveryPackagedFighterCanBeBuilt) {
    const auto problems = FighterContentCheck::Run();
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
            clips.erase(it);
            break;
        }
    auto& bones = (*json)["bones"];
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
    table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(table, nullptr);

    const auto problems = FighterContentCheck::Run();
    auto has = [&](const std::string& needle) {
        for (const auto& p : problems)
            if (p.find(needle) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("fighter 1 (Kael): the model has no clip \"Hero_Kael_Atk_1_2\""));
    EXPECT_TRUE(has("fighter 1 (Kael): the model has no \"Head\""));
    EXPECT_TRUE(has("fighter 2 (Ryza): no model \"Prefabs/Characters/Vexo/Ryza\""));
    // And such a fighter does not spawn.
    EXPECT_EQ(Spawn(FighterAssets::kPlayerRig, 2, 0.f), nullptr);
}

}  // namespace
