#pragma once
// Settings from config/settings.json: every endpoint and key the game treats as a setting.
// An environment variable FUSECLASH_<KEY IN UPPER CASE> overrides the file; an empty value means
// "not configured". Values are never logged (some are keys).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Reads a JSON object of text, number and boolean members; false (and defaults kept) when the
    // file is missing or malformed.
    static bool Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    static std::string Get(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback);
    static double GetDouble(std::string_view key, double fallback);
    // A whole number from lo to hi: `fallback` when the setting is unset or empty, std::nullopt
    // when it holds anything else (text, a fraction, a number out of range).
    static std::optional<long long> GetIntInRange(std::string_view key, long long fallback, long long lo,
                                                  long long hi);
    // A number above 0 and at most 1e9: `fallback` when unset or empty, std::nullopt otherwise.
    static std::optional<double> GetPositive(std::string_view key, double fallback);
    static bool GetBool(std::string_view key, bool fallback);
    static bool IsConfigured(std::string_view key) { return !Get(key).empty(); }
    // For tests and the host: set a value in memory (wins over the file, loses to the environment).
    static void Set(std::string_view key, std::string value);
    static void Clear();
};

}  // namespace engine
