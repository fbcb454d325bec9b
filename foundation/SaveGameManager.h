#pragma once
// The registry of saved records and the scrambled save file.
//
// Each group of records (mandatory, optional) is one file in the save folder: the compact JSON
// {"_keys":[names...],"_values":[record texts as strings...]} in registry order, UTF-8 without a
// byte-order mark, every byte i combined by XOR with byte (i mod n) of the device id's UTF-8 bytes.
// "_" + the file name holds the previous contents. There is no header, length or checksum.
//
// Safety beyond the plain format:
// - A main file that cannot be read, unscrambled or parsed falls back to its backup; with no main
//   file the backup is kept as it is. Both cases are logged as errors.
// - A file this run could not read (main, or a backup it had to try) is never overwritten or
//   rotated: before the group's first write it is moved aside (Files::SetAside, the last three
//   kept), so a changed device id or a damaged file loses nothing.
// - Files are written to a temporary file, flushed, then renamed into place.
// - DataChanged flags are cleared only after the group's file is written, so a failed write is
//   retried by the next Save. An unwritable folder is logged once and the game goes on.
// - A record whose SetData throws is logged and gets the backup's text for it when that parses,
//   else ""; the other records and OnAllDataLoaded still run.
// - Records that are engine objects are held weakly: once destroyed, their last text is kept in the
//   file until something registers under the name again.
// Main thread only; no background I/O.
#include "engine/core/Object.h"
#include "foundation/ISaveData.h"
#include "foundation/Singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KivFramework {

// Registry of one group: record name -> record, in the order names were first added.
class SaveGameDictionary {
public:
    // Registering a name again replaces the record and keeps the name's place.
    void Set(const std::string& name, ISaveData* data);
    // nullptr when the name is unknown or its record object was destroyed.
    ISaveData* Get(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    friend class SaveGameManager;
    struct Entry {
        std::string name;
        ISaveData* data = nullptr;
        engine::Ref<engine::Object> object;  // set when the record is an engine object
        bool isObject = false;
        std::string lastText;  // the text last written or loaded, for a record that has died
        ISaveData* Live() const { return (isObject && !object) ? nullptr : data; }
    };
    Entry* Find(std::string_view name);
    std::vector<Entry> entries_;
};

// Record name -> record JSON text, as stored in a file.
using LoadGameDictionary = std::map<std::string, std::string, std::less<>>;

// Where the last Load of a group found its records.
enum class SaveLoadSource { None = 0, Main = 1, Backup = 2 };

// How a file stood when this run first looked at it.
enum class SaveFileState { Unknown, Missing, Readable, Unreadable };

// What the last Load of a group found.
struct SaveLoadInfo {
    SaveLoadSource source = SaveLoadSource::None;
    SaveFileState main = SaveFileState::Unknown;
    SaveFileState backup = SaveFileState::Unknown;  // Unknown when the main file was read
};

// The outcome of a save: nothing to write, every changed group written, or some write failed.
enum class SaveResult { Unchanged, Written, Failed };

class SaveGameManager : public Singleton<SaveGameManager> {
public:
    static constexpr const char* MANDATORY_SAVE_NAME = "tzkqerhmbdsfoxuvcilwyjnpage";
    static constexpr const char* OPTIONAL_SAVE_NAME = "qerbyxmkdhzstlcfjuwpvniog";
    static constexpr size_t kMaxSaveFileBytes = 16u << 20;

    using ObjectDataCallback = std::function<void(const engine::Json&)>;
    using StringDataCallback = std::function<void(const std::string&)>;

    SaveGameDictionary mMandatory;
    SaveGameDictionary mOptional;

    void RegisterMandatoryData(const std::string& name, ISaveData* data);
    void RegisterOptionalData(const std::string& name, ISaveData* data);

    // Writes each requested group that has a changed record (every record of it); true when at
    // least one file was written.
    bool Save(bool mandatory, bool optional, bool hasBackup);
    // The same save, telling a failed write (of any requested group) from nothing to write.
    SaveResult SaveGroups(bool mandatory, bool optional, bool hasBackup);
    // Why the latest failed save failed.
    const std::string& LastSaveFailure() const { return mLastFailure; }
    // Hands every registered record of the requested groups its text; then, with notification,
    // calls OnAllDataLoaded on each (mandatory first).
    void Load(bool mandatory, bool optional, bool notification);

    // Backup rotation, scramble, atomic write. False when the file could not be written.
    bool SaveToFile(const std::string& fileName, std::string data, bool hasBackup);
    // The unscrambled bytes of the file, or of its backup when the file is missing or unreadable;
    // false when neither can be read. `hasBackup` has no effect.
    bool LoadFromFile(const std::string& fileName, std::string& data, bool hasBackup);
    // The scramble with the device id; false (data untouched) when there is no id.
    bool SimpleEncrypt(std::string& data);
    // The scramble itself; false for an empty key, which cannot be cycled.
    static bool Scramble(std::string& data, std::string_view key);

    // Deletes the file and its backup.
    bool DeleteSave(const std::string& fileName);
    // With other_data, every file and folder in the save folder (the preference file excepted);
    // otherwise both groups' files and backups. Then empties both registries.
    void DeleteAll(bool other_data);

    // Scrambled Base64 text in the preference store under `fileName` (no backup).
    bool SaveToPreferences(const std::string& fileName, std::string data, bool hasBackup);
    bool LoadFromPreferences(const std::string& fileName, std::string& data, bool hasBackup);
    std::string StringToEncryptBase64(const std::string& text);
    // "" (and an error in the log) when the text is not Base64 or there is no device id.
    std::string EncryptBase64ToString(const std::string& base64);

    // The plain text of a file: compact JSON of the two arrays.
    static std::string BuildFileText(const std::vector<std::string>& keys, const std::vector<std::string>& values);
    // Reads plain file text into a dictionary; nullopt unless it is an object with the two arrays,
    // and also when it names records but pairs none of them with a text. Pairs by index: a name
    // without a string value reads as no value, values past the last name are ignored, a name that
    // occurs again wins with its later pair.
    static std::optional<LoadGameDictionary> ParseFileText(std::string_view text);

    static std::string ToBase64(std::string_view bytes);
    static bool FromBase64(std::string_view text, std::string& out);

    std::string FilePath(const std::string& fileName) const;
    std::string BackupPath(const std::string& fileName) const;
    SaveLoadSource LastLoadSource(bool mandatory) const { return LastLoadInfo(mandatory).source; }
    const SaveLoadInfo& LastLoadInfo(bool mandatory) const { return mandatory ? mLoadInfo[0] : mLoadInfo[1]; }
    // Where this run moved the files it could not read, in the order it moved them.
    const std::vector<std::string>& SetAsideFiles() const { return mSetAside; }

private:
    // What this run knows of a file name's main file and backup.
    struct FileStates {
        SaveFileState main = SaveFileState::Unknown;
        SaveFileState backup = SaveFileState::Unknown;
    };

    // Saves the requested groups: whether any was written, whether any failed.
    std::pair<bool, bool> SaveEach(bool mandatory, bool optional, bool hasBackup);
    SaveResult SaveGroup(SaveGameDictionary& group, const char* fileName, bool hasBackup);
    void LoadGroup(SaveGameDictionary& group, const char* fileName, int slot);
    // Reads, unscrambles and parses one file; nullopt when missing or unusable.
    std::optional<LoadGameDictionary> ReadDictionary(const std::string& path);
    SaveFileState Examine(const std::string& path);
    // Moves aside what this run could not read of `fileName`; false when that failed.
    bool SetAsideUnreadable(const std::string& fileName);
    void GiveText(SaveGameDictionary::Entry& entry, const std::string& text, const std::string& fileName,
                  bool fromBackup);

    std::map<std::string, FileStates, std::less<>> mFiles;
    std::map<std::string, bool, std::less<>> mWriteFailing;
    SaveLoadInfo mLoadInfo[2];
    std::vector<std::string> mSetAside;
    std::string mLastFailure;
};

}  // namespace KivFramework
