#pragma once
// The key-value preference store: int, float and text values under string keys, kept in one JSON
// file in the persistent folder. The file is read on first use and written atomically by Save and
// at the end of any frame in which a value changed; each write keeps the previous file as the
// backup (kFileName + kBackupSuffix). A file that cannot be read (or is missing while its backup
// is there) is replaced by the backup, and such a file is moved aside before the first write
// (Files::SetAside), never overwritten; a malformed entry takes the backup's value for its key. Engine::Reset forgets the values in memory
// (without writing them), so the next use reads the persistent folder again. The values may be read
// and written from any thread; the first use must be on the main thread (it joins the frame loop).
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.json";
    static constexpr const char* kBackupSuffix = ".bak";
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
    // Why the last write failed ("" once a write succeeds).
    static std::string LastWriteFailure();

    // Where the values live: the persistent folder followed by kFileName.
    static std::string FilePath();
    static std::string BackupPath();

    // Takes the key's value from the backup file, for a value its reader found damaged (of another
    // kind, or empty); true when the backup held another value for it.
    static bool RestoreFromBackup(std::string_view key);
};

}  // namespace engine
