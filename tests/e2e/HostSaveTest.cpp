// A whole run over a damaged or unwritable player folder: no player is lost and the run says what it
// found.
#include "app/Host.h"
#include "tests/e2e/HostRunFixture.h"

#include "engine/core/Json.h"
#include "engine/prefs/Files.h"
#include "engine/testing/FileSizeLimit.h"
#include "engine/testing/Harness.h"
#include "foundation/SaveGameManager.h"

#include <filesystem>
#include <functional>
#include <optional>

using KivFramework::SaveGameManager;
namespace fs = std::filesystem;

namespace {

// Makes player folders through real runs of the host, spoils a file or blocks a write, runs again,
// and compares the transcript, the report's errors and the bytes on disk. Each Play replaces out
// and report, so a check speaks of the latest run only. The first test damages what is read at the
// start of a run, the second makes the save at its end fail.
const std::string kSave = SaveGameManager::MANDATORY_SAVE_NAME;

std::string Read(const fs::path& path) {
    std::string s;
    engine::Files::ReadAllBytes(path.string(), s);
    return s;
}

// ASSERT_TRUE leaves only this function: a failed write is recorded, and the caller carries on.
void Write(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(engine::Files::WriteAllBytes(path.string(), bytes)); }

// The preference text with "didu" set to `entry`.
std::string WithDeviceId(const std::string& prefs, const engine::Json& entry) {
    // Text that does not parse is replaced by an empty object, so the result then holds nothing
    // but the id.
    engine::Json j = engine::ParseJson(prefs).value_or(engine::Json::object());
    j["didu"] = entry;
    return j.dump();
}

}  // namespace

// Each case gives its own copy of one good folder a single kind of damage and runs it twice. The
// first run must report the damage and set unreadable saves aside, the second must find an
// ordinary player and nothing to complain about.
TEST_F(HostTest, ADamagedFolderLosesNoPlayerAndTheRunSaysWhatItFound) {
    const fs::path made = MakePlayer();
    const std::string save = Read(made / kSave), backup = Read(made / ("_" + kSave));
    const std::string prefs = Read(made / "playerprefs.json");
    // The save is scrambled with this id. The prepared saves below use the same one, so they are
    // refused for their content and not for a wrong key.
    const std::string id = engine::ParseJson(prefs).value()["didu"]["s"].get<std::string>();
    std::string valuesMissing = SaveGameManager::BuildFileText({"SaveGameData", "dailyreward"}, {});
    // Copied before the cut below, so this one keeps its values entry, with nothing in it.
    std::string valuesEmpty = valuesMissing;
    // Cuts the text from the values entry on and closes the object again: {A,"_values":B} becomes
    // {A}.
    valuesMissing = valuesMissing.substr(0, valuesMissing.find(",\"_values\"")) + "}";
    SaveGameManager::Scramble(valuesMissing, id);
    SaveGameManager::Scramble(valuesEmpty, id);

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* player;  // as the transcript puts it
        const char* error;   // in the report's errors
        std::vector<std::pair<std::string, std::string>> kept;  // file set aside, its bytes
    };
    const std::string other = WithDeviceId(prefs, {{"s", "another-device"}});
    const std::vector<Case> cases = {
        {"the save of another device id",
         [&](const fs::path& d) {
             // Both preference files get the other id; with only one changed, the right id could
             // still be taken from the backup.
             Write(d / "playerprefs.json", other);
             Write(d / "playerprefs.json.bak", other);
         },
         "new player: the save file could not be read", "is unreadable",
         {{kSave + ".unreadable-1", save}, {"_" + kSave + ".unreadable-1", backup}}},
        {"a save without its values", [&](const fs::path& d) {
             // The save and its backup are both spoiled, which leaves nothing to recover, so the
             // run starts a new player. The next case spoils only the save, and the backup is
             // used.
             Write(d / kSave, valuesMissing);
             Write(d / ("_" + kSave), valuesMissing);
         },
         "new player: the save file could not be read", "is unreadable",
         {{kSave + ".unreadable-1", valuesMissing}, {"_" + kSave + ".unreadable-1", valuesMissing}}},
        {"a save with no values for its names", [&](const fs::path& d) { Write(d / kSave, valuesEmpty); },
         "existing player, read from the backup: the save file was unreadable", "its backup was used",
         {{kSave + ".unreadable-1", valuesEmpty}}},
        {"a garbage save", [&](const fs::path& d) { Write(d / kSave, "garbage"); },
         "existing player, read from the backup: the save file was unreadable", "its backup was used",
         {{kSave + ".unreadable-1", "garbage"}}},
        {"killed between the two renames",
         [&](const fs::path& d) {
             // Leaves the folder as it is after the old save has become the backup and before the
             // temporary file has taken the save's name.
             fs::rename(d / kSave, d / ("_" + kSave));
             Write(d / (kSave + ".tmp"), save);
         },
         "existing player, recovered from the backup: the save file was missing", "recovered from its backup", {}},
        {"garbage preferences", [&](const fs::path& d) { Write(d / "playerprefs.json", "garbage"); },
         "existing player", "preference file is unreadable", {}},
        {"truncated preferences",
         [&](const fs::path& d) { Write(d / "playerprefs.json", prefs.substr(0, prefs.size() / 2)); }, "existing player",
         "preference file is unreadable", {}},
        {"empty preferences", [&](const fs::path& d) { Write(d / "playerprefs.json", ""); }, "existing player",
         "preference file is unreadable", {}},
        {"preferences as an array", [&](const fs::path& d) { Write(d / "playerprefs.json", "[1,2]"); },
         "existing player", "preference file is unreadable", {}},
        {"the id a number", [&](const fs::path& d) { Write(d / "playerprefs.json", WithDeviceId(prefs, 5)); },
         "existing player", "taken from the backup", {}},
        {"the id of another kind",
         [&](const fs::path& d) { Write(d / "playerprefs.json", WithDeviceId(prefs, {{"i", 5}})); }, "existing player",
         "device id was damaged", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = DataDir() / "case";
        // A fresh copy for each case, so no damage or set-aside file carries over from the one
        // before.
        fs::remove_all(dir);
        fs::copy(made, dir, fs::copy_options::recursive);
        c.damage(dir);
        HostOptions opt = Options("case");
        opt.dataDir = dir.string();

        ASSERT_EQ(Play(opt), 0) << out;
        // The brackets make the match exact: "(existing player)" does not match the longer text
        // that goes on to name the backup.
        EXPECT_NE(out.find(std::string("(") + c.player + ")"), std::string::npos) << out;
        EXPECT_TRUE(ErrorsMention(c.error)) << report["errors"].dump();
        for (const auto& [name, bytes] : c.kept) {
            // The file is set aside byte for byte, and the transcript has to give its full path.
            EXPECT_EQ(Read(dir / name), bytes) << name;
            EXPECT_NE(out.find("kept as " + (dir / name).string()), std::string::npos) << out;
        }
        // The next run finds the files this one wrote, and what was kept aside stays.
        ASSERT_EQ(Play(opt), 0) << out;
        EXPECT_NE(out.find("(existing player)"), std::string::npos) << out;
        EXPECT_FALSE(ErrorsMention("SaveGameManager") || ErrorsMention("PlayerPrefs") || ErrorsMention("device id"))
            << report["errors"].dump();
        for (const auto& [name, bytes] : c.kept) EXPECT_EQ(Read(dir / name), bytes) << name;
    }
}

// A good run comes first, so there is a previous save to keep. Then the temporary file is made
// impossible to write, and the run must fail with the system's reason while the save's bytes stay
// the same.
TEST_F(HostTest, AFinalSaveThatFailsNamesTheSystemsReasonExitsFiveAndKeepsThePreviousSave) {
    // Lives outside the cases so that block can set the limit and undo can lift it again.
    std::optional<engine::testing::FileSizeLimit> limit;
    struct Case {
        const char* reason;
        std::function<void(const fs::path& tmp)> block;
        std::function<void()> undo;
        bool reportWritten;  // the report is a file too
    };
    // Each makes the save's temporary file fail, whoever runs the test.
    const Case cases[] = {
        {"Is a directory (EISDIR)", [](const fs::path& tmp) { fs::create_directories(tmp); }, [] {}, true},
        {"File too large (EFBIG)", [&](const fs::path&) { ASSERT_TRUE(limit.emplace(16).IsSet()); },
         [&] { limit.reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const fs::path dir = DataDir() / "data";
        fs::remove_all(dir);
        const HostOptions opt = Options();
        ASSERT_EQ(Play(opt), 0) << out;
        const std::string before = Read(dir / kSave);
        const fs::path tmp = dir / (kSave + ".tmp");
        c.block(tmp);
        // The code is stored and checked only after undo, so a failed check cannot leave the block
        // in place.
        const int code = Play(opt);
        c.undo();
        EXPECT_EQ(code, Host::kSaveFailed) << out;
        EXPECT_NE(out.find("save: " + (dir / kSave).string() + " could not be written: " + c.reason + " while writing " +
                           tmp.string() + "; the previous save stays"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.rfind("failed\n"), std::string::npos) << out;
        // The run must not pass the failed write off as a save that had no changes.
        EXPECT_EQ(out.find("unchanged since its last write"), std::string::npos) << out;
        if (c.reportWritten) {
            EXPECT_TRUE(ErrorsMention(std::string("the save file could not be written: ") + c.reason))
                << report["errors"].dump();
        }
        EXPECT_EQ(Read(dir / kSave), before);
        // Removes the directory that blocked the write; where there is none, this does nothing.
        fs::remove_all(tmp);
    }
}
