/*
 * Checks the way from CSV text to packaged tables, starting at the parser. Parsed sheets are
 * compared cell by cell and written back, then rows are matched to record fields by header name,
 * and finally a manifest drives whole conversions, with child sheets joined to their parent
 * records. Faulty input is covered at each stage, with the exact message expected. One conversion
 * runs on the repository's real sheets and must reproduce the packaged files byte for byte.
 */
#include "data/ConfigEnemy.h"
#include "data/CsvSheet.h"
#include "tests/data/TableFixture.h"
#include "tools/SheetConverter.h"
#include "tools/SheetFill.h"

#include <fstream>
#include <sstream>

TEST(CsvSheet, CellsQuotesAndLineEnds) {
    auto s = CsvSheet::Parse("a,,b\r\n\"x, y\",\"say \"\"hi\"\"\",\n\xEF\xBB\xBFtail\n\n");
    ASSERT_TRUE(s);
    // The last line break ends the empty fourth line and does not open a fifth. A comma at the end
    // of a line does add an empty cell, as row 1 shows.
    ASSERT_EQ(s->rows.size(), 4u);
    EXPECT_EQ(s->rows[0], (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(s->rows[1], (std::vector<std::string>{"x, y", "say \"hi\"", ""}));
    EXPECT_EQ(s->rows[2][0], "\xEF\xBB\xBFtail");  // a mark inside the text is text
    EXPECT_EQ(s->rows[3], std::vector<std::string>{""});
    // Reading past the end of a row gives an empty cell, so short rows need no padding.
    EXPECT_EQ(s->Cell(0, 9), "");
    auto multi = CsvSheet::Parse("\"line\none\",2");
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->rows[0][0], "line\none");
}

TEST(CsvSheet, WritingBackGivesTheSameCells) {
    // A first cell that begins with what looks like a byte-order mark must come back as text.
    const char* sheets[] = {"a,\"x, y\",\"say \"\"hi\"\"\"\n\"line\none\",\n", "\"\"\xEF\xBB\xBF", "\"\xEF\xBB\xBF\",b\n"};
    for (const char* text : sheets) {
        auto s = CsvSheet::Parse(text);
        ASSERT_TRUE(s) << text;
        auto again = CsvSheet::Parse(s->Format());
        ASSERT_TRUE(again) << text;
        // Cells are compared, not text, because quoting may change: a cell quoted without need can
        // come back plain.
        EXPECT_EQ(again->rows, s->rows) << text;
    }
}

TEST(CsvSheet, RefusesWhatItCannotRead) {
    std::string error;
    EXPECT_FALSE(CsvSheet::Parse("a,\"open\nb", &error));
    EXPECT_EQ(error, "line 1 opens a quote that never closes");
    // That many commas make kMaxCells + 2 cells on one line, which is over the limit.
    EXPECT_FALSE(CsvSheet::Parse(std::string(CsvSheet::kMaxCells + 1, ','), &error));
    EXPECT_EQ(error, "line 1 has too many cells");
    auto empty = CsvSheet::Parse("");
    ASSERT_TRUE(empty);
    // Empty text is a valid sheet without rows, not an error.
    EXPECT_TRUE(empty->rows.empty());
}

TEST(SheetFill, FillsByHeaderNameIncludingMembersOfRecordFields) {
    auto s = CsvSheet::Parse(
        "Level,EnemyId,Unknown,RewardLevel._Type,RewardLevel._Amount,NameSkin,TypeLevel\n"
        "0,6,zz,0,150,,\n"
        ",,,,,,\n"
        "1,,,2,7,Kael_2,1\n"
        "2,x,,,,,\n");
    ASSERT_TRUE(s);
    SheetFillReport report;
    auto rows = SheetFill::Rows<ConfigEnemyRecord>(*s, "Story.csv", report);
    ASSERT_EQ(rows.size(), 3u);  // the blank row is skipped
    ConfigEnemyRecord r;
    // The blank row gives no entry, so index 1 is the sheet's fourth line, the one with Level 1.
    ASSERT_TRUE(engine::FromJson(rows[1], r));
    EXPECT_EQ(r.Level, 1);
    // Its EnemyId cell is empty, so the field keeps its default, as DMGScale does without having a
    // column.
    EXPECT_EQ(r.EnemyId, 0);
    // Headers with a dot reach into a member: RewardLevel._Type 2 and RewardLevel._Amount 7 fill
    // the two parts of one reward.
    EXPECT_EQ(r.RewardLevel, RewardData(RewardType::CHARACTER, 7));
    EXPECT_EQ(r.NameSkin, "Kael_2");
    EXPECT_EQ(r.TypeLevel, EnemyLevelType::Saved);
    EXPECT_FLOAT_EQ(r.DMGScale, 1.f);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0], "Story.csv: column 'Unknown' names no field; ignored");
    ASSERT_EQ(report.errors.size(), 1u);
    // Rows are numbered as in the sheet, counting the header and the blank row, so the third
    // record is row 5. It still yields a row; only the bad cell is reported.
    EXPECT_EQ(report.errors[0], "Story.csv row 5 column 'EnemyId': 'x' does not fit the field");
}

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

class SheetConversion : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture's set-up runs first, so the loaders are registered in the engine state
        // it prepares.
        EngineTest::SetUp();
        DataAssets::RegisterLoaders();
    }
};

TEST_F(SheetConversion, ConvertingTheSheetsReproducesThePackagedFiles) {
    const auto src = std::filesystem::path(FUSECLASH_SOURCE_DIR) / "resources-src";
    auto result = SheetConverter::Convert(src);
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    EXPECT_TRUE(result.warnings.empty()) << (result.warnings.empty() ? "" : result.warnings.front());
    EXPECT_GE(result.files.size(), 27u);
    for (const auto& [path, text] : result.files)
        EXPECT_EQ(ReadAll(engine::Resources::Root() / (path + ".json")), text) << path << " is stale: run sheet2json";
    // Twice gives the same bytes.
    auto again = SheetConverter::Convert(src);
    // Output has to be repeatable, since the packaged files are compared byte for byte.
    EXPECT_EQ(again.files, result.files);
}

TEST_F(SheetConversion, ChildSheetsFillListsAndBadInputIsReported) {
    const auto dir = DataDir() / "src";
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
    // One entry is sound apart from a stray child row, one has an output path that leaves the
    // folder, and one has a sheet that cannot be parsed.
    write("manifest.json", R"({"outputs":[
        {"out":"DataTable/Packs","class":"PackConfig","sheet":"packs.csv","table":{"primaryKeyName":"id"},
         "children":[{"field":"rewards","class":"RewardInfor","sheet":"rewards.csv","link":"pack","key":"id"}]},
        {"out":"../escape","class":"PackConfig","sheet":"packs.csv"},
        {"out":"DataTable/Bad","class":"PackConfig","sheet":"bad.csv"}]})");
    write("packs.csv", "id,namePack,numberAds\n0,P0,3\n1,P1,4\n");
    // The rows are deliberately out of order: pack 1 gets Cash 50 and BoosterHp 1 in sheet order,
    // pack 0 gets Skin 2, and pack 7 does not exist.
    write("rewards.csv", "pack,typeReward,amountReward\n1,Cash,50\n0,Skin,2\n1,BoosterHp,1\n7,Cash,1\n");
    write("bad.csv", "id,numberAds\n0,\"unclosed\n");
    auto result = SheetConverter::Convert(dir);
    // An orphan child row is reported, yet the table itself is still produced.
    ASSERT_EQ(result.files.count("DataTable/Packs"), 1u);
    auto j = engine::ParseJson(result.files["DataTable/Packs"]);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["$class"], "PackConfig");
    EXPECT_EQ(engine::DumpJson((*j)["records"][1]["rewards"]),
              R"([{"typeReward":"Cash","amountReward":50},{"typeReward":"BoosterHp","amountReward":1}])");
    EXPECT_EQ((*j)["records"][0]["rewards"].size(), 1u);
    EXPECT_EQ(result.errors.size(), 3u);
    // The errors follow the order of the manifest entries.
    EXPECT_EQ(result.errors[0], "rewards.csv: 1 row(s) link to id 7, which no record has");
    EXPECT_EQ(result.errors[1], "manifest entry '../escape': unknown class 'PackConfig' or bad output path");
    EXPECT_EQ(result.errors[2], "bad.csv: line 2 opens a quote that never closes");
}
