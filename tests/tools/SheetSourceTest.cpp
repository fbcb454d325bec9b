// The authored sheets as the one truth: a sheet written back reads the same, edits reach the
// packaged tables only through a conversion that passes, and the sync and the avatar import change
// the source sheets together with the tables converted from them.
#include "data/ConfigFighter.h"
#include "data/CsvSheet.h"
#include "data/DataAssets.h"
#include "engine/core/Json.h"
#include "tools/AvatarImport.h"
#include "tools/SheetConverter.h"
#include "tools/SheetSourceEdit.h"
#include "tools/SheetSync.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The repository's own folders. The tests here read and copy them, and make their changes in the
// scratch copies.
const fs::path kSources = fs::path(FUSECLASH_SOURCE_DIR) / "resources-src";
const fs::path kPackaged = fs::path(FUSECLASH_SOURCE_DIR) / "resources";

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparisons depend on.
// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates the parent folders first, because opening an output stream does not create them, and
// replaces the text of an existing file.
void WriteAll(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A PNG header of the given size (the importer reads no further).
std::string Png(int w, int h) {
    // The explicit length of 16 keeps the zero bytes; without it the string would end at the first
    // one. It covers the 8-byte signature, the 4-byte chunk length and the 4 letters of IHDR.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width then height, highest byte first, as PNG stores them: 128 becomes 00 00 00 80.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) s.push_back(static_cast<char>((v >> shift) & 0xff));
    // The zeros bring the picture to 32 bytes: 16 of signature and chunk start, 8 of size and 8 of
    // filler.
    return s + std::string(8, '\0');
}

// Copies of the sources and the packaged content in a scratch folder of the test's own.
class SheetSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataAssets::RegisterLoaders();
        // The test's name is part of the folder, so two tests of this fixture running at once do
        // not share files.
        root = fs::temp_directory_path() /
               ("sheetsource_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        src = root / "src";
        out = root / "out";
        // The folder name is the same on every run, so whatever an interrupted run left behind has
        // to go before the copies are made.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kSources, src, fs::copy_options::recursive);
        fs::copy(kPackaged, out, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    // Every file of the scratch folders with its text.
    std::map<fs::path, std::string> Snapshot() const {
        // Keys are full paths, so an added, removed or altered file makes two snapshots differ.
        // Folders are not recorded, so a new empty one goes unnoticed.
        std::map<fs::path, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) files[e.path()] = ReadAll(e.path());
        return files;
    }

    fs::path root;
    fs::path src;
    fs::path out;
};

}  // namespace

TEST(CsvSheetFormat, WrittenSheetsReadBackCellForCell) {
    const std::vector<std::vector<std::string>> rows = {
        {"plain", "", "a,b", "say \"hi\"", "\"lead", "two\nlines", "cr\r", "trail\""},
        {""},
        {"x"},
    };
    CsvSheet sheet;
    sheet.rows = rows;
    auto back = CsvSheet::Parse(sheet.Format());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rows, rows);
    // Cells holding a comma or a quote are wrapped in quotes and their inner quotes doubled. The
    // fifth cell, a quote followed by lead, therefore starts with three quotes, and its l is the
    // 30th character.
    EXPECT_EQ(sheet.Format().substr(0, 30), "plain,,\"a,b\",\"say \"\"hi\"\"\",\"\"\"l");
}

// Writing a source sheet back never touches the lines an edit did not change.
TEST(CsvSheetFormat, EverySourceSheetRoundTripsByteForByte) {
    size_t sheets = 0;
    for (const auto& e : fs::directory_iterator(kSources)) {
        // The folder holds files other than sheets, which have no cells to compare.
        if (e.path().extension() != ".csv") continue;
        ++sheets;
        const std::string text = ReadAll(e.path());
        auto sheet = CsvSheet::Parse(text);
        ASSERT_TRUE(sheet) << e.path();
        EXPECT_EQ(sheet->Format(), text) << e.path();
    }
    // Keeps the test from passing on an empty or wrong folder, where the loop would have compared
    // nothing.
    EXPECT_GT(sheets, 40u);
}

TEST_F(SheetSourceTest, ASyncRewritesTheSourceSheetAndTheTableConvertedFromIt) {
    const auto before = Snapshot();
    // Changes collect in the edit, which reads from src; the files under src and out are replaced
    // at Commit.
    SheetSourceEdit edit(src, out);
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    ASSERT_TRUE(SheetSync::Apply(SheetSync::Table::TryHero,
                                 "id,indexCharacterA,indexCharacterB,animationIdle\n\n0,11,12,Idle_X\n", edit, errors,
                                 warnings, count))
        << (errors.empty() ? "" : errors[0]);
    const SheetSourceEdit::Outcome outcome = edit.Commit();
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0];
    // The order counts in this comparison: the source sheet comes first, then the table converted
    // from it.
    EXPECT_EQ(outcome.written,
              (std::vector<fs::path>{src / "ConfigTryHeroNew.csv", out / "DataTable/ConfigTryHeroNew.json"}));

    // The source row took the sheet's cells and kept the video and the flag it owns.
    auto sheet = CsvSheet::Parse(ReadAll(src / "ConfigTryHeroNew.csv"));
    ASSERT_TRUE(sheet);
    // The old cells come from the snapshot, because the file on disk has already been rewritten.
    const auto original = CsvSheet::Parse(before.at(src / "ConfigTryHeroNew.csv"));
    // The download has four columns and the source row six, so cells 0 to 3 are the new ones and
    // cells 4 and 5 must be the old ones.
    EXPECT_EQ(sheet->rows[1], (std::vector<std::string>{"0", "11", "12", "Idle_X", original->rows[1][4],
                                                        original->rows[1][5]}));
    // The download carried a single record, so the rows from index 2 on must be as they were.
    EXPECT_EQ(std::vector(sheet->rows.begin() + 2, sheet->rows.end()),
              std::vector(original->rows.begin() + 2, original->rows.end()));

    // The converter reproduces every packaged file from the sources: one truth.
    const SheetConverter::Result again = SheetConverter::Convert(src);
    ASSERT_TRUE(again.ok());
    // Compares with the scratch output after the commit, so the rewritten table is checked along
    // with the untouched ones. The converter's paths carry no extension, hence the added ".json".
    for (const auto& [path, text] : again.files) EXPECT_EQ(ReadAll(out / (path + ".json")), text) << path;
    // Nothing else changed.
    auto after = Snapshot();
    // The two written files are taken out of both snapshots; what remains must match in names and
    // text.
    for (const auto& file : outcome.written) after.erase(file);
    auto expected = before;
    for (const auto& file : outcome.written) expected.erase(file);
    EXPECT_EQ(after, expected);
}

TEST_F(SheetSourceTest, AConversionErrorAnywhereWritesNothing) {
    const auto before = Snapshot();
    SheetSourceEdit edit(src, out);
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    // This change is good on its own. It has to succeed here so that the test shows a valid change
    // being held back by a faulty one in another sheet.
    ASSERT_TRUE(SheetSync::Apply(SheetSync::Table::Ranking,
                                 "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward\n\n"
                                 "0,7,1,1,0,0,15\n",
                                 edit, errors, warnings, count));
    // Another sheet of the same edit does not convert.
    std::string error;
    auto map = edit.Sheet("ConfigMap.csv", error);
    ASSERT_TRUE(map) << error;
    // Row 0 is the header, so this spoils the first row beneath it. Putting the sheet back
    // succeeds; the bad cell comes to light when Commit converts.
    map->rows[1][3] = "not a number";  // ViewY
    edit.Put("ConfigMap.csv", *map);
    const SheetSourceEdit::Outcome outcome = edit.Commit();
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.written.empty());
    // Covers the source sheets as well as the tables, so the valid ranking change must not have
    // reached either folder.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SheetSourceTest, AvatarsFillTheFirstSkinsAndEnterTheCatalogue) {
    const fs::path folder = root / "Avatar";
    WriteAll(folder / "AVATA_Hero_Kael.png", Png(128, 96));
    WriteAll(folder / "AVATA_Hero_Kael_1.png", Png(128, 96));
    WriteAll(folder / "AVATA_Hero_Ryza.png", Png(64, 64));  // no flipped one
    WriteAll(folder / "notes.txt", "not an image, not looked at");

    SheetSourceEdit edit(src, out);
    AvatarImport::Report report;
    ASSERT_TRUE(AvatarImport::Apply(folder, edit, report)) << report.errors[0];
    // Skins are counted, not pictures: Kael's two files fill one skin and Ryza's single file
    // another.
    EXPECT_EQ(report.skinsFilled, 2u);
    const SheetSourceEdit::Outcome outcome = edit.Commit();
    ASSERT_TRUE(outcome.ok()) << outcome.errors[0];

    auto fighters = DataAssets::Read<ConfigFighter>(*engine::ParseJson(ReadAll(out / "DataTable/ConfigFighter.json")), "t");
    // The shipped table is read from the repository, not from the scratch copy the commit has just
    // changed, so it can serve as the baseline.
    auto shipped = DataAssets::Read<ConfigFighter>(*engine::ParseJson(ReadAll(kPackaged / "DataTable/ConfigFighter.json")), "t");
    ASSERT_TRUE(fighters && shipped);
    const SkinItem& kael = fighters->GetRecord(1)->skinItems.at(0);
    EXPECT_EQ(kael.AvatarSkin.name, "Avatar/AVATA_Hero_Kael");
    EXPECT_EQ(kael.AvatarSkinFlip.name, "Avatar/AVATA_Hero_Kael_1");
    const SkinItem& ryza = fighters->GetRecord(2)->skinItems.at(0);
    EXPECT_EQ(ryza.AvatarSkin.name, "Avatar/AVATA_Hero_Ryza");
    // Ryza's folder entry has no "_1" picture, so the flipped sprite must still be the shipped one
    // rather than empty or a copy of the plain one.
    EXPECT_EQ(ryza.AvatarSkinFlip.name, shipped->GetRecord(2)->skinItems.at(0).AvatarSkinFlip.name);
    // Later skins and other fighters keep theirs.
    EXPECT_EQ(fighters->GetRecord(1)->skinItems.at(1).AvatarSkin.name,
              shipped->GetRecord(1)->skinItems.at(1).AvatarSkin.name);
    EXPECT_EQ(fighters->GetRecord(3)->skinItems.at(0).AvatarSkin.name,
              shipped->GetRecord(3)->skinItems.at(0).AvatarSkin.name);
    // A fighter without its sprites is named in a warning.
    bool warned = false;
    // The match must be at the start of the warning, and the space after the 3 keeps a fighter 30
    // from counting.
    for (const auto& w : report.warnings) warned |= w.find("fighter 3 ") == 0;
    EXPECT_TRUE(warned);

    // The sprites are catalogued with their sizes, once each.
    auto catalog = CsvSheet::Parse(ReadAll(src / "CatalogSprites.csv"));
    ASSERT_TRUE(catalog);
    std::map<std::string, std::pair<std::string, std::string>> sizes;
    // A repeated name would overwrite its earlier entry here unseen; the row count below is what
    // catches duplicates.
    for (const auto& row : catalog->rows) sizes[row.at(0)] = {row.at(1), row.at(2)};
    EXPECT_EQ(sizes.at("Avatar/AVATA_Hero_Kael"), (std::pair<std::string, std::string>{"128", "96"}));
    EXPECT_EQ(sizes.at("Avatar/AVATA_Hero_Ryza"), (std::pair<std::string, std::string>{"64", "64"}));
    // Three new rows: Kael plain, Kael flipped and Ryza.
    EXPECT_EQ(catalog->rows.size(), CsvSheet::Parse(ReadAll(kSources / "CatalogSprites.csv"))->rows.size() + 3);

    // Importing the same folder again changes nothing.
    SheetSourceEdit twice(src, out);
    AvatarImport::Report again;
    ASSERT_TRUE(AvatarImport::Apply(folder, twice, again));
    // The import itself succeeds again, but Commit finds every sheet and table equal to what is on
    // disk and so lists no file as written.
    EXPECT_TRUE(twice.Commit().written.empty());
}

TEST_F(SheetSourceTest, AnUnusableAvatarFolderIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // builds the folder under the scratch root
        const char* reason;
    };
    // The reason is a fragment looked for in the first error, so the rest of the message may
    // change freely.
    const Case cases[] = {
        {"missing", [](const fs::path& r) { return r / "absent"; }, "no such folder"},
        {"a file", [](const fs::path& r) { WriteAll(r / "file.png", Png(1, 1)); return r / "file.png"; },
         "is not a folder"},
        {"an image that is not a PNG",
         [](const fs::path& r) { WriteAll(r / "fake/AVATA_Hero_Kael.png", "GIF89a"); return r / "fake"; },
         "is not a PNG image"},
        {"no sprite of any fighter",
         [](const fs::path& r) { WriteAll(r / "other/AVATA_Nobody.png", Png(8, 8)); return r / "other"; },
         "holds no avatar sprite"},
        {"empty", [](const fs::path& r) { fs::create_directories(r / "empty"); return r / "empty"; },
         "holds no avatar sprite"},
    };
    const auto before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build their folders side by side under one parent, which lets the final
        // comparison drop them all by path.
        const fs::path folder = c.make(root / "cases");
        SheetSourceEdit edit(src, out);
        AvatarImport::Report report;
        EXPECT_FALSE(AvatarImport::Apply(folder, edit, report));
        ASSERT_FALSE(report.errors.empty());
        EXPECT_NE(report.errors[0].find(c.reason), std::string::npos) << report.errors[0];
    }
    auto after = Snapshot();
    // The pictures the cases made themselves are removed from the snapshot. Commit is not called
    // in this test, so the match shows that a refused import alone leaves the sheets and tables
    // untouched.
    std::erase_if(after, [&](const auto& kv) { return kv.first.string().find("/cases/") != std::string::npos; });
    EXPECT_EQ(after, before);
}
