/*
 * Keeps settings as text in one static table and converts them on reading. Load and Set fill the
 * table, and every typed getter goes through Get, which asks the environment first, then the
 * table, then the fallback. GetInt, GetDouble and GetBool turn bad text into the fallback, while
 * GetIntInRange and GetPositive report it as nullopt.
 */
#include "engine/core/Settings.h"

#include "engine/core/Debug.h"
#include "engine/core/Json.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {
// The transparent std::less<> lets Get look up a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

// A key such as "ui.max-fps" becomes the prefix plus UI_MAX_FPS; digits and other characters pass
// unchanged.
std::string EnvName(std::string_view key) {
    std::string n = "FUSECLASH_";
    for (char c : key) n += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : (c == '.' || c == '-' ? '_' : c);
    return n;
}
}  // namespace

std::filesystem::path Settings::DefaultFile() {
    return std::filesystem::path(FUSECLASH_SOURCE_DIR) / "config" / "settings.json";
}

bool Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Settings: cannot read " + file.string());
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto j = ParseJson(ss.str(), 1u << 20);
    if (!j || !j->is_object()) {
        Debug::LogError("Settings: " + file.string() + " is not a JSON object");
        return false;
    }
    // Merges into the table: keys missing from the file keep their values. Nulls, arrays and
    // nested objects are skipped, leaving an earlier value in place.
    for (auto it = j->begin(); it != j->end(); ++it) {
        const Json& v = it.value();
        if (v.is_string()) Values()[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) Values()[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) Values()[it.key()] = v.dump();
    }
    return true;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    // A variable that is set but empty still hides the table's value; the numeric getters then
    // treat the setting as missing.
    if (const char* env = std::getenv(EnvName(key).c_str())) return env;
    auto it = Values().find(key);
    return it != Values().end() ? it->second : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    std::string v = Get(key);
    long long n = 0;
    // The range is checked in 64 bits before the cast, so "3000000000" gives the fallback instead
    // of a wrapped value.
    return (!v.empty() && detail::ParseInt(v, n) && n >= INT32_MIN && n <= INT32_MAX) ? static_cast<int>(n) : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    std::string v = Get(key);
    double d = 0;
    return (!v.empty() && detail::ParseDouble(v, d)) ? d : fallback;
}

// The fallback is returned without a range check. With limits 1 to 10, "11" gives nullopt, so a
// caller can tell a bad value from a missing one.
std::optional<long long> Settings::GetIntInRange(std::string_view key, long long fallback, long long lo,
                                                 long long hi) {
    const std::string v = Get(key);
    if (v.empty()) return fallback;
    long long n = 0;
    if (!detail::ParseInt(v, n) || n < lo || n > hi) return std::nullopt;
    return n;
}

std::optional<double> Settings::GetPositive(std::string_view key, double fallback) {
    const std::string v = Get(key);
    if (v.empty()) return fallback;
    double d = 0;
    // Written as !(d > 0) so that NaN is refused too; the upper limit also refuses infinity.
    if (!detail::ParseDouble(v, d) || !(d > 0) || d > 1e9) return std::nullopt;
    return d;
}

// Only these spellings count; others, such as "yes" or "TRUE", give the fallback.
bool Settings::GetBool(std::string_view key, bool fallback) {
    std::string v = Get(key);
    if (v == "true" || v == "1" || v == "True") return true;
    if (v == "false" || v == "0" || v == "False") return false;
    return fallback;
}

// Replaces a loaded value, but an environment variable for the key still wins in Get.
void Settings::Set(std::string_view key, std::string value) { Values()[std::string(key)] = std::move(value); }
void Settings::Clear() { Values().clear(); }

}  // namespace engine
