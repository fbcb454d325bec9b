/*
 * Keeps typed values in one static Store and mirrors them to a JSON file and its backup. Reading
 * or changing a value takes the Store's mutex, lets EnsureLoaded fill the map on first use, then
 * works on that map; a change only sets `dirty`. WriteLocked writes to disk, called from Save or
 * from the end-of-frame hook that EnsureLoaded installs. The file states noted while loading tell
 * WriteLocked what to move aside first. Helpers that take a Store& expect the mutex to be held
 * already; std::mutex is not recursive, so they must not call a public method that locks it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Bad means the file exists but ReadFile gave nothing; only that state makes WriteLocked move a
// file aside. Unknown means loading recorded no result, as for the backup when the main file is
// Good.
enum class FileState { Unknown, Missing, Good, Bad };

struct Store {
    std::mutex mutex;
    bool loaded = false;
    // Stays true after a failed write, so the next frame or Save tries again.
    bool dirty = false;
    bool writeFailing = false;  // log a failing write once, not every frame
    std::string lastFailure;
    std::string path;
    FileState main = FileState::Unknown, backup = FileState::Unknown;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

void HookOnce();

using Values = std::map<std::string, Value, std::less<>>;

// The values of one preference file; nullopt when it cannot be read or is not a JSON object.
// Malformed entries are skipped; their keys are listed in `bad`.
std::optional<Values> ReadFile(const std::string& path, std::vector<std::string>& bad) {
    bad.clear();
    std::string text;
    if (!Files::ReadAllBytes(path, text, PlayerPrefs::kMaxFileBytes)) return std::nullopt;
    auto j = ParseJson(text, PlayerPrefs::kMaxFileBytes);
    if (!j || !j->is_object()) return std::nullopt;
    Values out;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const Json& e = it.value();
        // A valid entry has exactly one member, named after its kind: {"i": 5}, {"f": 0.5} or
        // {"s": "text"}.
        if (!e.is_object() || e.size() != 1) {
            bad.push_back(it.key());
            continue;
        }
        const auto first = e.begin();
        const std::string& kind = first.key();
        const Json& v = first.value();
        if (kind == "i" && v.is_number_integer()) {
            long long n = v.get<long long>();
            // Checked before narrowing: 2147483648 is listed as bad instead of wrapping to a
            // negative int.
            if (n >= INT32_MIN && n <= INT32_MAX) out[it.key()] = static_cast<int>(n);
            else bad.push_back(it.key());
        } else if (kind == "f" && v.is_number()) {
            // A whole number counts as well: {"f": 3} loads as 3.0f.
            out[it.key()] = static_cast<float>(v.get<double>());
        } else if (kind == "s" && v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else {
            bad.push_back(it.key());
        }
    }
    return out;
}

// Reads the file once; a missing file is an empty store. A file that cannot be read is replaced by
// its backup in memory, and kept on disk until the first write moves it aside.
void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    HookOnce();
    // Set before reading, so a failed load is not repeated at every access; an engine reset clears
    // it.
    s.loaded = true;
    s.path = PlayerPrefs::FilePath();
    s.values.clear();
    s.main = s.backup = FileState::Unknown;
    std::vector<std::string> bad;
    if (!Files::Exists(s.path)) {
        s.main = FileState::Missing;
    } else if (auto values = ReadFile(s.path, bad)) {
        s.main = FileState::Good;
        s.values = std::move(*values);
        if (bad.empty()) return;
        // A damaged entry takes the backup's value for its key, when the backup has one.
        std::vector<std::string> unused;
        size_t restored = 0;
        if (auto older = ReadFile(PlayerPrefs::BackupPath(), unused))
            for (const std::string& key : bad)
                if (auto it = older->find(key); it != older->end()) {
                    // With three bad keys of which the backup holds two, two are restored and the
                    // third stays absent, so its getter returns the default.
                    s.values[key] = it->second;
                    ++restored;
                }
        if (restored) {
            Debug::LogErrorf("PlayerPrefs: malformed entries: {}, taken from the backup: {}", bad.size(), restored);
            s.dirty = true;  // the repair is written at once
        } else {
            Debug::LogWarningf("PlayerPrefs: {} malformed entries ignored", bad.size());
        }
        return;
    } else {
        s.main = FileState::Bad;
    }
    const std::string backupPath = PlayerPrefs::BackupPath();
    const std::string what =
        s.main == FileState::Bad ? "PlayerPrefs: the preference file is unreadable" : "PlayerPrefs: the preference file is missing";
    if (!Files::Exists(backupPath)) {
        s.backup = FileState::Missing;
        // No file and no backup is what a first run looks like, so only a Bad main file is logged.
        if (s.main == FileState::Bad) Debug::LogError(what + " and has no backup; starting empty");
        return;
    }
    auto values = ReadFile(backupPath, bad);
    if (!values) {
        s.backup = FileState::Bad;
        Debug::LogError(what + " and its backup is unreadable; starting empty");
        // `dirty` stays false, so the files on disk are left alone until a value changes.
        return;
    }
    s.backup = FileState::Good;
    s.values = std::move(*values);
    s.dirty = true;  // a whole file again at the next write, the bad one kept aside
    Debug::LogError(what + (s.main == FileState::Bad ? "; its backup was used" : "; recovered from its backup"));
}

// The caller holds the mutex. Unreadable files are moved aside before the atomic write, and
// `dirty` is cleared only after that write succeeds, so a failure at either step keeps the values
// queued for another try.
bool WriteLocked(Store& s) {
    if (!s.dirty) return true;
    Json j = Json::object();
    for (const auto& [k, v] : s.values) {
        Json e = Json::object();
        // These kind letters must match the ones ReadFile accepts.
        if (auto* i = std::get_if<int>(&v)) e["i"] = *i;
        else if (auto* f = std::get_if<float>(&v)) e["f"] = FloatToJson(*f);
        else e["s"] = std::get<std::string>(v);
        j[k] = std::move(e);
    }
    std::string why;
    auto fail = [&] {
        s.lastFailure = "the preference file could not be written" + (why.empty() ? "" : ": " + why);
        if (!s.writeFailing)
            Debug::LogError("PlayerPrefs: " + s.lastFailure);
        s.writeFailing = true;
        return false;
    };
    const std::string dir = Platform::persistentDataPath();
    Files::CreateDirectories(dir);
    // What could not be read is moved aside, never overwritten.
    const std::string backupPath = PlayerPrefs::BackupPath();
    // The pointers let the loop mark each moved file Missing, so a retry after a later failure
    // does not move it twice.
    for (auto [state, path] : {std::pair{&s.main, s.path}, std::pair{&s.backup, backupPath}}) {
        if (*state != FileState::Bad) continue;
        if (Files::Exists(path)) {
            const std::string kept = Files::SetAside(path);
            // The state is still Bad here, so the next attempt tries the move again before
            // writing.
            if (kept.empty()) return fail();
            Debug::LogError("PlayerPrefs: the unreadable file " + path + " was kept as " + kept);
        }
        *state = FileState::Missing;
    }
    // The previous file becomes the backup; a first write makes the backup a copy of itself.
    const std::string text = DumpJson(j);
    if (!Files::WriteAllBytesAtomic(s.path, text, backupPath, &why)) return fail();
    if (!Files::Exists(backupPath)) Files::WriteAllBytesAtomic(backupPath, text);
    s.main = s.backup = FileState::Good;
    s.writeFailing = false;
    s.lastFailure.clear();
    s.dirty = false;
    return true;
}

// Runs under the caller's lock, which also guards the static flag. An engine reset does not clear
// the flag, so the hook and the listener are added once per process.
void HookOnce() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddHook(Phase::EndOfFrame, [] {
        Store& s = S();
        std::lock_guard lock(s.mutex);
        if (s.dirty) WriteLocked(s);
    }, /*persistent=*/true);
    Engine::AddResetListener([] {
        Store& s = S();
        std::lock_guard lock(s.mutex);
        s.loaded = false;
        s.dirty = false;
        s.writeFailing = false;
        s.lastFailure.clear();
        s.values.clear();
        s.path.clear();
        s.main = s.backup = FileState::Unknown;
    });
}

// T must be the stored alternative, as nothing is converted: after SetInt("a", 3), GetFloat("a",
// 1.5f) returns 1.5.
template <typename T>
T Get(std::string_view key, T def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(std::string_view key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Setting an equal value causes no write. Variants compare the kind too, so int 3 replaces
        // float 3.0, and a NaN differs from itself and marks the store dirty each time.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        s.values.emplace(std::string(key), std::move(v));
    }
    s.dirty = true;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Platform::persistentDataPath() + "/" + kFileName; }
std::string PlayerPrefs::BackupPath() { return FilePath() + kBackupSuffix; }

// Reads the backup from disk at each call but changes only memory; the file follows with the next
// write.
bool PlayerPrefs::RestoreFromBackup(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    std::vector<std::string> bad;
    auto values = ReadFile(BackupPath(), bad);
    if (!values) return false;
    auto it = values->find(key);
    if (it == values->end()) return false;
    auto mine = s.values.find(key);
    if (mine != s.values.end() && mine->second == it->second) return false;
    s.values.insert_or_assign(std::string(key), it->second);
    s.dirty = true;
    return true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
// The explicit std::string is needed because a string_view does not convert to one implicitly.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// True for a value of any kind, so a getter of another kind can still return its default.
bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// Can write even when the caller changed nothing, since EnsureLoaded marks the store dirty after
// taking values from the backup.
bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return WriteLocked(s);
}

std::string PlayerPrefs::LastWriteFailure() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.lastFailure;
}

}  // namespace engine
