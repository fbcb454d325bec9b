#pragma once
// A one-shot gate between a test and a loopback server thread: the server holds a reply until the
// test opens the gate, so the test can move the engine's virtual clock while the reply is held.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine::testing {

class Gate {
public:
    static std::shared_ptr<Gate> Make() { return std::make_shared<Gate>(); }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    bool IsOpen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return open_;
    }
    // True once open; false after `timeout` (the server looks at its stop flag between waits).
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, timeout, [this] { return open_; });
    }
    // How many server threads have reached the gate (tests wait for the request to be held).
    void Arrive() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++arrived_;
    }
    int Arrived() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrived_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
    int arrived_ = 0;
};

}  // namespace engine::testing
