/*
 * Checks the sync from a downloaded sheet to a packaged table, and the addresses, downloads and
 * file writes around it. The ranking and try-hero tests share one path: a CSV text is applied to a
 * source sheet held in an edit, the edit is converted in memory, and the resulting JSON is read
 * back as a typed table to compare with the packaged one. Unfit input must stop on that path with
 * an error and no text. The download tests talk to a loopback server, and the write test uses a
 * temporary folder of its own.
 */
#include "data/ConfigRewardRanking.h"
#include "data/ConfigTryHeroNew.h"
#include "data/DataAssets.h"
#include "engine/core/Json.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "tools/SheetConverter.h"
#include "tools/SheetSync.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;

const std::filesystem::path kSources = std::filesystem::path(FUSECLASH_SOURCE_DIR) / "resources-src";

// Binary mode hands the text over without line-end translation; a file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Packaged(const std::string& name) {
    return ReadAll(std::filesystem::path(FUSECLASH_SOURCE_DIR) / "resources/DataTable" / (name + ".json"));
}

// The table's source sheet as it is in the repository.
std::string Source(SheetSync::Table t) { return ReadAll(kSources / SheetSync::SourceSheet(t)); }

// Text that is not JSON records a test failure and gives null, so callers assert on the pointer
// before they use it.
template <typename T>
std::unique_ptr<T> ReadBack(const std::string& text) {
    auto j = engine::ParseJson(text);
    EXPECT_TRUE(j);
    return j ? DataAssets::Read<T>(*j, "synced") : nullptr;
}

// What one sync left behind. On failure the text stays empty and the errors come from the step
// that failed, either applying the download or converting the sheets.
struct Synced {
    bool ok;
    std::string text;  // the packaged table converted from the synced source sheet
    std::vector<std::string> errors, warnings;
    size_t count = 0;
};

// Syncs over the repository's sources with the table's source sheet replaced by `source`; nothing
// is written.
Synced Sync(SheetSync::Table t, const std::string& csv, const std::string& source) {
    Synced s;
    DataAssets::RegisterLoaders();
    // The output folder is a dummy name: the edit is converted but never committed, so nothing is
    // written there.
    SheetSourceEdit edit(kSources, "unused");
    // Putting the sheet first makes the sync work on the caller's source text instead of the file
    // in the repository.
    if (auto sheet = CsvSheet::Parse(source)) edit.Put(SheetSync::SourceSheet(t), *sheet);
    s.ok = SheetSync::Apply(t, csv, edit, s.errors, s.warnings, s.count);
    if (!s.ok) return s;
    SheetConverter::Result converted = edit.Convert();
    // Applying has succeeded by now, so the converter's errors replace the list and decide the
    // outcome.
    s.errors = converted.errors;
    s.ok = converted.ok();
    const std::string out = t == SheetSync::Table::Ranking ? "DataTable/ConfigRewardRanking" : "DataTable/ConfigTryHeroNew";
    // The converter's files are keyed by output path without an extension.
    if (s.ok) s.text = converted.files[out];
    return s;
}

}  // namespace

TEST(SheetSync, RankingRowsStartTwoBelowTheHeaderAndStopAtAnEmptyFirstCell) {
    const std::string packaged = Source(SheetSync::Table::Ranking);
    // The comparison base is the packaged table, while the sync starts from the source sheet, so
    // the two must agree in the repository.
    auto before = ReadBack<ConfigRewardRanking>(Packaged("ConfigRewardRanking"));
    ASSERT_TRUE(before);
    // Two records are replaced, so a third is needed to show that later ones survive.
    ASSERT_GT(before->records.size(), 2u);
    auto s = Sync(SheetSync::Table::Ranking,
                 "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward,note\r\n"
                 "Id,Rank,Board,Rank reward,Kind,Booster,Amount,Comment\r\n"
                 "0,7,1,1,0,0,15,\"a, b\"\r\n"
                 "1,9,2,2,0,0,42,\"say \"\"hi\"\"\"\r\n"
                 ",,,,,,\r\n"
                 "2,99,1,1,0,0,1\r\n",
                 packaged);
    ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
    // The second line is passed over although it has text. Ids 0 and 1 are read, the line of bare
    // commas ends the reading, and the row for id 2 is not counted.
    EXPECT_EQ(s.count, 2u);
    ASSERT_EQ(s.warnings.size(), 1u);  // "note" names no field
    auto after = ReadBack<ConfigRewardRanking>(s.text);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->records.size(), before->records.size());  // later records stay
    EXPECT_EQ(after->records[0].rankGetReward, 7);
    EXPECT_EQ(after->records[1].rankGetReward, 9);
    EXPECT_EQ(after->records[1].amountReward, 42);
    // The row after the stop offered rank 99 for id 2; the old rank shows that it was not taken.
    EXPECT_EQ(after->records[2].rankGetReward, before->records[2].rankGetReward);
}

TEST(SheetSync, TryHeroKeepsItsVideoAndFlagAndAppendsNewRecords) {
    const std::string packaged = Source(SheetSync::Table::TryHero);
    auto before = ReadBack<ConfigTryHeroNew>(Packaged("ConfigTryHeroNew"));
    ASSERT_TRUE(before);
    // The download also offers isTryHero as false for every row, so keeping the flag of an
    // existing record is really put to the test.
    std::string csv = "id,indexCharacterA,indexCharacterB,animationIdle,isTryHero\n\n";
    // One row more than there are records: with 10 records, ids 0 to 9 update existing ones and id
    // 10 is appended.
    const size_t n = before->records.size() + 1;
    for (size_t i = 0; i < n; ++i) csv += std::to_string(i) + ",11,12,Idle_X,false\n";
    auto s = Sync(SheetSync::Table::TryHero, csv, packaged);
    ASSERT_TRUE(s.ok) << (s.errors.empty() ? "" : s.errors[0]);
    auto after = ReadBack<ConfigTryHeroNew>(s.text);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->records.size(), n);
    EXPECT_EQ(after->records[0].indexCharacterA, 11);
    EXPECT_EQ(after->records[0].animationIdle, "Idle_X");
    // The flag and the video belong to the source sheet, so the download's value must not replace
    // them in an existing record.
    EXPECT_EQ(after->records[0].isTryHero, before->records[0].isTryHero);
    EXPECT_EQ(after->records[0].videoShowHero.name, before->records[0].videoShowHero.name);
    EXPECT_EQ(after->records[n - 1].id, static_cast<int>(n - 1));
    EXPECT_FALSE(after->records[n - 1].isTryHero);
}

TEST(SheetSync, UnfitSheetsProduceNothing) {
    const std::string packaged = Source(SheetSync::Table::Ranking);
    struct Case {
        const char* name;
        std::string csv;
        std::string packaged;
    };
    const std::vector<Case> cases = {
        {"unclosed quote", "id,rankGetReward\n\n\"1,2\n", packaged},
        {"no header naming a field", "a,b\n\n1,2\n", packaged},
        {"empty download", "", packaged},
        {"html page", "<html><body>Sign in</body></html>\n", packaged},
        {"cell that is not a number", "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward\n\n0,seven\n", packaged},
        {"header only", "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward\n\n", packaged},
        {"a copied column missing", "id,rankGetReward\n\n0,1\n", packaged},
        {"ragged rows and an unknown column", "id,rankGetReward,x\n\n0\n1,5,6,7,8\n", "{not json"},
    };
    // Both places are checked for each case: an error must be reported, and no table text may come
    // out, so a half-converted result cannot pass.
    for (const auto& c : cases) {
        auto s = Sync(SheetSync::Table::Ranking, c.csv, c.packaged);
        EXPECT_FALSE(s.ok) << c.name;
        EXPECT_FALSE(s.errors.empty()) << c.name;
        EXPECT_TRUE(s.text.empty()) << c.name;
    }
    // Ragged rows alone are fine: absent cells keep the defaults.
    auto ragged = Sync(SheetSync::Table::Ranking, "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward,x\n\n0\n1,5,1,1,0,0,8,7,8\n", packaged);
    // The row "0" has one cell and the other has nine under a header of eight. Missing cells and a
    // surplus one are both accepted, and the unknown column x does not stop the sync.
    ASSERT_TRUE(ragged.ok);
    EXPECT_EQ(ragged.count, 2u);
}

TEST(SheetSync, AddressesCarryTheWorkbookTabAndKey) {
    SheetSyncSettings s{"https://sheets.example", "WB1", 5, 6, "k&y"};
    // The key's ampersand has to be written as %26; left bare, it would end the id field and start
    // a new one.
    EXPECT_EQ(SheetSync::CsvUrl(s, 5),
              "https://sheets.example/spreadsheet/ccc?key=WB1&usp=sharing&output=csv&id=k%26y&gid=5");
    EXPECT_EQ(SheetSync::EditUrl(s, 6), "https://sheets.example/spreadsheets/d/WB1/edit#gid=6");
    EXPECT_EQ(SheetSync::BossEventEditUrl(s, BossEventSheet{"WB2", 9}),
              "https://sheets.example/spreadsheets/d/WB2/edit?pli=1#gid=9");
    EXPECT_TRUE(SheetSync::HostAllowed("https://sheets.example"));
    // Plain http is accepted for the loopback address, which is what lets a local test server
    // stand in for the host, and refused for a named host.
    EXPECT_TRUE(SheetSync::HostAllowed("http://127.0.0.1:8080"));
    EXPECT_FALSE(SheetSync::HostAllowed("http://sheets.example"));
}

TEST(SheetSync, DownloadsFromTheHostAndReportsFailures) {
    LoopbackHttpServer server([](const engine::testing::HttpExchange& ex) {
        if (ex.path == "/slow") {
            HttpReply r = HttpReply::Text("late");
            r.delaySeconds = 2;
            return r;
        }
        if (ex.path == "/missing") return HttpReply::Text("no", 404);
        return HttpReply::Text("id\n\n1\n");
    });
    SheetSyncSettings s{server.BaseUrl(), "WB", 3, 4, "secret"};
    std::string text, error;
    ASSERT_TRUE(SheetSync::Download(SheetSync::CsvUrl(s, 3), 5, text, error)) << error;
    EXPECT_EQ(text, "id\n\n1\n");
    // A single request arrived, so the download neither retried nor asked for anything else.
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto q = server.Requests()[0].QueryFields();
    EXPECT_EQ(q, (engine::testing::Pairs{
                     {"key", "WB"}, {"usp", "sharing"}, {"output", "csv"}, {"id", "secret"}, {"gid", "3"}}));

    EXPECT_FALSE(SheetSync::Download(server.BaseUrl() + "/missing", 5, text, error));
    EXPECT_EQ(error, "the sheet host answered 404");
    // The server holds its reply for 2 seconds, well past the 0.3 allowed, so the wait must end on
    // the time limit.
    EXPECT_FALSE(SheetSync::Download(server.BaseUrl() + "/slow", 0.3, text, error));
    EXPECT_EQ(error, "Time out!");
    // The address is kept so that it can still be called once the server is gone, which makes the
    // connection itself fail.
    const std::string base = server.BaseUrl();
    server.Stop();
    // The text of the time-out is still in here; without clearing it, the check for a reason below
    // would pass even if the call set none.
    error.clear();
    EXPECT_FALSE(SheetSync::Download(base + "/gone", 5, text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("secret"), std::string::npos);
}

TEST(SheetSync, WritesAtomically) {
    const auto dir = std::filesystem::temp_directory_path() / "sheetsync_write";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(SheetSourceEdit::WriteAtomically(dir / "t.json", "new", error)) << error;
    std::ifstream in(dir / "t.json");
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "new");
    // A successful write must not leave its temporary file next to the target.
    EXPECT_FALSE(std::filesystem::exists(dir / "t.json.tmp"));
    // The parent folder does not exist and is not created: the write fails and gives a reason.
    EXPECT_FALSE(SheetSourceEdit::WriteAtomically(dir / "absent" / "t.json", "x", error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
