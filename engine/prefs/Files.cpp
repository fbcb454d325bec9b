/*
 * Wraps POSIX calls and std::filesystem so that failures come back as results; the filesystem
 * calls use the error_code overloads rather than the throwing ones. The atomic write chains the
 * smaller pieces: a flushed temporary file, an optional rename of the current file to the backup,
 * a rename into place and a flush of the directory. Move leaves its reason in errno, which a
 * caller must read before another system call changes it.
 */
#include "engine/prefs/Files.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

bool WriteFd(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    // write may accept only part of the data, so the loop goes on from where it stopped: 100 bytes
    // with 60 taken leave 40 for the next call.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Creates or replaces the file; 0, or the errno of the step that failed.
int WriteFile(const std::string& path, std::string_view data, bool sync) {
    if (path.empty()) return ENOENT;
    // O_TRUNC empties an existing file at once, so a later failure leaves it short; the atomic
    // write therefore points this at a temporary file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = 0;
    if (!WriteFd(fd, data) || (sync && ::fsync(fd) != 0)) err = errno;
    // close can report a delayed write error. The first error is kept, since it belongs to the
    // step that failed.
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// "No space left on device (ENOSPC)": the system's text and the code a person can look up.
std::string ErrorText(int err) {
    // Null for a number without a known name; the text then stands alone.
    const char* name = ::strerrorname_np(err);
    return std::string(::strerror(err)) + (name ? std::string(" (") + name + ")" : std::string());
}

// `inner` lies strictly below `outer` (both already canonical).
bool IsStrictlyInside(const fs::path& outer, const fs::path& inner) {
    // Compared part by part rather than as text, so /data/save does not contain /data/saves. Equal
    // paths run out together and give false.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    for (; i != inner.end(); ++i)
        if (!i->empty()) return true;
    return false;
}

// Removes the contents of `dir`, then `dir`; never follows a symbolic link.
bool RemoveTree(const fs::path& dir) {
    std::error_code ec;
    bool ok = true;
    // The paths are gathered before anything is removed, because deleting entries during iteration
    // leaves it unspecified what the iterator still returns.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return false;
    for (const auto& p : entries) {
        auto st = fs::symlink_status(p, ec);
        if (ec) {
            ok = false;
            continue;
        }
        // The recursive call stands before ok so that it still runs after an earlier failure: as
        // much as possible is removed, and the result stays false.
        if (st.type() == fs::file_type::directory) ok = RemoveTree(p) && ok;
        else if (!fs::remove(p, ec) || ec) ok = false;
    }
    if (!fs::remove(dir, ec) || ec) ok = false;
    return ok;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Files::ReadAllBytes(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The reported size is only a hint: it refuses a large file early and sizes the buffer.
    if (st.st_size > 0) {
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
            ::close(fd);
            return false;
        }
        out.reserve(static_cast<size_t>(st.st_size));
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        // Repeats the cap on what was really read, for files that grow meanwhile or report 0. A
        // file of exactly maxBytes passes.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool Files::WriteAllBytes(const std::string& path, std::string_view data, bool sync) {
    return WriteFile(path, data, sync) == 0;
}

bool Files::WriteAllBytesAtomic(const std::string& path, std::string_view data) {
    return WriteAllBytesAtomic(path, data, std::string());
}

bool Files::WriteAllBytesAtomic(const std::string& path, std::string_view data, const std::string& backup,
                                std::string* why) {
    // The system's reason and the step, read before the clean-up can change errno.
    auto fail = [&](int err, const std::string& step, const std::string& tmp) {
        if (why) *why = (err ? ErrorText(err) + " " : std::string()) + step;
        if (!tmp.empty()) Delete(tmp);
        return false;
    };
    if (path.empty()) return fail(0, "there is no path", "");
    const std::string tmp = path + ".tmp";
    if (const int err = WriteFile(tmp, data, true)) return fail(err, "while writing " + tmp, tmp);
    if (!backup.empty() && Exists(path) && !Move(path, backup, true))
        return fail(errno, "while keeping the previous file as " + backup, tmp);
    if (!Move(tmp, path, true)) return fail(errno, "while renaming " + tmp + " over " + path, tmp);
    // The rename has already succeeded, so a failed directory flush does not turn the result into
    // a failure.
    SyncDirectory(fs::path(path).parent_path().string());
    return true;
}

std::string Files::SetAside(const std::string& path, int keep) {
    if (path.empty() || keep < 1 || !Exists(path)) return "";
    auto name = [&](int n) { return path + ".unreadable-" + std::to_string(n); };
    // With keep 3, -3 is deleted, -2 becomes -3, -1 becomes -2 and the file becomes -1. Counting
    // down matters: going up would overwrite each copy before it had moved.
    Delete(name(keep));
    for (int n = keep - 1; n >= 1; --n)
        if (Exists(name(n))) Move(name(n), name(n + 1), true);
    // Never over an older copy that could not be shifted.
    if (!Move(path, name(1), false)) return "";
    SyncDirectory(fs::path(path).parent_path().string());
    return name(1);
}

bool Files::Move(const std::string& from, const std::string& to, bool overwrite) {
    if (from.empty() || to.empty()) return false;
    std::error_code ec;
    // A refusal sets errno as rename(2) would, so a caller can say why.
    if (!overwrite && fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    // rename(2) replaces `to` atomically; refuse to put a file over a directory.
    if (fs::is_directory(fs::symlink_status(to, ec))) {
        errno = EISDIR;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Files::Delete(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::directory) return false;
    fs::remove(path, ec);
    return !ec;
}

bool Files::CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the result comes from
    // looking at the path.
    return fs::is_directory(path, ec);
}

namespace {
std::vector<std::string> List(const std::string& dir, fs::file_type want) {
    std::vector<std::string> out;
    if (dir.empty()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (fs::symlink_status(it->path(), ec2).type() == want) out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> Files::ListFiles(const std::string& dir) { return List(dir, fs::file_type::regular); }

std::vector<std::string> Files::ListDirectories(const std::string& dir) {
    return List(dir, fs::file_type::directory);
}

bool Files::DeleteDirectoryRecursive(const std::string& root, const std::string& dir) {
    if (root.empty() || dir.empty()) return false;
    std::error_code ec;
    const fs::path canonRoot = fs::canonical(root, ec);
    if (ec) return false;
    // Resolve the parent chain (a link there could lead out of root), but not the last name:
    // a link named `dir` is removed as a link.
    fs::path target = fs::absolute(fs::path(dir), ec).lexically_normal();
    if (ec) return false;
    // A trailing slash leaves an empty last name: /a/b/ becomes /a/b.
    if (!target.has_filename()) target = target.parent_path();
    // weakly_canonical accepts a parent that does not exist, so a request for something already
    // gone still gets as far as the check.
    const fs::path parent = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) return false;
    const fs::path resolved = parent / target.filename();
    // The last name is not resolved, so . and .. must be refused by hand; the root itself fails
    // too, not being strictly inside.
    if (target.filename() == "." || target.filename() == ".." || !IsStrictlyInside(canonRoot, resolved)) {
        Debug::LogError("DeleteDirectoryRecursive refused a folder outside its root");
        return false;
    }
    auto st = fs::symlink_status(resolved, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    // A link or plain file is removed by itself: listing a link to a folder would show the
    // target's contents.
    if (st.type() != fs::file_type::directory) return fs::remove(resolved, ec) && !ec;
    return RemoveTree(resolved);
}

bool Files::SyncDirectory(const std::string& dir) {
    // A bare file name such as save.dat has an empty parent path, which here means the current
    // directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace engine
