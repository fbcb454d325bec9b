#pragma once
// Lowers the process's file-size limit while it lives, so a write past it fails with EFBIG, as on
// a device with a file-size limit; the signal that would end the process is ignored meanwhile.
#include <csignal>

#include <sys/resource.h>

namespace engine::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        small.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return set_; }

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
    bool set_ = false;
};

}  // namespace engine::testing
