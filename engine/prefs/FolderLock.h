#pragma once
// An exclusive lock on a folder for as long as this object lives: a lock file in the folder is
// held with flock(2), so two programs (or two runs in one process) never both own the folder.
// The lock file is left in place; removing it while others may be opening it would let two
// holders lock two different files.
#include <string>

namespace engine {

class FolderLock {
public:
    enum class State { Held, InUse, Failed };

    // Tries once, never waits. `why` says what went wrong when the lock is not held.
    FolderLock(const std::string& folder, const std::string& fileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::string why_;
};

}  // namespace engine
