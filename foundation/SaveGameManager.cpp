/*
 * Saves and loads two groups of named records, each group as one scrambled JSON file with a backup
 * beside it. A save asks the live records whether they changed, serialises the whole group,
 * scrambles the text with the device id and replaces the file. A load tries the main file, then
 * the backup, and hands each live record its text. Each entry keeps its last text, so a destroyed
 * record is still written. mFiles remembers the state of each file, so that an unreadable one is
 * moved aside before a save would replace it.
 */
#include "foundation/SaveGameManager.h"

#include "engine/core/Debug.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/Utility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <tuple>
#include <utility>

namespace KivFramework {
namespace {

// An exception_ptr gives access to its message only by being thrown again; anything not derived
// from std::exception gets a fixed text.
std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Runs fn; on a throw logs what went wrong with the record `name` and returns false.
template <typename Fn>
bool Guard(Fn&& fn, const char* before, const std::string& name, const char* after) {
    // Calls into records run through here, so an exception from one of them becomes a logged false
    // and the caller decides whether to go on.
    try {
        fn();
        return true;
    } catch (...) {
        engine::Debug::LogError(std::string("SaveGameManager: ") + before + "\"" + name + "\"" + after + ": " +
                                Describe(std::current_exception()));
        return false;
    }
}

// A character's position is its six-bit value, from A as 0 to / as 63. FromBase64 derives its
// reverse table from this string, so both directions stay in step.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// ---- SaveGameDictionary ----

SaveGameDictionary::Entry* SaveGameDictionary::Find(std::string_view name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void SaveGameDictionary::Set(const std::string& name, ISaveData* data) {
    Entry* e = Find(name);
    if (!e) {
        entries_.push_back(Entry{});
        e = &entries_.back();
        e->name = name;
    }
    // Registering a known name swaps the record but keeps the entry's position and its lastText.
    e->data = data;
    // Notes whether the record is also an engine object; a plain ISaveData leaves the flag false
    // and the object null.
    auto* obj = dynamic_cast<engine::Object*>(data);
    e->isObject = obj != nullptr;
    e->object = obj;
}

ISaveData* SaveGameDictionary::Get(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.Live();
    return nullptr;
}

// Stays true for a registered name whose record is gone, where Get returns null.
bool SaveGameDictionary::Contains(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> SaveGameDictionary::Names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

// ---- Registration ----

void SaveGameManager::RegisterMandatoryData(const std::string& name, ISaveData* data) {
    // A null record is refused before Set, so an earlier registration under the same name stays in
    // force.
    if (!data) {
        engine::Debug::LogWarning("SaveGameManager: no record given for \"" + name + "\"");
        return;
    }
    mMandatory.Set(name, data);
}

void SaveGameManager::RegisterOptionalData(const std::string& name, ISaveData* data) {
    if (!data) {
        engine::Debug::LogWarning("SaveGameManager: no record given for \"" + name + "\"");
        return;
    }
    mOptional.Set(name, data);
}

// ---- Paths and the scramble ----

std::string SaveGameManager::FilePath(const std::string& fileName) const { return Utility::GetSavePath() + fileName; }

// The backup lies in the same folder with an underscore in front: "a.dat" is backed up as
// "_a.dat".
std::string SaveGameManager::BackupPath(const std::string& fileName) const {
    return Utility::GetSavePath() + "_" + fileName;
}

bool SaveGameManager::Scramble(std::string& data, std::string_view key) {
    // The scramble is an XOR with the repeated key, so a second call with the same key restores
    // the data. An empty key leaves the data as it was and returns false.
    if (key.empty()) return false;
    // The key repeated to a block of at least 256 bytes, so the inner loop has no wrap test.
    const size_t reps = key.size() >= 256 ? 1 : (256 + key.size() - 1) / key.size();
    // Whole repetitions only, so that the key stays in phase from one block to the next. A 36-byte
    // key is repeated (256 + 35) / 36 = 8 times, giving a block of 288 bytes.
    std::string block;
    block.reserve(key.size() * reps);
    for (size_t r = 0; r < reps; ++r) block.append(key);
    const size_t m = block.size();
    char* d = data.data();
    const char* b = block.data();
    size_t i = 0;
    for (; i + m <= data.size(); i += m)
        for (size_t j = 0; j < m; ++j) d[i + j] = static_cast<char>(d[i + j] ^ b[j]);
    // The tail is shorter than a block: with 300 bytes and a block of 288, the last 12 bytes use
    // the first 12 of the block.
    for (size_t j = 0; i < data.size(); ++i, ++j) d[i] = static_cast<char>(d[i] ^ b[j]);
    return true;
}

bool SaveGameManager::SimpleEncrypt(std::string& data) {
    // Works in place and serves both directions; the preference and Base64 loaders below call it
    // to unscramble.
    if (Scramble(data, Utility::GetUDID())) return true;
    engine::Debug::LogError("SaveGameManager: there is no device id to scramble with");
    return false;
}

// ---- File text ----

namespace {

// Length of the well-formed UTF-8 sequence at s[i] (lead byte >= 0x80), 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails without a separate length test.
    auto at = [&](size_t k) { return i + k < s.size() ? static_cast<uint8_t>(s[i + k]) : 0u; };
    auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
    const unsigned b0 = at(0);
    // C0 and C1 are left out as lead bytes, since they could only encode ASCII characters in an
    // overlong form.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(at(1)) ? 2 : 0;
    // After E0 the second byte starts at A0; a lower one would be an overlong form of a code point
    // below 0x800.
    if (b0 == 0xE0) return cont(at(1), 0xA0) && cont(at(2)) ? 3 : 0;
    if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) return cont(at(1)) && cont(at(2)) ? 3 : 0;
    if (b0 == 0xED) return cont(at(1), 0x80, 0x9F) && cont(at(2)) ? 3 : 0;  // no surrogates
    // After F0 the second byte starts at 90, because lower values would encode code points that
    // fit in three bytes.
    if (b0 == 0xF0) return cont(at(1), 0x90) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    if (b0 >= 0xF1 && b0 <= 0xF3) return cont(at(1)) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    // After F4 the second byte ends at 8F, which keeps the result at or below U+10FFFF.
    if (b0 == 0xF4) return cont(at(1), 0x80, 0x8F) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    // Reached by a stray continuation byte and by the bytes that cannot start a sequence, such as
    // FF.
    return 0;
}

// Appends `s` as a JSON string exactly as the engine's serialiser writes it; false when `s` is not
// valid UTF-8 (the serialiser then replaces the bad bytes, so the caller uses it instead).
// Bytes a JSON string needs for each byte of text (bytes from 0x80 are copied; they are checked
// as UTF-8 separately).
constexpr std::array<uint8_t, 256> kEscapedLength = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = 1;
    for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = 6;  // \u00XX
    // Must come after the loop above: the short escapes such as \n lie below 0x20 and need two
    // bytes, not six.
    for (int c : {'\b', '\f', '\n', '\r', '\t', '"', '\\'}) t[static_cast<size_t>(c)] = 2;
    return t;
}();

// The length of `s` written as a JSON string without its quotes; false when `s` is not UTF-8.
bool EscapedLength(std::string_view s, size_t& n) {
    // Adds to n instead of setting it, so one total can run over many strings. The three
    // characters a"é add 1 + 2 + 2 = 5. After a false return n holds a partial sum and is of no
    // use.
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        if (c < 0x80) {
            n += kEscapedLength[c];
            ++i;
            continue;
        }
        const size_t len = Utf8Length(s, i);
        if (len == 0) return false;
        n += len;
        i += len;
    }
    return true;
}

// Writes `s` as a JSON string, with its quotes, exactly as the engine's serialiser does.
char* WriteJsonString(char* p, std::string_view s) {
    // There is no bounds check: the caller must have reserved the escaped length plus two quotes.
    // The result points just past the closing quote, where the next piece goes.
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '"';
    for (char ch : s) {
        const auto c = static_cast<uint8_t>(ch);
        // The same table sizes the buffer and chooses the escapes, so the two passes agree on the
        // length of each byte.
        if (kEscapedLength[c] == 1) {
            *p++ = ch;
            continue;
        }
        *p++ = '\\';
        switch (c) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\b': *p++ = 'b'; break;
            case '\f': *p++ = 'f'; break;
            case '\n': *p++ = 'n'; break;
            case '\r': *p++ = 'r'; break;
            case '\t': *p++ = 't'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = kHex[c >> 4];
                *p++ = kHex[c & 15];
        }
    }
    *p++ = '"';
    return p;
}

}  // namespace

std::string SaveGameManager::BuildFileText(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    // The file is two parallel arrays, where the value at index i belongs to the key at index i:
    // {"_keys":["a"],"_values":["x"]}. The first pass measures, the second writes into a buffer
    // allocated once.
    static constexpr std::string_view kOpen = "{\"_keys\":[", kMiddle = "],\"_values\":[", kClose = "]}";
    size_t size = kOpen.size() + kMiddle.size() + kClose.size();
    bool utf8 = true;
    for (const auto* list : {&keys, &values})
        for (const auto& t : *list) {
            size += 3;  // quotes and comma
            // Once one text is not UTF-8 the measuring stops, as the size is then no longer
            // needed.
            utf8 = utf8 && EscapedLength(t, size);
        }
    if (utf8) {
        std::string out(size, '\0');
        char* p = out.data();
        auto put = [&p](std::string_view t) { p = std::copy(t.begin(), t.end(), p); };
        put(kOpen);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i) *p++ = ',';
            p = WriteJsonString(p, keys[i]);
        }
        put(kMiddle);
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) *p++ = ',';
            p = WriteJsonString(p, values[i]);
        }
        put(kClose);
        // A comma was counted for each string, but the first one in a list has none. One key and
        // one value therefore leave two spare bytes, which are cut off here.
        out.resize(static_cast<size_t>(p - out.data()));
        return out;
    }

    // Text that is not UTF-8: let the serialiser write it, with its replacements.
    engine::Json root = engine::Json::object();
    engine::Json k = engine::Json::array(), v = engine::Json::array();
    for (const auto& t : keys) k.push_back(t);
    for (const auto& t : values) v.push_back(t);
    root["_keys"] = std::move(k);
    root["_values"] = std::move(v);
    return engine::DumpJson(root);
}

std::optional<LoadGameDictionary> SaveGameManager::ParseFileText(std::string_view text) {
    auto j = engine::ParseJson(text, kMaxSaveFileBytes);
    // Text of the wrong shape gives nullopt, which callers treat as an unreadable file; two empty
    // arrays give an empty dictionary.
    if (!j || !j->is_object()) return std::nullopt;
    auto keys = j->find("_keys");
    auto values = j->find("_values");
    if (keys == j->end() || values == j->end() || !keys->is_array() || !values->is_array()) return std::nullopt;
    LoadGameDictionary out;
    size_t names = 0, texts = 0;
    for (size_t i = 0; i < keys->size(); ++i) {
        const engine::Json& name = (*keys)[i];
        // Skipping a key that is not a string keeps the indices of the two arrays aligned for the
        // pairs after it.
        if (!name.is_string()) continue;
        ++names;
        const std::string& n = name.get_ref<const std::string&>();
        if (i < values->size() && (*values)[i].is_string()) {
            out[n] = (*values)[i].get<std::string>();
            ++texts;
        } else {
            out.erase(n);  // the later pair wins, also when it has no value
        }
    }
    // Names without a single text for them are not an empty save but a broken one.
    if (names > 0 && texts == 0) return std::nullopt;
    return out;
}

// ---- Save ----

bool SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
    // True when at least one group was written, even if the other failed. False covers both failed
    // and unchanged; SaveGroups tells these apart.
    return SaveEach(mandatory, optional, hasBackup).first;
}

SaveResult SaveGameManager::SaveGroups(bool mandatory, bool optional, bool hasBackup) {
    const auto [written, failed] = SaveEach(mandatory, optional, hasBackup);
    // A failure in one group outweighs a successful write of the other.
    return failed ? SaveResult::Failed : written ? SaveResult::Written : SaveResult::Unchanged;
}

std::pair<bool, bool> SaveGameManager::SaveEach(bool mandatory, bool optional, bool hasBackup) {
    bool written = false, failed = false;
    for (auto [wanted, group, name] : {std::tuple{mandatory, &mMandatory, MANDATORY_SAVE_NAME},
                                       std::tuple{optional, &mOptional, OPTIONAL_SAVE_NAME}}) {
        // A failed group does not stop the next one from being tried.
        if (!wanted) continue;
        const SaveResult r = SaveGroup(*group, name, hasBackup);
        written = written || r == SaveResult::Written;
        failed = failed || r == SaveResult::Failed;
    }
    return {written, failed};
}

SaveResult SaveGameManager::SaveGroup(SaveGameDictionary& group, const char* fileName, bool hasBackup) {
    // Keeps the reason in mLastFailure; SaveToFile does the same for its own failures.
    auto recordFailed = [&](const std::string& name, const char* what) {
        mLastFailure = "the record \"" + name + "\" " + what;
        return SaveResult::Failed;
    };
    // Every record is asked, no short cut.
    bool changed = false;
    for (auto& e : group.entries_) {
        ISaveData* d = e.Live();
        // A record that is gone cannot mark the group as changed.
        if (!d) continue;
        bool c = false;
        if (!Guard([&] { c = d->DataChanged(); }, "the changed flag of ", e.name, " failed"))
            return recordFailed(e.name, "could not say whether it changed");
        changed = changed || c;
    }
    if (!changed) return SaveResult::Unchanged;

    // One changed record is enough to write the whole group, because the file is replaced as a
    // whole and must contain the others too.
    std::vector<std::string> keys, texts;
    keys.reserve(group.entries_.size());
    texts.reserve(group.entries_.size());
    for (auto& e : group.entries_) {
        std::string text;
        if (ISaveData* d = e.Live()) {
            // Giving up here leaves the previous file untouched instead of replacing it with one
            // that lacks this record.
            if (!Guard([&] { text = engine::DumpJson(d->GetData()); }, "the record ", e.name, " failed to serialise"))
                return recordFailed(e.name, "failed to serialise");
        } else {
            text = e.lastText;  // a destroyed record keeps what it had
        }
        keys.push_back(e.name);
        texts.push_back(std::move(text));
    }
    if (!SaveToFile(fileName, BuildFileText(keys, texts), hasBackup)) return SaveResult::Failed;

    // Only a successful write gets here. After a failed one, no changed flag has been cleared by
    // this code, so the next save tries again.
    for (size_t i = 0; i < group.entries_.size(); ++i) {
        auto& e = group.entries_[i];
        e.lastText = std::move(texts[i]);
        // If clearing the flag throws, it is only logged, since the file has already been written.
        if (ISaveData* d = e.Live()) Guard([&] { d->SetDataChanged(false); }, "clearing ", e.name, " failed");
    }
    return SaveResult::Written;
}

SaveFileState SaveGameManager::Examine(const std::string& path) {
    // Readable means that the content was unscrambled and parsed, not merely that the file exists.
    if (!engine::Files::Exists(path)) return SaveFileState::Missing;
    return ReadDictionary(path) ? SaveFileState::Readable : SaveFileState::Unreadable;
}

bool SaveGameManager::SetAsideUnreadable(const std::string& fileName) {
    FileStates& st = mFiles[fileName];
    // Not loaded in this run: look now. The backup matters only when the main file is no good.
    if (st.main == SaveFileState::Unknown) st.main = Examine(FilePath(fileName));
    if (st.main != SaveFileState::Readable && st.backup == SaveFileState::Unknown) st.backup = Examine(BackupPath(fileName));
    for (auto [state, path] : {std::pair{&st.main, FilePath(fileName)}, std::pair{&st.backup, BackupPath(fileName)}}) {
        // Readable and missing files need no action. The main file is handled before the backup.
        if (*state != SaveFileState::Unreadable) continue;
        // The file may have disappeared since its state was recorded.
        if (!engine::Files::Exists(path)) {
            *state = SaveFileState::Missing;
            continue;
        }
        const std::string kept = engine::Files::SetAside(path);
        // The state stays Unreadable and the caller gives up the save, so the file is not
        // overwritten and the next save tries to move it again.
        if (kept.empty()) return false;
        engine::Debug::LogError("SaveGameManager: the unreadable save file " + path + " was kept as " + kept);
        mSetAside.push_back(kept);
        *state = SaveFileState::Missing;
    }
    return true;
}

bool SaveGameManager::SaveToFile(const std::string& fileName, std::string data, bool hasBackup) {
    // Failures are logged once per file name until a write succeeds; mLastFailure is still updated
    // each time.
    bool& failing = mWriteFailing[fileName];
    auto fail = [&](const std::string& why) {
        if (!failing) engine::Debug::LogError("SaveGameManager: the save file could not be written: " + why);
        failing = true;
        mLastFailure = why;
        return false;
    };
    // Without a persistent folder the path would be the file-system root.
    if (engine::Platform::persistentDataPath().empty()) return fail("there is no persistent folder");
    // Scrambling happens before the disk is touched, so a missing device id changes no file.
    if (!SimpleEncrypt(data)) return fail("no device id");

    const std::string folder = Utility::GetSavePath();
    if (!engine::Files::DirectoryExists(folder) && !engine::Files::CreateDirectories(folder))
        return fail("the save folder cannot be created");
    if (!SetAsideUnreadable(fileName)) return fail("a file that could not be read could not be moved aside");
    // The previous file becomes the backup; when there is none, the backup is the only copy left.
    const std::string path = FilePath(fileName);
    std::string why;
    if (!engine::Files::WriteAllBytesAtomic(path, data, hasBackup ? BackupPath(fileName) : std::string(), &why))
        return fail(why);
    // Spares later saves from examining the file they wrote themselves.
    mFiles[fileName].main = SaveFileState::Readable;
    if (failing) engine::Debug::Log("SaveGameManager: saving works again");
    failing = false;
    return true;
}

// ---- Load ----

std::optional<LoadGameDictionary> SaveGameManager::ReadDictionary(const std::string& path) {
    std::string bytes;
    if (!engine::Files::ReadAllBytes(path, bytes, kMaxSaveFileBytes)) return std::nullopt;
    // The format has no checksum: a file scrambled with another device id is noticed when the
    // result does not parse.
    if (!Scramble(bytes, Utility::GetUDID())) return std::nullopt;
    return ParseFileText(bytes);
}

bool SaveGameManager::LoadFromFile(const std::string& fileName, std::string& data, bool /*hasBackup*/) {
    data.clear();
    const std::string key = Utility::GetUDID();
    // The first file that can be read and unscrambled wins. Its content is not parsed here, unlike
    // in ReadDictionary. When neither works, data is left empty.
    for (const std::string& path : {FilePath(fileName), BackupPath(fileName)}) {
        if (!engine::Files::Exists(path)) continue;
        if (engine::Files::ReadAllBytes(path, data, kMaxSaveFileBytes) && Scramble(data, key)) return true;
        data.clear();
    }
    return false;
}

void SaveGameManager::Load(bool mandatory, bool optional, bool notification) {
    // The last argument is the group's slot in mLoadInfo.
    if (mandatory) LoadGroup(mMandatory, MANDATORY_SAVE_NAME, 0);
    if (optional) LoadGroup(mOptional, OPTIONAL_SAVE_NAME, 1);
    if (!notification) return;
    auto notify = [](SaveGameDictionary& group) {
        for (size_t i = 0; i < group.entries_.size(); ++i) {
            auto& e = group.entries_[i];
            if (ISaveData* d = e.Live())
                Guard([&] { d->OnAllDataLoaded(); }, "OnAllDataLoaded of ", e.name, " failed");
        }
    };
    // Notifications start only after the requested groups have been loaded, so OnAllDataLoaded can
    // look at records of either one.
    if (mandatory) notify(mMandatory);
    if (optional) notify(mOptional);
}

void SaveGameManager::LoadGroup(SaveGameDictionary& group, const char* fileName, int slot) {
    const std::string main = FilePath(fileName), backup = BackupPath(fileName);
    SaveLoadInfo info;
    std::optional<LoadGameDictionary> dict;
    // Existence is tested apart from reading, so that a missing file and an unreadable one are
    // reported differently.
    if (engine::Files::Exists(main)) {
        dict = ReadDictionary(main);
        info.main = dict ? SaveFileState::Readable : SaveFileState::Unreadable;
    } else {
        info.main = SaveFileState::Missing;
    }
    // The backup is opened only when the main file gave nothing. With a good main file, its state
    // keeps the initial value.
    if (dict) {
        info.source = SaveLoadSource::Main;
    } else if (engine::Files::Exists(backup)) {
        dict = ReadDictionary(backup);
        info.backup = dict ? SaveFileState::Readable : SaveFileState::Unreadable;
        if (dict) info.source = SaveLoadSource::Backup;
    } else {
        info.backup = SaveFileState::Missing;
    }
    mLoadInfo[slot] = info;
    // A file found in a later Load of the same run counts as what it is now.
    mFiles[fileName] = FileStates{info.main, info.backup};

    // Built in advance, but used only in the branches where the main file was not readable, so "is
    // missing" is then correct. When both files are missing, nothing is logged.
    const std::string mainText = std::string("SaveGameManager: save file ") + main +
                                 (info.main == SaveFileState::Unreadable
                                      ? " is unreadable (damaged, or written with another device id)"
                                      : " is missing");
    if (info.source == SaveLoadSource::Backup)
        engine::Debug::LogError(mainText + (info.main == SaveFileState::Unreadable ? "; its backup was used"
                                                                                    : "; recovered from its backup"));
    else if (info.main == SaveFileState::Unreadable || info.backup == SaveFileState::Unreadable)
        engine::Debug::LogError(mainText + " and its backup is " +
                                (info.backup == SaveFileState::Unreadable ? "unreadable" : "missing") +
                                "; its records start from their defaults, and what could not be read is kept aside");

    for (size_t i = 0; i < group.entries_.size(); ++i) {
        auto& e = group.entries_[i];
        // A record without a stored text still gets a call, with an empty string, so that it
        // starts from its defaults.
        std::string text;
        if (dict) {
            auto it = dict->find(e.name);
            if (it != dict->end()) text = it->second;
        }
        GiveText(e, text, fileName, info.source == SaveLoadSource::Backup);
    }
}

void SaveGameManager::GiveText(SaveGameDictionary::Entry& entry, const std::string& text, const std::string& fileName,
                               bool fromBackup) {
    // Tries up to three texts in turn: the one given, the backup's copy, and an empty one for the
    // defaults. lastText follows each attempt, so it matches what the record was last offered.
    ISaveData* d = entry.Live();
    // Leaves lastText alone, and that is what a save writes for a record that is gone.
    if (!d) return;
    entry.lastText = text;
    if (Guard([&] { d->SetData(text); }, "the record ", entry.name, " could not be loaded")) return;

    // Second chance: the backup's copy of this record, when we have not just used it.
    if (!fromBackup) {
        std::string older;
        if (auto b = ReadDictionary(BackupPath(fileName))) {
            auto it = b->find(entry.name);
            // The older copy must at least parse as JSON before it is offered to the record.
            if (it != b->end() && engine::ParseJson(it->second)) older = it->second;
        }
        if (!older.empty()) {
            entry.lastText = older;
            if (Guard([&] { d->SetData(older); }, "the backup of ", entry.name, " could not be loaded either"))
                return;
        }
    }
    entry.lastText.clear();
    Guard([&] { d->SetData(""); }, "the record ", entry.name, " could not start from its defaults");
}

// ---- Deleting ----

bool SaveGameManager::DeleteSave(const std::string& fileName) {
    // Both files have to go, because Load would otherwise bring the deleted save back from its
    // backup.
    engine::Files::Delete(FilePath(fileName));
    engine::Files::Delete(BackupPath(fileName));
    // With the state forgotten, the next save examines the files afresh.
    mFiles.erase(fileName);
    return true;
}

void SaveGameManager::DeleteAll(bool other_data) {
    if (other_data) {
        const std::string folder = Utility::GetSavePath();
        std::error_code ec;
        const auto canon = std::filesystem::weakly_canonical(folder, ec);
        // Emptying is refused when the folder cannot be resolved, when its path is empty or one
        // character such as "/", and when it resolves to a root.
        if (ec || folder.size() <= 1 || canon == canon.root_path()) {
            engine::Debug::LogError("SaveGameManager: refusing to empty a save folder that is a file-system root");
        } else {
            const std::string prefs = engine::PlayerPrefs::FilePath();
            const auto prefsCanon = std::filesystem::weakly_canonical(prefs, ec);
            for (const auto& f : engine::Files::ListFiles(folder)) {
                std::error_code ec2;
                const auto fc = std::filesystem::weakly_canonical(f, ec2);
                // Comparing resolved paths recognises the store under another spelling; the prefix
                // test also spares files whose names begin with the store's full path.
                if (fc == prefsCanon || f.rfind(prefs, 0) == 0) continue;  // the preference store (and its temp)
                engine::Files::Delete(f);
            }
            for (const auto& dir : engine::Files::ListDirectories(folder)) engine::Files::DeleteDirectoryRecursive(folder, dir);
            // Links in the folder are removed, never followed.
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code ec3;
                // symlink_status describes the link itself, where a plain status call would report
                // on its target.
                if (std::filesystem::is_symlink(it->symlink_status(ec3))) engine::Files::Delete(it->path().string());
            }
        }
        mFiles.clear();
    } else {
        DeleteSave(MANDATORY_SAVE_NAME);
        DeleteSave(OPTIONAL_SAVE_NAME);
    }
    // Both groups are cleared whichever way the files were deleted.
    mMandatory.Clear();
    mOptional.Clear();
}

// ---- Preferences and Base64 ----

std::string SaveGameManager::ToBase64(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form one 24-bit number that is read back in four six-bit parts. "Man" is
        // 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    // One or two bytes can remain, padded to a full group: "M" gives "TQ==" and "Ma" gives "TWE=".
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

bool SaveGameManager::FromBase64(std::string_view text, std::string& out) {
    out.clear();
    std::array<int, 256> rev;
    rev.fill(-1);
    // Characters outside the alphabet keep -1, which the decoding loop takes as an error. The cast
    // keeps the index from going negative.
    for (int i = 0; i < 64; ++i) rev[static_cast<uint8_t>(kBase64[i])] = i;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Blanks and line breaks are already gone, so the remainder must be whole groups. Empty text
    // passes and gives an empty result.
    if (clean.size() % 4 != 0) return false;
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + static_cast<size_t>(k)];
            if (c == '=') {
                // Padding only at the end, only in the last two places.
                if (!last || k < 2) return false;
                ++pad;
                v[k] = 0;
                continue;
            }
            // Nothing may follow padding, so "TQ=A" is refused.
            if (pad) return false;
            v[k] = rev[static_cast<uint8_t>(c)];
            if (v[k] < 0) return false;
        }
        const uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        // The padding tells how many bytes are real: "TWE=" has one and gives two bytes, "TQ=="
        // has two and gives one. When a later group fails, the bytes decoded so far remain in out.
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return true;
}

bool SaveGameManager::SaveToPreferences(const std::string& fileName, std::string data, bool /*hasBackup*/) {
    if (!SimpleEncrypt(data)) return false;
    // Scrambled bytes can have any value, so they are stored as Base64 text.
    engine::PlayerPrefs::SetString(fileName, ToBase64(data));
    return true;
}

bool SaveGameManager::LoadFromPreferences(const std::string& fileName, std::string& data, bool /*hasBackup*/) {
    data.clear();
    const std::string text = engine::PlayerPrefs::GetString(fileName, "");
    // A missing entry and an empty one both count as nothing stored, without a log line.
    if (text.empty()) return false;
    if (!FromBase64(text, data)) {
        engine::Debug::LogError("SaveGameManager: the stored text of \"" + fileName + "\" is not Base64");
        // Removes what FromBase64 may have decoded before it failed.
        data.clear();
        return false;
    }
    if (!SimpleEncrypt(data)) {
        data.clear();
        return false;
    }
    return true;
}

std::string SaveGameManager::StringToEncryptBase64(const std::string& text) {
    std::string bytes = text;
    // Scrambles first and encodes second; EncryptBase64ToString undoes the two steps in reverse
    // order. Without a device id the result is empty.
    if (!SimpleEncrypt(bytes)) return "";
    return ToBase64(bytes);
}

std::string SaveGameManager::EncryptBase64ToString(const std::string& base64) {
    std::string bytes;
    if (!FromBase64(base64, bytes)) {
        engine::Debug::LogError("SaveGameManager: the text is not valid Base64");
        return "";
    }
    // An empty result can therefore mean a failure as well as an empty original text.
    if (!SimpleEncrypt(bytes)) return "";
    return bytes;
}

}  // namespace KivFramework
