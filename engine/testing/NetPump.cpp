/*
 * Drives engine frames from a test while the network works in wall time. Until and UntilQuiet test
 * the condition before the deadline, so a result from the last tick still counts. Seconds has no
 * wall limit and ends only as unscaled time advances.
 */
#include "engine/testing/NetPump.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/TcpClient.h"

#include <chrono>

namespace engine::testing {

bool NetPump::Until(const std::function<bool()>& pred, double wallSeconds, float dt) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(static_cast<long long>(wallSeconds * 1e6));
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        Http::WaitForActivity(1);
        Engine::Tick(dt);
    }
    return true;
}

bool NetPump::UntilQuiet(const std::function<bool()>& pred, double wallSeconds, float dt) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(static_cast<long long>(wallSeconds * 1e6));
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        // Read once per frame, so the wait and the clock step agree even if an exchange ends in
        // between.
        const bool busy = Http::ActiveCount() > 0 || TcpClient::ActiveCount() > 0;
        if (busy) Http::WaitForActivity(1);
        Engine::Tick(busy ? 0.f : dt);
    }
    return true;
}

void NetPump::Seconds(double seconds, float dt) {
    // The microsecond of slack keeps frame times that add up to just under the target from costing
    // one more frame.
    const double end = Time::unscaledTimeAsDouble() + seconds - 1e-6;
    while (Time::unscaledTimeAsDouble() < end) {
        Http::WaitForActivity(0);
        Engine::Tick(dt);
    }
}

}  // namespace engine::testing
