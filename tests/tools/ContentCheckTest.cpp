#include "data/DataAssets.h"
#include "engine/testing/Harness.h"
#include "tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_TRUE(Log().Errors().empty());
}

namespace {

// A copy of the packaged resources in which tests can break one thing.
class BrokenContent : public ContentCheckTest {
protected:
    void SetUp() override {
        ContentCheckTest::SetUp();
        root_ = DataDir() / "resources";
        std::filesystem::copy(engine::Resources::Root(), root_, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root_);
    }
    void Edit(const std::string& file, const std::function<void(engine::Json&)>& change) {
        std::ifstream in(root_ / file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        auto j = engine::ParseJson(ss.str());
        ASSERT_TRUE(j) << file;
        change(*j);
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << engine::DumpJson(*j);
    }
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
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigMergeHeroes records[0].indexHeroMerge: fighter 999 is not in DataTable/ConfigFighter"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigEnemy records[0].indexConfigAI: AI profile 77 is not in DataTable/ConfigAI"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigCharacterForMerge records[0].soundInMainMenu: audio clip 'Voice/Kael' is not in Catalog/AudioClips"));
}

TEST_F(BrokenContent, AMissingFighterAssetAndTableAreReported) {
    std::filesystem::remove(root_ / "CharacterPower/Hero_Kael.json");
    std::filesystem::remove(root_ / "DataTable/ConfigTryHeroNew.json");
    const auto problems = ContentCheck::Run();
    EXPECT_TRUE(Has(problems, "DataTable/ConfigFighter records[0] (fighter 1).level_data: CharacterPower/Hero_Kael does not load"));
    EXPECT_TRUE(Has(problems, "DataTable/ConfigTryHeroNew: does not load"));
}
