/*
 * Runs the avatar capture on the packaged fighters and checks the pictures it writes to the test's
 * data folder. The expected number is first worked out from the fighter table and the animation
 * assets, then compared with the files, whose names, sizes and bytes are checked too. A second
 * test takes the table away and expects an error with nothing written.
 */
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/media/PngWriter.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "tools/AvatarCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class AvatarCaptureTest : public engine::testing::EngineTest {};

TEST_F(AvatarCaptureTest, ThePackagedFightersGiveOneDistinctPicturePerModelAndSkin) {
    // What the run should write: every skin of every fighter whose animation asset names a model.
    DataAssets::RegisterLoaders();
    size_t expected = 0;
    {
        const auto* table = engine::Resources::Load<ConfigFighter>("DataTable/ConfigFighter");
        ASSERT_NE(table, nullptr);
        for (const auto& record : table->records) {
            const auto assets = record.GetLevelData();
            // An empty list gives a null info, so assets[0] is read only when it exists. A fighter
            // with three skins whose asset names a model adds 3.
            const auto* info = assets.empty() ? nullptr : engine::Resources::Load<CharacterInfo>("CharacterInfo/" + assets[0]);
            if (info && !info->animatorController.empty()) expected += record.skinItems.size();
        }
    }
    // Without this, a table that yields nothing would let a run that writes nothing pass.
    ASSERT_GT(expected, 0u);

    const std::filesystem::path out = DataDir() / "avatars";
    const AvatarCapture::Result result = AvatarCapture::Run(out);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written.size(), expected);
    const std::regex name(R"(AVATAR_[A-Za-z0-9_]+\.png)");
    std::set<std::string> names, contents;
    for (const auto& file : result.written) {
        EXPECT_EQ(file.parent_path(), out);
        EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;
        names.insert(file.filename().string());
        int w = 0, h = 0;
        ASSERT_TRUE(engine::PngWriter::ReadSize(file, w, h)) << file;
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 256);
        // Whole files are compared as bytes; two equal pictures would collapse into one set entry
        // and make the count below fall short.
        contents.insert(ReadAll(file));
    }
    EXPECT_EQ(names.size(), result.written.size()) << "no picture replaced another";
    EXPECT_EQ(contents.size(), result.written.size()) << "every fighter and skin looks different";
}

TEST_F(AvatarCaptureTest, AMissingFighterTableIsAnError) {
    // Nothing is put in this folder, so the table cannot load.
    engine::Resources::SetRoot(DataDir() / "empty");
    const AvatarCapture::Result result = AvatarCapture::Run(DataDir() / "avatars");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.written.empty());
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "avatars"));
}
