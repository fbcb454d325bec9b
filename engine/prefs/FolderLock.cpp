#include "engine/prefs/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::string& folder, const std::string& fileName) {
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    // An existing lock file is opened as it is: a run that finds the folder in use writes nothing.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK) {
            state_ = State::InUse;
            why_ = "another run holds " + path;
        } else {
            why_ = "the lock file " + path + " cannot be locked: " + std::strerror(err);
        }
        return;
    }
    state_ = State::Held;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
