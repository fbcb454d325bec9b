#pragma once
// Plain file operations over the persistent folder. Every operation is total: it reports failure
// through its result (and the log where the caller cannot tell), never throws.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Reads larger than this are refused unless the caller asks for another cap.
    static constexpr size_t kDefaultMaxBytes = 64u << 20;

    static bool Exists(const std::string& path);          // a regular file
    static bool DirectoryExists(const std::string& path);

    // The whole file into `out`; false (and `out` empty) when it is missing, unreadable or larger
    // than maxBytes. Reads to the end, so files whose size the OS reports as 0 (/proc) work.
    static bool ReadAllBytes(const std::string& path, std::string& out, size_t maxBytes = kDefaultMaxBytes);

    // Creates or replaces the file. With sync, the data is flushed to the device before returning.
    static bool WriteAllBytes(const std::string& path, std::string_view data, bool sync = false);
    // Writes a temporary file beside `path`, flushes it, then renames it over `path`: a reader sees
    // either the old or the new contents, never a part.
    static bool WriteAllBytesAtomic(const std::string& path, std::string_view data);
    // The same, but the current `path` (if any) is renamed to `backup` just before the new contents
    // take its place; an empty `backup` keeps no copy. A crash in between leaves `backup` and the
    // flushed temporary file. On failure `why` (when given) gives the system's reason and the step
    // ("No space left on device (ENOSPC) while writing <path>.tmp").
    static bool WriteAllBytesAtomic(const std::string& path, std::string_view data, const std::string& backup,
                                    std::string* why = nullptr);

    // Moves a file this program could not read out of the way, to "<path>.unreadable-1"; earlier
    // ones become -2, -3 and so on, and only the newest `keep` are kept. The new path, or "" when the
    // file could not be moved (it is then left as it was).
    static std::string SetAside(const std::string& path, int keep = 3);

    // Renames a file. Without overwrite it fails when `to` exists; with it, `to` is replaced atomically.
    static bool Move(const std::string& from, const std::string& to, bool overwrite = false);
    // Deletes a file (or a symbolic link, never its target). True when it is gone afterwards.
    static bool Delete(const std::string& path);

    static bool CreateDirectories(const std::string& path);
    // Full paths of the regular files / directories directly in `dir`, sorted; symbolic links are not listed.
    static std::vector<std::string> ListFiles(const std::string& dir);
    static std::vector<std::string> ListDirectories(const std::string& dir);

    // Deletes `dir` and everything below it. Refused (false) unless `dir` lies strictly inside `root`;
    // symbolic links are removed as links and never followed.
    static bool DeleteDirectoryRecursive(const std::string& root, const std::string& dir);

    // Flushes a directory entry (after a rename) so the new name survives a power loss.
    static bool SyncDirectory(const std::string& dir);
};

}  // namespace engine
