/*
 * Runs the file helpers against real files in the test's data folder: whole reads and writes,
 * atomic replacement with a backup, setting files aside, moves, listings and deletions. Tests
 * arrange files with Put and inspect them with Get, which use the same WriteAllBytes and
 * ReadAllBytes that the round-trip test checks on their own. Links, folders and other obstacles
 * are then placed in the way to show what a call refuses and what it leaves untouched. The device
 * and process files used here exist on Linux.
 */
#include "engine/prefs/Files.h"
#include "engine/testing/FileSizeLimit.h"
#include "engine/testing/Harness.h"

#include <filesystem>
#include <functional>
#include <optional>

using engine::Files;
namespace fs = std::filesystem;

namespace {

class FilesTest : public engine::testing::EngineTest {
protected:
    std::string P(const std::string& rel) const { return (DataDir() / rel).string(); }
    // Parent folders are made first, so a nested name such as "root/tree/a" needs no setup. A
    // failed ASSERT_TRUE here leaves only Put, not the test that called it.
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(P(rel)).parent_path());
        ASSERT_TRUE(Files::WriteAllBytes(P(rel), text));
    }
    // Uses EXPECT because ASSERT needs a function returning void; after a failed read the test
    // goes on with whatever text the read left.
    std::string Get(const std::string& rel) {
        std::string s;
        EXPECT_TRUE(Files::ReadAllBytes(P(rel), s));
        return s;
    }
};

TEST_F(FilesTest, ReadWriteRoundTripKeepsEveryByte) {
    // The explicit length keeps the embedded NUL: a, NUL, b, 0xff, newline and carriage return
    // make 6 bytes. Without it the string would end after "a".
    const std::string bytes("a\0b\xff\n\r", 6);
    ASSERT_TRUE(Files::WriteAllBytes(P("f"), bytes));
    EXPECT_EQ(Get("f"), bytes);
    // Five bytes over six: a write that did not truncate would leave the old carriage return at
    // the end.
    ASSERT_TRUE(Files::WriteAllBytes(P("f"), "short"));  // replaces, not appends
    EXPECT_EQ(Get("f"), "short");
}

TEST_F(FilesTest, ReadFailsCleanlyForMissingDirectoryOrOversizedFiles) {
    // Starts non-empty so that the check below proves a failed read clears the output.
    std::string out = "stale";
    EXPECT_FALSE(Files::ReadAllBytes(P("missing"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Files::ReadAllBytes(DataDir().string(), out));
    Put("big", std::string(1000, 'x'));
    // The limit is inclusive: 1000 bytes fail with a limit of 999 and pass with 1000.
    EXPECT_FALSE(Files::ReadAllBytes(P("big"), out, 999));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Files::ReadAllBytes(P("big"), out, 1000));
    EXPECT_FALSE(Files::ReadAllBytes("", out));
}

TEST_F(FilesTest, ReadsFilesWhoseReportedSizeIsZero) {
    std::string out;
    // The kernel makes this text while it is read and reports a size of 0, so a reader that
    // trusted the reported size would return nothing.
    ASSERT_TRUE(Files::ReadAllBytes("/proc/self/status", out));
    EXPECT_NE(out.find("Name:"), std::string::npos);
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    Put("a", "old");
    ASSERT_TRUE(Files::WriteAllBytesAtomic(P("a"), "new contents"));
    EXPECT_EQ(Get("a"), "new contents");
    // Compares the whole listing, so a leftover is caught whatever its name.
    EXPECT_EQ(Files::ListFiles(DataDir().string()), std::vector<std::string>{P("a")});
    // The atomic write does not create missing parent folders.
    EXPECT_FALSE(Files::WriteAllBytesAtomic(P("no/such/dir/a"), "x"));
}

TEST_F(FilesTest, AtomicWriteWithABackupKeepsThePreviousFile) {
    std::string why;
    ASSERT_TRUE(Files::WriteAllBytesAtomic(P("f"), "one", P("f.bak"), &why));
    EXPECT_FALSE(Files::Exists(P("f.bak")));  // nothing to keep yet
    ASSERT_TRUE(Files::WriteAllBytesAtomic(P("f"), "two", P("f.bak"), &why));
    EXPECT_EQ(Get("f"), "two");
    EXPECT_EQ(Get("f.bak"), "one");
}

// Whoever runs the test (root too), each of these makes the write of the temporary file fail with
// its own error; the reason given is the system's, and the old file and its backup stay.
TEST_F(FilesTest, AFailedAtomicWriteNamesTheSystemsReasonAndKeepsTheOldFiles) {
    // The reason is both the trace label and the start of the expected message; arrange sets up
    // the failure and undo takes it away.
    struct Case {
        const char* reason;
        std::function<void()> arrange, undo;
    };
    // Lives outside the cases so that one lambda can start the limit and another can end it.
    std::optional<engine::testing::FileSizeLimit> limit;
    const Case cases[] = {
        {"Is a directory (EISDIR)", [&] { fs::create_directories(P("f.tmp")); }, [&] { fs::remove(P("f.tmp")); }},
        {"No space left on device (ENOSPC)", [&] { fs::create_symlink("/dev/full", P("f.tmp")); }, [] {}},
        // A file-size limit below the new contents.
        {"File too large (EFBIG)", [&] { ASSERT_TRUE(limit.emplace(4).IsSet()); }, [&] { limit.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Both files are written before the failure is arranged: "older" has 5 bytes and would not
        // fit under the limit of 4 in the last case.
        Put("f", "old");
        Put("f.bak", "older");
        c.arrange();
        std::string why;
        const bool written = Files::WriteAllBytesAtomic(P("f"), "the new contents", P("f.bak"), &why);
        // Undone before the checks, or the folder standing at f.tmp would fail the last one.
        c.undo();
        EXPECT_FALSE(written);
        EXPECT_EQ(why, std::string(c.reason) + " while writing " + P("f.tmp"));
        EXPECT_EQ(Get("f"), "old");
        EXPECT_EQ(Get("f.bak"), "older");
        // symlink_status looks at the link itself. The /dev/full case has an empty undo, so there
        // the failed write must have removed the link.
        EXPECT_FALSE(fs::exists(fs::symlink_status(P("f.tmp"))));
    }
}

TEST_F(FilesTest, SetAsideKeepsTheNewestCopiesAndNeverOverwritesOne) {
    EXPECT_EQ(Files::SetAside(P("none")), "");
    // Older copies shift up one number each round, so the newest is always number 1. After four
    // rounds d, c and b hold 1, 2 and 3, and a has been dropped.
    for (const char* text : {"a", "b", "c", "d"}) {
        Put("f", text);
        EXPECT_EQ(Files::SetAside(P("f")), P("f.unreadable-1"));
        EXPECT_FALSE(Files::Exists(P("f")));
    }
    EXPECT_EQ(Get("f.unreadable-1"), "d");
    EXPECT_EQ(Get("f.unreadable-2"), "c");
    EXPECT_EQ(Get("f.unreadable-3"), "b");
    EXPECT_FALSE(Files::Exists(P("f.unreadable-4")));
    // A copy that cannot be shifted (a folder in the way) stops the move; nothing is lost.
    fs::create_directories(P("g.unreadable-2"));
    Put("g.unreadable-1", "old");
    Put("g", "new");
    EXPECT_EQ(Files::SetAside(P("g")), "");
    EXPECT_EQ(Get("g"), "new");
    EXPECT_EQ(Get("g.unreadable-1"), "old");
}

TEST_F(FilesTest, MoveOverwritesOnlyWhenAsked) {
    Put("from", "1");
    Put("to", "2");
    EXPECT_FALSE(Files::Move(P("from"), P("to")));
    EXPECT_EQ(Get("to"), "2");
    EXPECT_TRUE(Files::Move(P("from"), P("to"), true));
    EXPECT_EQ(Get("to"), "1");
    EXPECT_FALSE(Files::Exists(P("from")));
    EXPECT_FALSE(Files::Move(P("from"), P("elsewhere")));  // source gone
    fs::create_directories(P("dir"));
    Put("x", "3");
    EXPECT_FALSE(Files::Move(P("x"), P("dir"), true));  // never a file over a folder
}

TEST_F(FilesTest, DeleteRemovesLinksNotTheirTargets) {
    Put("target", "keep");
    fs::create_symlink(P("target"), P("link"));
    EXPECT_TRUE(Files::Delete(P("link")));
    // fs::exists alone would follow the link, and would also report false if the target had been
    // deleted and the link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(P("link"))));
    EXPECT_EQ(Get("target"), "keep");
    EXPECT_TRUE(Files::Delete(P("absent")));  // already gone
    fs::create_directories(P("d"));
    EXPECT_FALSE(Files::Delete(P("d")));  // folders need DeleteDirectoryRecursive
}

TEST_F(FilesTest, ListsAreSortedAndSkipLinks) {
    // Made out of order so that sorting shows. The links c and x must appear in neither list,
    // though one leads to a file and the other to a folder.
    Put("b", "");
    Put("a", "");
    fs::create_directories(P("z"));
    fs::create_directories(P("y"));
    fs::create_symlink(P("a"), P("c"));
    fs::create_directory_symlink(P("z"), P("x"));
    EXPECT_EQ(Files::ListFiles(DataDir().string()), (std::vector<std::string>{P("a"), P("b")}));
    EXPECT_EQ(Files::ListDirectories(DataDir().string()), (std::vector<std::string>{P("y"), P("z")}));
    EXPECT_TRUE(Files::ListFiles(P("missing")).empty());
}

TEST_F(FilesTest, RecursiveDeleteRemovesTheTreeButNeverFollowsLinks) {
    Put("outside/precious", "keep");
    Put("root/tree/a", "1");
    Put("root/tree/sub/b", "2");
    fs::create_directory_symlink(P("outside"), P("root/tree/sub/link"));
    fs::create_symlink(P("outside/precious"), P("root/tree/filelink"));
    ASSERT_TRUE(Files::DeleteDirectoryRecursive(P("root"), P("root/tree")));
    EXPECT_FALSE(fs::exists(P("root/tree")));
    EXPECT_TRUE(fs::exists(P("root")));
    EXPECT_EQ(Get("outside/precious"), "keep");
}

TEST_F(FilesTest, RecursiveDeleteRefusesEverythingOutsideItsRoot) {
    Put("root/in/x", "1");
    Put("other/y", "2");
    Put("other/sub/z", "3");
    fs::create_directory_symlink(P("other"), P("root/escape"));
    // Comparing path text is not enough here: "root/in/../../other" begins with the root's path
    // yet resolves to "other", and "root/escape/sub" reaches "other/sub" through a link.
    const struct {
        const char* what;
        std::string dir;
    } refused[] = {
        {"the root itself", P("root")},
        {"the root with a trailing slash", P("root") + "/"},
        {"a sibling", P("other")},
        {"a parent", DataDir().string()},
        {"dot-dot out of the root", P("root/in/../../other")},
        {"a folder below a link that leads out", P("root/escape/sub")},
        {"the file-system root", "/"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Files::DeleteDirectoryRecursive(P("root"), c.dir));
    }
    // These files sit in the folders the refused calls named, so a partial deletion would show
    // too.
    EXPECT_TRUE(fs::exists(P("root/in/x")));
    EXPECT_TRUE(fs::exists(P("other/y")));
    EXPECT_TRUE(fs::exists(P("other/sub/z")));
    // A link inside the root is removed as a link.
    EXPECT_TRUE(Files::DeleteDirectoryRecursive(P("root"), P("root/escape")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(P("root/escape"))));
    EXPECT_TRUE(fs::exists(P("other/y")));
    EXPECT_FALSE(Files::DeleteDirectoryRecursive(P("nowhere"), P("nowhere/x")));
}

TEST_F(FilesTest, CreateDirectoriesMakesNestedFoldersAndFailsOverAFile) {
    EXPECT_TRUE(Files::CreateDirectories(P("a/b/c")));
    EXPECT_TRUE(Files::DirectoryExists(P("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectories(P("a/b/c")));  // already there
    Put("file", "");
    EXPECT_FALSE(Files::CreateDirectories(P("file/sub")));
}

}  // namespace
