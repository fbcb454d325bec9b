#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"

#include <filesystem>
#include <stdexcept>

using namespace KivFramework;
using engine::Files;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "key";  // a 3-byte device id: the scramble cycles 0, 1, 2, 0, ...
const std::string kMain = SaveGameManager::MANDATORY_SAVE_NAME;
const std::string kOptional = SaveGameManager::OPTIONAL_SAVE_NAME;

// A scripted record: a test sets what it serialises to and when it throws, then inspects what it
// was given. SetData doesn't touch `text`, so a save after a load writes the text the test chose
// and not what was loaded, which lets the tests tell the two apart.
struct Record : ISaveData {
    explicit Record(std::string t = "{}", std::vector<std::string>* events = nullptr, std::string n = "")
        : text(std::move(t)), log(events), name(std::move(n)) {}
    std::string text;  // what GetData gives
    // The texts passed to SetData in order, failed attempts included. Tests compare the whole
    // list, so a surplus call is noticed as well as a missing one.
    std::vector<std::string> got;
    // Event list shared by several records to show the order across them; it belongs to the test
    // and may be null.
    std::vector<std::string>* log;
    std::string name;
    bool changed = false;
    int throwOnSet = 0;  // the next n SetData calls throw
    bool throwOnGet = false;
    bool throwOnLoaded = false;

    // The parse result is dereferenced unchecked, so `text` has to be valid JSON in any test that
    // saves. Setting throwOnGet is the way to make serialising fail.
    engine::Json GetData() override {
        if (throwOnGet) throw std::runtime_error("cannot serialise");
        return *engine::ParseJson(text);
    }
    // The text is noted before the throw, so a failing attempt still shows in `got`. With
    // throwOnSet at 2, the first two calls throw and the third is accepted.
    void SetData(const std::string& data) override {
        got.push_back(data);
        if (throwOnSet > 0) {
            --throwOnSet;
            throw std::runtime_error("bad record text");
        }
    }
    // Logs before it throws, so the event list proves the handler was reached even when it fails.
    void OnAllDataLoaded() override {
        if (log) log->push_back("loaded " + name);
        if (throwOnLoaded) throw std::runtime_error("loaded handler broke");
    }
    void RegisterSaveData() override { SaveGameManager::I()->RegisterMandatoryData(name, this); }
    // Logging from a const method works because only the pointed-to list changes. A test that
    // shares an event list between saves and loads will find these entries among the "loaded"
    // ones.
    bool DataChanged() const override {
        if (log) log->push_back("asked " + name);
        return changed;
    }
    void SetDataChanged(bool v) override { changed = v; }
};

// A record that is also a scene component.
struct RecordComponent : engine::Behaviour, Record {
    ENGINE_COMPONENT(RecordComponent)
};

// Fixture with a known device id, so that the scrambled bytes can be predicted. Its helpers come
// in pairs: Raw and Plain read a file as stored or unscrambled, and WritePlain stores text in
// scrambled form.
class SaveTest : public engine::testing::EngineTest {
protected:
    // The id has to be stored before anything is scrambled, and the GetUDID check stops a test
    // early if another key would be in use, since then no expected byte would match.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::SetString("didu", kKey);
        ASSERT_TRUE(engine::PlayerPrefs::Save());  // kept across the engine restarts below
        ASSERT_EQ(Utility::GetUDID(), kKey);
        sgm = SaveGameManager::I();
    }
    std::string Path(const std::string& name) const { return sgm->FilePath(name); }
    std::string Backup(const std::string& name) const { return sgm->BackupPath(name); }
    // XOR undoes itself, so this one helper both scrambles and unscrambles. It works on its own
    // copy and leaves the caller's text alone.
    static std::string Xor(std::string s, const std::string& key = kKey) {
        SaveGameManager::Scramble(s, key);
        return s;
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
    // function that returns a string. An unreadable file marks the test failed, with its path, and
    // the test carries on.
    std::string Raw(const std::string& path) {
        std::string s;
        EXPECT_TRUE(Files::ReadAllBytes(path, s)) << path;
        return s;
    }
    std::string Plain(const std::string& path) { return Xor(Raw(path)); }
    // Creates the folder first, since a test may write a file before any save has done so. Passing
    // another key produces a file that this device can't read. A failed ASSERT leaves only this
    // helper, not the calling test.
    void WritePlain(const std::string& path, const std::string& plain, const std::string& key = kKey) {
        Files::CreateDirectories(Utility::GetSavePath());
        ASSERT_TRUE(Files::WriteAllBytes(path, Xor(plain, key)));
    }
    // Expected texts are built with the manager's own writer, so comparisons through this helper
    // prove content and order but not the format itself; the format is pinned by the literal in
    // the first test and by the comparison with the engine serialiser.
    static std::string FileText(std::vector<std::string> keys, std::vector<std::string> values) {
        return SaveGameManager::BuildFileText(keys, values);
    }
    // Bare file names in the order ListFiles returns them, which the comparisons depend on.
    // Subfolders are not part of the result.
    std::vector<std::string> FolderListing() {
        std::vector<std::string> out;
        for (auto& f : Files::ListFiles(Utility::GetSavePath())) out.push_back(fs::path(f).filename().string());
        return out;
    }
    SaveGameManager* sgm = nullptr;
};

// Pins the format byte by byte. Only A is marked as changed, yet B is in the file too, because a
// group is written as a whole.
TEST_F(SaveTest, TheFileIsCompactJsonOfTheTwoArraysScrambledWithTheDeviceId) {
    Record a(R"({"cash":10,"name":"Kai \"K\""})"), b(R"({"list":[1,2]})");
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    a.changed = true;
    // The three flags are, in order: save the mandatory group, save the optional group, keep the
    // previous file as a backup.
    ASSERT_TRUE(sgm->Save(true, true, true));
    // Written out by hand so that a change in the writer can't also change the expectation. Each
    // record is stored as a JSON string inside the JSON, which adds a level of escaping: a plain
    // quote becomes \" and the \" around K becomes \\\".
    const std::string expected =
        R"({"_keys":["A","B"],"_values":["{\"cash\":10,\"name\":\"Kai \\\"K\\\"\"}","{\"list\":[1,2]}"]})";
    const std::string raw = Raw(Path(kMain));
    // Must stop the test on a mismatch, as the loop below indexes both strings by the same
    // position.
    ASSERT_EQ(raw.size(), expected.size());
    // For example byte 0 is '{' (0x7B) with 'k' (0x6B), giving 0x10, and byte 3 is 'k' with 'k'
    // again, giving 0. A saved file can therefore contain NUL bytes and has to be handled by
    // length. The cast is needed because ^ yields an int.
    for (size_t i = 0; i < raw.size(); ++i)
        ASSERT_EQ(raw[i], static_cast<char>(expected[i] ^ "key"[i % 3])) << "byte " << i;
    // The exact listing also proves that a successful first save leaves no temporary file and no
    // backup behind.
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"playerprefs.json", "playerprefs.json.bak", kMain}));
}

TEST_F(SaveTest, TheScrambleIsItsOwnInverseAndAnEmptyKeyIsRefused) {
    // The explicit length matters: built from the bare literal, the string would end at the NUL
    // after 5 bytes, and nothing past it would be tested.
    std::string data("some \x00\xff bytes", 13);  // the NUL and the 0xff byte belong to the data
    const std::string original = data;
    ASSERT_TRUE(SaveGameManager::Scramble(data, "k3y"));
    EXPECT_NE(data, original);
    ASSERT_TRUE(SaveGameManager::Scramble(data, "k3y"));
    EXPECT_EQ(data, original);
    // A key longer than the data uses only its first bytes.
    std::string two = "ab";
    // 0x61 with 0x01 and 0x62 with 0x02 both give 0x60, and the last two key bytes are not used.
    SaveGameManager::Scramble(two, "\x01\x02\x03\x04");
    EXPECT_EQ(two, std::string("\x60\x60"));
    EXPECT_FALSE(SaveGameManager::Scramble(data, ""));
    // A refused call leaves the data as it was.
    EXPECT_EQ(data, original);
    // Every byte is scrambled, also those past a NUL.
    std::string scrambled = original;
    SaveGameManager::Scramble(scrambled, "k");
    ASSERT_EQ(scrambled.size(), 13u);
    for (size_t i = 0; i < scrambled.size(); ++i)
        EXPECT_EQ(scrambled[i], static_cast<char>(original[i] ^ 'k')) << "byte " << i;
}

// Save returns false both when nothing had to be written and when writing failed; SaveGroups is
// the call that tells the two apart.
TEST_F(SaveTest, NothingChangedMeansNoFileIOAndFalse) {
    std::vector<std::string> events;
    Record a("{}", &events, "A"), b("{}", &events, "B");
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    EXPECT_FALSE(sgm->Save(true, true, true));
    // Checked before the SaveGroups call, which asks the records again and would lengthen the
    // list.
    EXPECT_EQ(events, (std::vector<std::string>{"asked A", "asked B"}));  // every record is asked
    EXPECT_EQ(sgm->SaveGroups(true, true, true), SaveResult::Unchanged);
    EXPECT_FALSE(Files::Exists(Path(kMain)));

    b.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    // The file time is set back an hour so that a rewrite would show even if it happened within
    // the resolution of the file system's clock.
    const auto old = fs::last_write_time(Path(kMain)) - std::chrono::hours(1);
    fs::last_write_time(Path(kMain), old);
    const auto listing = FolderListing();
    EXPECT_FALSE(sgm->Save(true, true, true));
    EXPECT_EQ(fs::last_write_time(Path(kMain)), old);
    EXPECT_EQ(FolderListing(), listing);
}

// The file is replaced as a whole, so writing just the changed record would lose the others. The
// flags are cleared for the group because all its current texts are now on disk.
TEST_F(SaveTest, OneChangedRecordWritesTheWholeGroupAndClearsEveryFlag) {
    Record a(R"({"v":1})"), b(R"({"v":2})");
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    a.changed = b.changed = false;
    b.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_FALSE(a.changed);
    EXPECT_FALSE(b.changed);
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A", "B"}, {R"({"v":1})", R"({"v":2})"}));
}

// The states as main/backup: v1/none, v2/v1, v3/v2, and after the last save, which keeps no
// backup, v4/v2. That save leaves the older backup in place and doesn't delete it.
TEST_F(SaveTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    Record a(R"({"v":1})");
    sgm->RegisterMandatoryData("A", &a);
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_FALSE(Files::Exists(Backup(kMain)));  // a first save has nothing to keep
    // Compared as raw bytes, since the backup is meant to be the very file that was there before.
    const std::string first = Raw(Path(kMain));
    a.text = R"({"v":2})";
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Raw(Backup(kMain)), first);
    const std::string second = Raw(Path(kMain));
    a.text = R"({"v":3})";
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Raw(Backup(kMain)), second);
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A"}, {R"({"v":3})"}));
    // Without backup the previous file is simply replaced.
    a.changed = true;
    a.text = R"({"v":4})";
    ASSERT_TRUE(sgm->Save(true, true, false));
    EXPECT_EQ(Raw(Backup(kMain)), second);
}

// The two groups have separate files and are judged separately: a change in the optional one
// doesn't create the mandatory file.
TEST_F(SaveTest, OnlyTheChangedGroupIsWritten) {
    Record mandatory, optional;
    sgm->RegisterMandatoryData("M", &mandatory);
    sgm->RegisterOptionalData("O", &optional);
    optional.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_FALSE(Files::Exists(Path(kMain)));
    EXPECT_EQ(Plain(Path(kOptional)), FileText({"O"}, {"{}"}));
    mandatory.changed = true;
    // The flag has to survive a save that leaves its group out, or the change would never be
    // written by a later one.
    EXPECT_FALSE(sgm->Save(false, true, true));  // mandatory not requested
    EXPECT_TRUE(mandatory.changed);
}

// Pairing is by position, so an odd entry uses up its slot without shifting the rest. In the
// non-text case the name 5 is dropped together with "x", and B still gets "b1".
TEST_F(SaveTest, LoadPairsTheArraysByIndex) {
    // `a` and `b` are the texts the two records should receive, where "" means no value. For the
    // names A, B, A with the values a1, b1, the third pair has no value and overrides the first,
    // so A ends with "".
    const struct {
        const char* what;
        std::string plain;
        std::string a, b;
    } cases[] = {
        {"both values", FileText({"A", "B"}, {"a1", "b1"}), "a1", "b1"},
        {"values shorter than names", FileText({"A", "B"}, {"a1"}), "a1", ""},
        {"values past the last name are ignored", FileText({"A"}, {"a1", "b1"}), "a1", ""},
        {"a name again: the later pair wins", FileText({"A", "B", "A"}, {"a1", "b1", "a2"}), "a2", "b1"},
        {"a later pair without a value wins too", FileText({"A", "B", "A"}, {"a1", "b1"}), "", "b1"},
        {"non-text entries read as no value", R"({"_keys":["A",5,"B"],"_values":[7,"x","b1"]})", "", "b1"},
        {"unknown names are ignored", FileText({"Z", "B"}, {"z", "b1"}), "", "b1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record a, b;
        // The manager is kept across the cases, so it still points at the previous case's records,
        // which are gone by now. Registering both names again replaces those pointers and has to
        // come before the load.
        sgm->RegisterMandatoryData("A", &a);
        sgm->RegisterMandatoryData("B", &b);
        WritePlain(Path(kMain), c.plain);
        sgm->Load(true, true, true);
        // A file with some usable values counts as a good main file even if others are missing, so
        // the backup isn't consulted for the gaps.
        EXPECT_EQ(sgm->LastLoadSource(true), SaveLoadSource::Main);
        EXPECT_EQ(a.got, std::vector<std::string>{c.a});
        EXPECT_EQ(b.got, std::vector<std::string>{c.b});
    }
}

// What is written follows from the registered names, not from the file that was loaded. Removing a
// record's registration therefore drops its stored text at the next write.
TEST_F(SaveTest, AnUnknownNameDisappearsAtTheNextSave) {
    Record a(R"({"v":1})");
    sgm->RegisterMandatoryData("A", &a);
    WritePlain(Path(kMain), FileText({"Gone", "A"}, {"old", R"({"v":0})"}));
    sgm->Load(true, true, true);
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A"}, {R"({"v":1})"}));
}

// o1 is registered between m1 and m2 but notified last: the groups go mandatory first, and
// registration order holds within a group. A missing file still leads to a SetData call, with
// empty text, so records can set up their defaults.
TEST_F(SaveTest, NoFileGivesEveryRecordEmptyTextAndThenNotifiesMandatoryFirst) {
    std::vector<std::string> events;
    Record m1("{}", &events, "m1"), m2("{}", &events, "m2"), o1("{}", &events, "o1");
    sgm->RegisterMandatoryData("m1", &m1);
    sgm->RegisterOptionalData("o1", &o1);
    sgm->RegisterMandatoryData("m2", &m2);
    sgm->Load(true, true, true);
    EXPECT_EQ(m1.got, std::vector<std::string>{""});
    EXPECT_EQ(o1.got, std::vector<std::string>{""});
    EXPECT_EQ(events, (std::vector<std::string>{"loaded m1", "loaded m2", "loaded o1"}));
    EXPECT_EQ(sgm->LastLoadSource(true), SaveLoadSource::None);
    events.clear();
    // The last flag of Load asks for the OnAllDataLoaded calls; with it off the records get their
    // texts but no notification.
    sgm->Load(true, false, false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(o1.got.size(), 1u);  // optional not requested
}

// With no main file there is nothing to rotate, so the save leaves the backup alone and only adds
// a new main file.
TEST_F(SaveTest, AMissingMainFileIsReadFromItsBackupWhichIsKept) {
    Record a;
    sgm->RegisterMandatoryData("A", &a);
    WritePlain(Backup(kMain), FileText({"A"}, {"from backup"}));
    const std::string backup = Raw(Backup(kMain));
    sgm->Load(true, true, true);
    EXPECT_EQ(a.got, std::vector<std::string>{"from backup"});
    EXPECT_EQ(sgm->LastLoadSource(true), SaveLoadSource::Backup);
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Raw(Backup(kMain)), backup);  // the only copy is not dropped
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A"}, {"{}"}));
}

// Every kind of bad main file: the load survives, the backup is used, and the next save does not
// rotate the bad file over it. Without a backup the records start from their defaults.
TEST_F(SaveTest, BadMainFilesFallBackToTheBackupAndNeverReplaceIt) {
    // B's text is deliberately not JSON: the manager hands over a stored text as it stands when
    // the file around it is readable.
    const std::string good = FileText({"A", "B"}, {R"({"v":1})", "b"});
    // Unbalanced brackets 100000 deep, which a parser that recurses without a limit could overflow
    // the stack on.
    const std::string deep = std::string(100000, '[');
    struct Case {
        const char* what;
        std::string raw;  // bytes on disk
    };
    // Raw bytes, so an entry is wrapped in Xor where its plain text is the point. The two cases
    // with names but no text value at all count as unreadable, unlike a file where only some
    // values are missing. The last one is a single byte over the size limit.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", Xor(good).substr(0, good.size() / 2)},
        {"another device id", Xor(good, "other-device")},
        {"not json", Xor("this is not json")},
        {"random bytes", std::string("\x00\xff\x10\x80garbage\x7f", 12)},
        {"an array", Xor("[\"A\",\"B\"]")},
        {"a bare string", Xor("\"A\"")},
        {"null", Xor("null")},
        {"an empty object", Xor("{}")},
        {"keys missing", Xor(R"({"_values":["x"]})")},
        {"values missing", Xor(R"({"_keys":["A"]})")},
        {"keys not an array", Xor(R"({"_keys":"A","_values":["x"]})")},
        {"values an object", Xor(R"({"_keys":["A"],"_values":{"A":"x"}})")},
        {"names without values", Xor(R"({"_keys":["A","B"],"_values":[]})")},
        {"values that are not text", Xor(R"({"_keys":["A","B"],"_values":[{"v":1},null]})")},
        {"invalid utf-8", Xor("{\"_keys\":[\"\xff\xfe\"],\"_values\":[\"x\"]}")},
        {"deeply nested", Xor(deep)},
        {"larger than the cap", std::string(SaveGameManager::kMaxSaveFileBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(withBackup ? "with backup" : "without backup");
            // The rounds share one data folder, so each starts with a fresh engine and no backup;
            // a backup left from the round before would be read in the "without backup" half.
            engine::Engine::Reset();
            sgm = SaveGameManager::I();
            Files::Delete(Backup(kMain));
            Record a, b;
            sgm->RegisterMandatoryData("A", &a);
            sgm->RegisterMandatoryData("B", &b);
            Files::CreateDirectories(Utility::GetSavePath());
            ASSERT_TRUE(Files::WriteAllBytes(Path(kMain), c.raw));
            if (withBackup) WritePlain(Backup(kMain), good);
            // Copied before the load, so the later comparison covers both the load and the save.
            const std::string backupBefore = withBackup ? Raw(Backup(kMain)) : "";

            sgm->Load(true, true, true);
            EXPECT_EQ(a.got, std::vector<std::string>{withBackup ? R"({"v":1})" : ""});
            EXPECT_EQ(b.got, std::vector<std::string>{withBackup ? "b" : ""});
            EXPECT_EQ(sgm->LastLoadSource(true), withBackup ? SaveLoadSource::Backup : SaveLoadSource::None);

            EXPECT_TRUE(Log().Contains(withBackup ? "its backup was used" : "its records start from their defaults",
                                       engine::LogLevel::Error));
            // Cleared so that a message from this round can't satisfy the check of a later one.
            Log().Clear();

            a.changed = true;
            ASSERT_TRUE(sgm->Save(true, true, true));
            // With no backup to protect, the bad file must still not become one.
            if (withBackup) EXPECT_EQ(Raw(Backup(kMain)), backupBefore);
            else EXPECT_FALSE(Files::Exists(Backup(kMain)));
            EXPECT_EQ(Plain(Path(kMain)), FileText({"A", "B"}, {"{}", "{}"}));
            // The bad file was moved aside, not overwritten.
            EXPECT_EQ(Raw(Path(kMain) + ".unreadable-1"), c.raw);
            EXPECT_EQ(sgm->SetAsideFiles(), std::vector<std::string>{Path(kMain) + ".unreadable-1"});
            // Otherwise the next round's file would find this one in its place, and the fixed name
            // with the number 1 would no longer describe a single file.
            Files::Delete(Path(kMain) + ".unreadable-1");
        }
    }
}

// A file from another device id (or damaged) is moved aside before the first write, with its
// backup when that could not be read either; the newest three are kept.
TEST_F(SaveTest, UnreadableFilesAreKeptAsideBeforeTheFirstWriteAndNeverOverwritten) {
    Record a;
    sgm->RegisterMandatoryData("A", &a);
    // Both files are intact but scrambled with another id, so they decode to nonsense here.
    // Different values, 7 and 6, keep the two apart when they are moved aside.
    const std::string theirs = Xor(FileText({"A"}, {R"({"v":7})"}), "other-device");
    const std::string theirBackup = Xor(FileText({"A"}, {R"({"v":6})"}), "other-device");
    Files::CreateDirectories(Utility::GetSavePath());
    ASSERT_TRUE(Files::WriteAllBytes(Path(kMain), theirs));
    ASSERT_TRUE(Files::WriteAllBytes(Backup(kMain), theirBackup));
    sgm->Load(true, true, true);
    EXPECT_EQ(a.got, std::vector<std::string>{""});
    const SaveLoadInfo info = sgm->LastLoadInfo(true);
    EXPECT_EQ(info.source, SaveLoadSource::None);
    EXPECT_EQ(info.main, SaveFileState::Unreadable);
    EXPECT_EQ(info.backup, SaveFileState::Unreadable);
    EXPECT_EQ(Raw(Path(kMain)), theirs);  // nothing moves until something is written

    // The first save moves both foreign files aside and writes 0. The second makes 0 the backup
    // and writes 1, the third makes 1 the backup and writes 2. Only the first may set files aside.
    for (int save = 0; save < 3; ++save) {
        a.text = R"({"save":)" + std::to_string(save) + "}";
        a.changed = true;
        ASSERT_EQ(sgm->SaveGroups(true, true, true), SaveResult::Written);
    }
    EXPECT_EQ(Raw(Path(kMain) + ".unreadable-1"), theirs);
    EXPECT_EQ(Raw(Backup(kMain) + ".unreadable-1"), theirBackup);
    EXPECT_EQ(sgm->SetAsideFiles(),
              (std::vector<std::string>{Path(kMain) + ".unreadable-1", Backup(kMain) + ".unreadable-1"}));
    EXPECT_TRUE(Log().Contains("was kept as " + Path(kMain) + ".unreadable-1", engine::LogLevel::Error));
    // The new player's files rotate as usual.
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A"}, {R"({"save":2})"}));
    EXPECT_EQ(Plain(Backup(kMain)), FileText({"A"}, {R"({"save":1})"}));

    // Later runs that cannot read their file keep it too; the newest three stay.
    for (int run = 2; run <= 5; ++run) {
        engine::Engine::Reset();
        sgm = SaveGameManager::I();
        Record r;
        sgm->RegisterMandatoryData("A", &r);
        ASSERT_TRUE(Files::WriteAllBytes(Path(kMain), "run " + std::to_string(run)));
        sgm->Load(true, true, true);
        EXPECT_EQ(sgm->LastLoadSource(true), SaveLoadSource::Backup);
        r.changed = true;
        ASSERT_TRUE(sgm->Save(true, true, true));
    }
    EXPECT_EQ(Raw(Path(kMain) + ".unreadable-1"), "run 5");
    EXPECT_EQ(Raw(Path(kMain) + ".unreadable-2"), "run 4");
    EXPECT_EQ(Raw(Path(kMain) + ".unreadable-3"), "run 3");
    EXPECT_FALSE(Files::Exists(Path(kMain) + ".unreadable-4"));
    // Main file and backup are numbered separately, so the four later runs don't push out the
    // backup that was set aside.
    EXPECT_EQ(Raw(Backup(kMain) + ".unreadable-1"), theirBackup);
}

// Killed between moving the file to the backup and the new file into place: only the backup and
// the temporary file are left. The next run reads the backup and says so.
TEST_F(SaveTest, AKillBetweenTheTwoRenamesIsRecoveredFromTheBackup) {
    Record a(R"({"v":1})");
    sgm->RegisterMandatoryData("A", &a);
    // Leaves v2 in the main file and v1 in the backup, the normal state before the interrupted
    // save.
    for (int v : {1, 2}) {
        a.text = R"({"v":)" + std::to_string(v) + "}";
        a.changed = true;
        ASSERT_TRUE(sgm->Save(true, true, true));
    }
    // Does by hand what the first rename does: v2 replaces v1 as the backup and the main file is
    // gone. The temporary file then holds a complete v3.
    ASSERT_TRUE(Files::Move(Path(kMain), Backup(kMain), true));
    WritePlain(Path(kMain) + ".tmp", FileText({"A"}, {R"({"v":3})"}));

    engine::Engine::Reset();
    sgm = SaveGameManager::I();
    Record again;
    sgm->RegisterMandatoryData("A", &again);
    sgm->Load(true, true, true);
    // The temporary file is ignored although it is whole; v2 is the last state that was saved
    // completely.
    EXPECT_EQ(again.got, std::vector<std::string>{R"({"v":2})"});
    EXPECT_EQ(sgm->LastLoadInfo(true).source, SaveLoadSource::Backup);
    EXPECT_EQ(sgm->LastLoadInfo(true).main, SaveFileState::Missing);
    EXPECT_TRUE(Log().Contains("is missing; recovered from its backup", engine::LogLevel::Error));
    again.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    // Main is missing, so this save has nothing to rotate and v2 stays. The leftover temporary
    // file is gone afterwards, and a missing file, unlike an unreadable one, leaves nothing to set
    // aside.
    EXPECT_EQ(Plain(Backup(kMain)), FileText({"A"}, {R"({"v":2})"}));
    EXPECT_FALSE(Files::Exists(Path(kMain) + ".tmp"));
    EXPECT_TRUE(sgm->SetAsideFiles().empty());
}

// No load has judged the file here, so Save has to find out for itself that the main file is
// unreadable before it rotates anything.
TEST_F(SaveTest, ASaveBeforeAnyLoadStillWillNotRotateAnUnreadableFile) {
    Record a;
    sgm->RegisterMandatoryData("A", &a);
    WritePlain(Backup(kMain), FileText({"A"}, {"good"}));
    const std::string backup = Raw(Backup(kMain));
    ASSERT_TRUE(Files::WriteAllBytes(Path(kMain), "corrupt"));
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Raw(Backup(kMain)), backup);
    EXPECT_EQ(Raw(Path(kMain) + ".unreadable-1"), "corrupt");
    // Once the file is ours again, rotation goes on as usual.
    const std::string mine = Raw(Path(kMain));
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Raw(Backup(kMain)), mine);
}

// Recovery works per record: the main file stays the source for A and C, and only the record that
// threw is given its text from the backup.
TEST_F(SaveTest, ARecordThatFailsToLoadGetsItsBackupTextAndTheOthersStillLoad) {
    std::vector<std::string> events;
    Record a("{}", &events, "A"), broken("{}", &events, "Broken"), c("{}", &events, "C");
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("Broken", &broken);
    sgm->RegisterMandatoryData("C", &c);
    WritePlain(Path(kMain), FileText({"A", "Broken", "C"}, {"a", R"({"bad":)", "c"}));
    WritePlain(Backup(kMain), FileText({"Broken"}, {R"({"older":1})"}));
    // One throw: the main text fails and the backup text is accepted, which gives the two entries
    // in `got`. The record is still notified with the others.
    broken.throwOnSet = 1;
    sgm->Load(true, true, true);
    EXPECT_EQ(a.got, std::vector<std::string>{"a"});
    EXPECT_EQ(broken.got, (std::vector<std::string>{R"({"bad":)", R"({"older":1})"}));
    EXPECT_EQ(c.got, std::vector<std::string>{"c"});
    EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "loaded Broken", "loaded C"}));
    EXPECT_TRUE(Log().Contains("\"Broken\" could not be loaded", engine::LogLevel::Error));
    EXPECT_FALSE(Log().Contains("bad\":"));  // record texts never reach the log
}

TEST_F(SaveTest, ARecordThatFailsAgainOrHasNoUsableBackupStartsFromDefaults) {
    // `throws` is how many SetData calls fail and `got` lists the attempts: main text, then backup
    // text, then "" for the defaults. With 2, "x" and "{}" fail and "" is accepted. With 3 even ""
    // fails, which gives the same list, and the load goes on. A backup text that isn't JSON is
    // skipped and never reaches the record.
    const struct {
        const char* what;
        std::optional<std::string> backup;
        int throws;
        std::vector<std::string> got;
    } cases[] = {
        {"no backup file", std::nullopt, 1, {"x", ""}},
        {"backup text not json", FileText({"R"}, {"not json"}), 1, {"x", ""}},
        {"backup lacks the record", FileText({"Other"}, {"{}"}), 1, {"x", ""}},
        {"backup text fails too", FileText({"R"}, {"{}"}), 2, {"x", "{}", ""}},
        {"even the defaults fail", FileText({"R"}, {"{}"}), 3, {"x", "{}", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plays a new run, and the backup of the case before has to go so that "no
        // backup file" means what it says.
        engine::Engine::Reset();
        sgm = SaveGameManager::I();
        Files::Delete(Backup(kMain));
        Record r, after;
        sgm->RegisterMandatoryData("R", &r);
        sgm->RegisterMandatoryData("After", &after);
        WritePlain(Path(kMain), FileText({"R", "After"}, {"x", "y"}));
        if (c.backup) WritePlain(Backup(kMain), *c.backup);
        r.throwOnSet = c.throws;
        sgm->Load(true, true, true);
        EXPECT_EQ(r.got, c.got);
        EXPECT_EQ(after.got, std::vector<std::string>{"y"});
    }
}

// Handlers run one after another in registration order. A throws after logging, so B's entry shows
// that the exception was caught and the loop went on.
TEST_F(SaveTest, AThrowingLoadedHandlerDoesNotStopTheOthers) {
    std::vector<std::string> events;
    Record a("{}", &events, "A"), b("{}", &events, "B");
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    a.throwOnLoaded = true;
    sgm->Load(true, true, true);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "loaded B"}));
    EXPECT_TRUE(Log().Contains("OnAllDataLoaded of \"A\" failed", engine::LogLevel::Error));
}

TEST_F(SaveTest, AFailedWriteKeepsTheFlagsAndIsRetriedOnceTheFolderIsWritable) {
    // A regular file in the place of a parent folder makes creating the save folder fail whatever
    // the user's permissions are, so the test also holds when run as root.
    const fs::path blocker = DataDir() / "blocker";
    ASSERT_TRUE(Files::WriteAllBytes(blocker.string(), "a file where the folder should be"));
    // The new path has to be set before the reset, and the id is stored again because the
    // preferences live in the save folder, which is now a different one.
    engine::Platform::SetPersistentDataPath((blocker / "save").string());
    engine::Engine::Reset();
    engine::PlayerPrefs::SetString("didu", kKey);
    sgm = SaveGameManager::I();
    Record a, b;
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    a.changed = true;
    EXPECT_FALSE(sgm->Save(true, true, true));
    EXPECT_EQ(sgm->SaveGroups(true, true, true), SaveResult::Failed);  // not "unchanged"
    EXPECT_EQ(sgm->LastSaveFailure(), "the save folder cannot be created");
    EXPECT_TRUE(a.changed);
    // Two saves have failed by now, yet there is one message: a failure that repeats is not logged
    // each time.
    EXPECT_EQ(Log().Count("save file could not be written"), 1u);  // logged once, the game goes on
    sgm->Load(true, true, true);  // reading an unreachable folder is no crash either
    EXPECT_EQ(a.got, std::vector<std::string>{""});

    fs::remove(blocker);
    // Nothing is marked as changed again here. The flag kept from the failed attempts is what
    // makes this save write, and the folder is created on the way.
    ASSERT_EQ(sgm->SaveGroups(true, true, true), SaveResult::Written);
    EXPECT_FALSE(a.changed);
    EXPECT_TRUE(Files::Exists(Path(kMain)));
    EXPECT_TRUE(Log().Contains("saving works again"));
}

// B hasn't changed but is serialised as part of the group, so its failure stops A's new value as
// well. The file keeps v1 for A, and A's flag stays set for the next try.
TEST_F(SaveTest, ARecordThatCannotSerialiseFailsItsGroupAndLeavesTheFileAlone) {
    Record a(R"({"v":1})"), b;
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterMandatoryData("B", &b);
    a.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    const std::string before = Raw(Path(kMain));
    a.text = R"({"v":2})";
    a.changed = true;
    b.throwOnGet = true;
    EXPECT_EQ(sgm->SaveGroups(true, true, true), SaveResult::Failed);
    EXPECT_EQ(sgm->LastSaveFailure(), "the record \"B\" failed to serialise");
    EXPECT_TRUE(a.changed);
    EXPECT_EQ(Raw(Path(kMain)), before);
    EXPECT_TRUE(Log().Contains("\"B\" failed to serialise", engine::LogLevel::Error));
}

TEST_F(SaveTest, AMissingPersistentFolderIsCreated) {
    engine::Platform::SetPersistentDataPath((DataDir() / "not" / "yet").string());
    engine::Engine::Reset();
    engine::PlayerPrefs::SetString("didu", kKey);
    sgm = SaveGameManager::I();
    Record a;
    sgm->RegisterMandatoryData("A", &a);
    a.changed = true;
    // Removes what may have been created since the reset, so that Save itself has to make both
    // missing levels.
    fs::remove_all(DataDir() / "not");
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_TRUE(Files::Exists((DataDir() / "not" / "yet" / kMain).string()));
}

// a2 takes over A's place, so the order of names in the file doesn't move. A null record is
// ignored and leaves no name behind.
TEST_F(SaveTest, RegisteringANameAgainReplacesTheRecordInPlace) {
    Record a1(R"({"a":1})"), b(R"({"b":1})"), a2(R"({"a":2})");
    sgm->RegisterMandatoryData("A", &a1);
    sgm->RegisterMandatoryData("B", &b);
    sgm->RegisterMandatoryData("A", &a2);
    sgm->RegisterMandatoryData("Null", nullptr);
    EXPECT_EQ(sgm->mMandatory.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(sgm->mMandatory.Get("A"), &a2);
    // Only B is marked, but the group is written whole, so the file shows which record now answers
    // for A.
    b.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Plain(Path(kMain)), FileText({"A", "B"}, {R"({"a":2})", R"({"b":1})"}));
}

// A late record isn't given its text after the fact: `got` stays empty until another load. The
// next write includes it, after the records that were there before.
TEST_F(SaveTest, ARecordRegisteredAfterTheLoadIsStillWritten) {
    Record early, late(R"({"late":true})");
    sgm->RegisterMandatoryData("Early", &early);
    sgm->Load(true, true, true);
    sgm->RegisterMandatoryData("Late", &late);
    EXPECT_TRUE(late.got.empty());
    late.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    EXPECT_EQ(Plain(Path(kMain)), FileText({"Early", "Late"}, {"{}", R"({"late":true})"}));
}

// The manager notices that a registered component has been destroyed. Its name stays in the group
// along with the text from the load, so a save on behalf of another record doesn't erase it.
TEST_F(SaveTest, ADestroyedRecordComponentKeepsItsLastTextInTheFile) {
    auto* comp = engine::GameObject::Create("record")->AddComponent<RecordComponent>();
    Record other;
    sgm->RegisterMandatoryData("Comp", comp);
    sgm->RegisterMandatoryData("Other", &other);
    WritePlain(Path(kMain), FileText({"Comp", "Other"}, {R"({"kept":1})", "{}"}));
    sgm->Load(true, true, true);
    engine::DestroyImmediate(comp->gameObject());
    // From here on `comp` must not be used. The expected file holds {"kept":1}, the loaded text,
    // and not the "{}" that the component's GetData would have given.
    EXPECT_EQ(sgm->mMandatory.Get("Comp"), nullptr);
    other.changed = true;
    ASSERT_TRUE(sgm->Save(true, true, true));
    sgm->Load(true, true, true);  // and loading skips it
    EXPECT_EQ(Plain(Path(kMain)), FileText({"Comp", "Other"}, {R"({"kept":1})", "{}"}));
}

// Goes through the cases in turn: neither file fails, the backup alone is used, and once both
// exist the main file wins. DeleteSave removes the pair, since a backup left behind would bring
// the deleted data back.
TEST_F(SaveTest, LoadFromFileReadsTheFileOrElseItsBackup) {
    std::string data;
    EXPECT_FALSE(sgm->LoadFromFile("f", data, true));
    WritePlain(Backup("f"), "from backup");
    ASSERT_TRUE(sgm->LoadFromFile("f", data, false));
    EXPECT_EQ(data, "from backup");
    WritePlain(Path("f"), "from file");
    ASSERT_TRUE(sgm->LoadFromFile("f", data, false));
    EXPECT_EQ(data, "from file");
    ASSERT_TRUE(sgm->DeleteSave("f"));
    EXPECT_FALSE(Files::Exists(Path("f")));
    EXPECT_FALSE(Files::Exists(Backup("f")));
    EXPECT_TRUE(sgm->DeleteSave("f"));  // nothing left is fine
}

TEST_F(SaveTest, DeleteAllOfTheGroupsRemovesTheirFilesAndEmptiesTheRegistries) {
    Record a, o;
    sgm->RegisterMandatoryData("A", &a);
    sgm->RegisterOptionalData("O", &o);
    for (const auto& p : {Path(kMain), Backup(kMain), Path(kOptional), Backup(kOptional), Path("other")})
        WritePlain(p, "x");
    // Without the flag just the two groups' files and their backups go; "other" and the preference
    // store stay. The registries are emptied too, so a record has to register again before it is
    // saved.
    sgm->DeleteAll(false);
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"other", "playerprefs.json", "playerprefs.json.bak"}));
    EXPECT_TRUE(sgm->mMandatory.empty());
    EXPECT_TRUE(sgm->mOptional.empty());
}

TEST_F(SaveTest, DeleteAllOtherDataEmptiesTheSaveFolderButNothingOutsideIt) {
    const std::string folder = Utility::GetSavePath();
    engine::PlayerPrefs::Save();
    WritePlain(Path(kMain), "x");
    WritePlain(Path("promo.mp4"), "video");
    fs::create_directories(folder + "promo/images");
    ASSERT_TRUE(Files::WriteAllBytes(folder + "promo/images/a.png", "png"));
    // A sibling of the data folder, named after it to avoid a clash. It lies outside the folder
    // under test, which is why the test removes it itself at the end.
    const fs::path outside = DataDir().parent_path() / (DataDir().filename().string() + "-outside");
    fs::create_directories(outside);
    ASSERT_TRUE(Files::WriteAllBytes((outside / "keep").string(), "keep"));
    // Links to a folder and to a file outside. Deleting has to remove the links themselves and
    // must not follow them, or the content they point to would be lost.
    fs::create_directory_symlink(outside, folder + "linked");
    fs::create_symlink(outside / "keep", folder + "filelink");

    sgm->DeleteAll(true);
    // The preference store and its backup stay.
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"playerprefs.json", "playerprefs.json.bak"}));
    EXPECT_TRUE(Files::ListDirectories(folder).empty());
    // symlink_status looks at the link and not at its target; plain exists() follows links and
    // would miss one that was left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "linked")));
    EXPECT_TRUE(Files::Exists((outside / "keep").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("didu"), kKey);
    fs::remove_all(outside);
}

TEST_F(SaveTest, DeleteAllRefusesAFileSystemRoot) {
    engine::Platform::SetPersistentDataPath("");
    engine::Engine::Reset();
    engine::PlayerPrefs::SetString("didu", kKey);
    sgm = SaveGameManager::I();
    // An empty data path makes the save folder "/". This has to hold before DeleteAll runs, so
    // that the test stops if the path is anything else.
    ASSERT_EQ(Utility::GetSavePath(), "/");
    sgm->DeleteAll(true);
    EXPECT_TRUE(Log().Contains("refusing", engine::LogLevel::Error));
    EXPECT_TRUE(fs::exists("/proc"));
    Record a;
    sgm->RegisterMandatoryData("A", &a);
    a.changed = true;
    EXPECT_FALSE(sgm->Save(true, true, true));  // and nothing is written there either
    EXPECT_FALSE(fs::exists(std::string("/") + kMain));
}

TEST_F(SaveTest, Base64HelpersAndThePreferenceCopy) {
    // Covers each padding length: one leftover byte ends in two '=', two end in one, and full
    // groups of three have none.
    const struct {
        const char* plain;
        const char* b64;
    } vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(SaveGameManager::ToBase64(v.plain), v.b64);
        std::string back;
        ASSERT_TRUE(SaveGameManager::FromBase64(v.b64, back));
        EXPECT_EQ(back, v.plain);
    }
    std::string out;
    // In turn: a length that isn't a multiple of four, too much padding, padding in the middle, a
    // character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "=Zm9"}) EXPECT_FALSE(SaveGameManager::FromBase64(bad, out)) << bad;

    // Scrambled with "key", then Base64.
    EXPECT_EQ(sgm->StringToEncryptBase64("abc"), SaveGameManager::ToBase64(Xor("abc")));
    EXPECT_EQ(sgm->EncryptBase64ToString(sgm->StringToEncryptBase64("héllo")), "héllo");
    // Invalid input gives empty text and an error in the log, so a caller can't tell it from a
    // stored empty text by the result alone.
    EXPECT_EQ(sgm->EncryptBase64ToString("%%%"), "");
    EXPECT_TRUE(Log().Contains("not valid Base64", engine::LogLevel::Error));

    // With the last flag set the value is scrambled and then put in Base64, because scrambled
    // bytes are not valid text for a string preference.
    ASSERT_TRUE(sgm->SaveToPreferences("slot", "record text", true));
    EXPECT_EQ(engine::PlayerPrefs::GetString("slot"), SaveGameManager::ToBase64(Xor("record text")));
    ASSERT_TRUE(sgm->LoadFromPreferences("slot", out, true));
    EXPECT_EQ(out, "record text");
    EXPECT_FALSE(sgm->LoadFromPreferences("empty-slot", out, true));
    // The length is right, so it is the characters that have to be rejected. Like the missing key
    // above, this gives false.
    engine::PlayerPrefs::SetString("broken", "@@@@");
    EXPECT_FALSE(sgm->LoadFromPreferences("broken", out, true));
}

TEST_F(SaveTest, FileTextIsWhatTheEngineSerialiserWritesForAnyText) {
    std::string controls;
    // Covers all 32 control characters, NUL included, since JSON requires each of them to be
    // escaped.
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    // Valid UTF-8 of two, three and four bytes, followed by malformed sequences: overlong, a
    // surrogate, above the highest code point, cut short, and a byte that never occurs in UTF-8.
    const std::vector<std::string> texts = {
        "", R"({"a":"q\"uote"})", controls, "back\\slash \"quote\" \x7f del", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        "\xC0\xAF overlong", "\xED\xA0\x80 surrogate", "\xF4\x90\x80\x80 too high", "cut \xE2\x82", "\xff",
    };
    for (const auto& t : texts) {
        engine::Json root = engine::Json::object();
        // Each text is used once as a name and once as a value, in first and in last place, so
        // both arrays and the separators are covered.
        root["_keys"] = engine::Json::array({t, "k"});
        root["_values"] = engine::Json::array({"v", t});
        EXPECT_EQ(SaveGameManager::BuildFileText({t, "k"}, {"v", t}), engine::DumpJson(root)) << t;
    }
}

TEST_F(SaveTest, ParseFileTextIsTotal) {
    // The order of the two arrays doesn't matter and extra members are ignored. Two empty arrays
    // are fine, as no name lacks a value, while a name with no text value at all is refused. The
    // raw NUL needs its explicit length of 31, or the text would be cut there and fail just for
    // being incomplete; the escaped form is accepted.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {{"", false},
                 {"{", false},
                 {"{}", false},
                 {R"({"_keys":[],"_values":[]})", true},
                 {R"({"_values":[],"_keys":[]})", true},
                 {std::string("{\"_keys\":[\"\0\"],\"_values\":[\"x\"]}", 31), false},  // a raw NUL in a name
                 {R"({"_keys":["\u0000"],"_values":["x"]})", true},
                 {R"({"_keys":[],"_values":[],"extra":{"deep":[1,2,3]}})", true},
                 {R"({"_keys":["A"],"_values":[]})", false},
                 {R"({"_keys":["A","A"],"_values":["x",1]})", true}};
    for (const auto& c : cases) EXPECT_EQ(SaveGameManager::ParseFileText(c.text).has_value(), c.ok) << c.text;
}

}  // namespace
