#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool writeFailing = false;  // log a failing write once, not every frame
    std::string path;
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

void HookOnce();

// Reads the file once; a missing file is an empty store, a bad one is logged and ignored.
void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    HookOnce();
    s.loaded = true;
    s.path = PlayerPrefs::FilePath();
    s.values.clear();
    if (!Files::Exists(s.path)) return;
    std::string text;
    if (!Files::ReadAllBytes(s.path, text, PlayerPrefs::kMaxFileBytes)) {
        Debug::LogWarning("PlayerPrefs: the preference file could not be read; starting empty");
        return;
    }
    auto j = ParseJson(text, PlayerPrefs::kMaxFileBytes);
    if (!j || !j->is_object()) {
        Debug::LogWarning("PlayerPrefs: the preference file is not valid; starting empty");
        return;
    }
    size_t bad = 0;
    for (auto it = j->begin(); it != j->end(); ++it) {
        const Json& e = it.value();
        if (!e.is_object() || e.size() != 1) {
            ++bad;
            continue;
        }
        const auto first = e.begin();
        const std::string& kind = first.key();
        const Json& v = first.value();
        if (kind == "i" && v.is_number_integer()) {
            long long n = v.get<long long>();
            if (n >= INT32_MIN && n <= INT32_MAX) s.values[it.key()] = static_cast<int>(n);
            else ++bad;
        } else if (kind == "f" && v.is_number()) {
            s.values[it.key()] = static_cast<float>(v.get<double>());
        } else if (kind == "s" && v.is_string()) {
            s.values[it.key()] = v.get<std::string>();
        } else {
            ++bad;
        }
    }
    if (bad) Debug::LogWarningf("PlayerPrefs: {} malformed entries ignored", bad);
}

bool WriteLocked(Store& s) {
    if (!s.dirty) return true;
    Json j = Json::object();
    for (const auto& [k, v] : s.values) {
        Json e = Json::object();
        if (auto* i = std::get_if<int>(&v)) e["i"] = *i;
        else if (auto* f = std::get_if<float>(&v)) e["f"] = FloatToJson(*f);
        else e["s"] = std::get<std::string>(v);
        j[k] = std::move(e);
    }
    const std::string dir = Platform::persistentDataPath();
    Files::CreateDirectories(dir);
    if (!Files::WriteAllBytesAtomic(s.path, DumpJson(j))) {
        if (!s.writeFailing) Debug::LogError("PlayerPrefs: the preference file could not be written");
        s.writeFailing = true;
        return false;
    }
    s.writeFailing = false;
    s.dirty = false;
    return true;
}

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
        s.values.clear();
        s.path.clear();
    });
}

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
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        s.values.emplace(std::string(key), std::move(v));
    }
    s.dirty = true;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Platform::persistentDataPath() + "/" + kFileName; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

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

bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return WriteLocked(s);
}

}  // namespace engine
