#pragma once
// Frames for tests that wait on loopback servers: the servers answer in wall time while the
// engine's clock is virtual, so these loops tick the engine (by `dt` per frame, 0 = the clock
// stands still) until a condition holds or a wall-clock limit passes.
#include <functional>

namespace engine::testing {

class NetPump {
public:
    // True when pred() held within `wallSeconds`.
    static bool Until(const std::function<bool()>& pred, double wallSeconds = 5.0, float dt = 0.f);
    // Like Until, but the clock moves by `dt` only while no HTTP or TCP exchange is under way: an
    // exchange then takes no game time, so timings of the code under test come out exact.
    static bool UntilQuiet(const std::function<bool()>& pred, double wallSeconds = 10.0,
                           float dt = 1.f / 60.f);
    // Ticks frames of `dt` until `seconds` of unscaled time have passed, giving the network a moment
    // of wall time between frames.
    static void Seconds(double seconds, float dt = 1.f / 60.f);
};

}  // namespace engine::testing
