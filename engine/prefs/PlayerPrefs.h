#pragma once
// The key-value preference store: int, float and text values under string keys, kept in one JSON
// file in the persistent folder. The file is read on first use and written atomically by Save and
// at the end of any frame in which a value changed. Engine::Reset forgets the values in memory
// (without writing them), so the next use reads the persistent folder again. The values may be read
// and written from any thread; the first use must be on the main thread (it joins the frame loop).
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.json";
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // A key holds one kind of value; asking for another kind gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since the last write; false when that write failed
    // (the values stay in memory and the next Save tries again).
    static bool Save();

    // Where the values live: the persistent folder followed by kFileName.
    static std::string FilePath();
};

}  // namespace engine
