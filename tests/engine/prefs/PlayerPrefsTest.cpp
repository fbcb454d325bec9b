/*
 * Exercises the preference store through its calls, its file and its backup. Values live in
 * memory, reach the file through Save or at the end of a frame, and are read again after an engine
 * reset. In the file an entry is an object under its key, whose member names the kind, such as "i"
 * for an int and "s" for a string. Tests that damage the file write it directly and then call
 * Restart, since values already in memory would otherwise hide the damage.
 */
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/os/Platform.h"
#include "engine/testing/Harness.h"

#include <filesystem>

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public engine::testing::EngineTest {
protected:
    // The read's result is ignored: a missing file gives empty text.
    std::string FileText() {
        std::string s;
        engine::Files::ReadAllBytes(PlayerPrefs::FilePath(), s);
        return s;
    }
    // A fresh engine: values in memory are forgotten, the file is read again.
    void Restart() { engine::Engine::Reset(); }
};

TEST_F(PlayerPrefsTest, ValuesByKindWithDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("i", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("s", "dflt"), "dflt");
    // Reading with a default does not create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::SetInt("i", -3);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "text \"quoted\" é");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text \"quoted\" é");
    // One kind per key: another kind reads as the default.
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);
    // No conversion between numbers either: the int -3 is there, yet GetFloat returns the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 2.f), 2.f);
    // Setting another kind replaces the old value, so the int is gone afterwards.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", 9), 9);
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartExactly) {
    // Values that a text format can easily lose: both int limits, a fraction with no short decimal
    // form, a float without a fraction that must not come back as an int, and a string with a NUL
    // inside.
    PlayerPrefs::SetInt("max", INT32_MAX);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("f", 1.0f / 3.0f);
    PlayerPrefs::SetFloat("whole", 2.f);
    PlayerPrefs::SetString("s", std::string("nul\0in", 6));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), std::string("nul\0in", 6));
}

TEST_F(PlayerPrefsTest, AChangeIsWrittenAtTheEndOfTheFrameAndOnlyThen) {
    PlayerPrefs::SetString("k", "v");
    EXPECT_FALSE(engine::Files::Exists(PlayerPrefs::FilePath()));
    Step();
    EXPECT_NE(FileText().find("\"k\""), std::string::npos);
    const auto t0 = std::filesystem::last_write_time(PlayerPrefs::FilePath());
    PlayerPrefs::SetString("k", "v");  // same value: nothing to write
    // Moves the file's time back 10 seconds, so a rewrite would show even where file times are
    // coarse.
    std::filesystem::last_write_time(PlayerPrefs::FilePath(), t0 - std::chrono::seconds(10));
    Step();
    EXPECT_EQ(std::filesystem::last_write_time(PlayerPrefs::FilePath()), t0 - std::chrono::seconds(10));
}

TEST_F(PlayerPrefsTest, ARestartForgetsWhatWasNeverWritten) {
    PlayerPrefs::SetString("kept", "1");
    ASSERT_TRUE(PlayerPrefs::Save());
    // No Save and no frame follows, and the reset itself does not write pending values.
    PlayerPrefs::SetString("lost", "2");
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, ABadFileStartsEmptyAndKeepsTheGoodEntries) {
    // The first four texts are unusable as a whole. The last parses, but only "good" is valid: the
    // others are a bare number, two kinds at once, an int given as text, a number above the int
    // limit of 2147483647, and an unknown kind.
    const struct {
        const char* what;
        std::string text;
        bool keepsGood;
    } cases[] = {
        {"not json", "{\"a\":{\"s\":\"x\"", false},
        {"an array", "[1,2]", false},
        {"empty", "", false},
        {"binary", std::string("\0\xff\x01", 3), false},
        {"bad entries beside a good one",
         R"({"good":{"s":"x"},"n":5,"two":{"i":1,"s":"y"},"kind":{"i":"1"},"big":{"i":99999999999},"q":{"z":1}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This test neither saves nor steps a frame, so there is no backup to fall back on.
        ASSERT_TRUE(engine::Files::WriteAllBytes(PlayerPrefs::FilePath(), c.text));
        Restart();
        EXPECT_EQ(PlayerPrefs::HasKey("good"), c.keepsGood);
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
        EXPECT_FALSE(PlayerPrefs::HasKey("big"));
        EXPECT_TRUE(Log().Contains("PlayerPrefs", engine::LogLevel::Warning));
        // Cleared so that one case's warning cannot satisfy the next.
        Log().Clear();
    }
}

TEST_F(PlayerPrefsTest, EachWriteKeepsThePreviousFileAsTheBackup) {
    PlayerPrefs::SetString("id", "first");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string backup;
    ASSERT_TRUE(engine::Files::ReadAllBytes(PlayerPrefs::BackupPath(), backup));
    EXPECT_EQ(backup, FileText());  // a first write leaves a copy
    const std::string first = FileText();
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(engine::Files::ReadAllBytes(PlayerPrefs::BackupPath(), backup));
    EXPECT_EQ(backup, first);
    EXPECT_NE(FileText().find("\"n\""), std::string::npos);
}

// A damaged file loses nothing the backup holds, and is moved aside at the next write.
TEST_F(PlayerPrefsTest, ADamagedFileIsReadFromItsBackupAndKeptAside) {
    // Two saves make the files differ: the backup holds only "didu", the main file holds "didu"
    // and "later". The value of "later" then tells which one was read.
    PlayerPrefs::SetString("didu", "device-1");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("later", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = FileText();
    std::string backup;
    ASSERT_TRUE(engine::Files::ReadAllBytes(PlayerPrefs::BackupPath(), backup));
    const struct {
        const char* what;
        std::string text;
        bool fromBackup;  // the whole file is unreadable (else only its "didu" entry)
    } cases[] = {
        {"garbage", "garbage \x01\xff", true},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"empty", "", true},
        {"an array", "[1,2]", true},
        {"the id not an entry", R"({"didu":5,"later":{"i":2}})", false},
        {"the id's text a number", R"({"didu":{"s":5},"later":{"i":2}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are put back for each case, because the Save further down changes them.
        ASSERT_TRUE(engine::Files::WriteAllBytes(PlayerPrefs::FilePath(), c.text));
        ASSERT_TRUE(engine::Files::WriteAllBytes(PlayerPrefs::BackupPath(), backup));
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("didu"), "device-1");
        EXPECT_EQ(PlayerPrefs::GetInt("later"), c.fromBackup ? 0 : 2);  // the backup is one write older
        EXPECT_TRUE(Log().Contains(c.fromBackup ? "unreadable; its backup was used" : "taken from the backup",
                                   engine::LogLevel::Error));
        Log().Clear();

        // A new value gives Save something to write, which is when an unreadable file is moved
        // aside.
        PlayerPrefs::SetInt("after", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string kept = PlayerPrefs::FilePath() + ".unreadable-1";
        std::string aside, backupNow;
        // Doubles as an existence check: a file that parsed, with only its "didu" entry bad, must
        // not be set aside.
        EXPECT_EQ(engine::Files::ReadAllBytes(kept, aside), c.fromBackup);
        if (c.fromBackup) {
            EXPECT_EQ(aside, c.text);
        }
        ASSERT_TRUE(engine::Files::ReadAllBytes(PlayerPrefs::BackupPath(), backupNow));
        EXPECT_EQ(backupNow, c.fromBackup ? backup : c.text);  // an unreadable file is never the backup
        // Shows that the recovered id was written to the main file. In the last two cases the
        // backup now holds the bad entry, so it could not supply the id.
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("didu"), "device-1");
        // Removed so that the next case starts with number 1 free and cannot find an older copy.
        engine::Files::Delete(kept);
    }
}

TEST_F(PlayerPrefsTest, AMissingFileIsRecoveredFromTheBackup) {
    PlayerPrefs::SetString("didu", "device-1");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("didu", "device-1b");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Killed between the two renames: the backup and the temporary file are left.
    ASSERT_TRUE(engine::Files::Move(PlayerPrefs::FilePath(), PlayerPrefs::BackupPath(), true));
    // The temporary file holds a different id, so reading it would show. The expected "device-1b"
    // is the main file's last text, which the move made the backup.
    ASSERT_TRUE(engine::Files::WriteAllBytes(PlayerPrefs::FilePath() + ".tmp", R"({"didu":{"s":"device-2"}})"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("didu"), "device-1b");
    EXPECT_TRUE(Log().Contains("missing; recovered from its backup", engine::LogLevel::Error));
}

TEST_F(PlayerPrefsTest, AValueOfTheWrongKindCanBeTakenFromTheBackup) {
    PlayerPrefs::SetString("didu", "device-1");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The entry is well formed, only of another kind, so loading accepts it and does not turn to
    // the backup by itself. The caller has to ask with RestoreFromBackup.
    ASSERT_TRUE(engine::Files::WriteAllBytes(PlayerPrefs::FilePath(), R"({"didu":{"i":5}})"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("didu"), "");
    EXPECT_FALSE(PlayerPrefs::RestoreFromBackup("absent"));
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_TRUE(PlayerPrefs::RestoreFromBackup("didu"));
    EXPECT_EQ(PlayerPrefs::GetString("didu"), "device-1");
    EXPECT_FALSE(PlayerPrefs::RestoreFromBackup("didu"));  // nothing more to take
}

TEST_F(PlayerPrefsTest, AnUnwritableFolderIsLoggedOnceAndRetried) {
    // A plain file in the folder's place stops the folder from being made even for root, whom
    // permissions would not stop.
    const auto blocker = DataDir() / "blocker";
    ASSERT_TRUE(engine::Files::WriteAllBytes(blocker.string(), "a file where the folder should be"));
    engine::Platform::SetPersistentDataPath((blocker / "data").string());
    Restart();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    // Three frame ends pass with the change still unsaved; the failure stays at one log line.
    Steps(3);
    EXPECT_EQ(Log().Count("preference file could not be written"), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // still in memory
    std::filesystem::remove(blocker);
    // The value is set only once, before the failures, so success here shows that it stayed
    // pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(engine::Files::Exists(PlayerPrefs::FilePath()));
}

}  // namespace
