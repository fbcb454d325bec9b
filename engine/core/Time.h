#pragma once
// Frame time as the engine reports it. The clock is virtual: Engine::Tick advances it by exactly the
// frame's duration, so tests and the fast host are deterministic.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return inFixed_ ? fixedTime_ : time_; }
    static float unscaledTime() { return unscaledTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return fixedTime_; }
    static double timeAsDouble() { return timeD_; }
    static double unscaledTimeAsDouble() { return unscaledTimeD_; }
    // The virtual clock: unscaled time since the engine started (tests advance it exactly).
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTimeD_); }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // Clamped to [0, 100]; NaN counts as 0. 0 freezes scaled time, scaled waits and fixed steps.
    static void SetTimeScale(float s) { timeScale_ = s > 0.f ? (s < 100.f ? s : 100.f) : 0.f; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static bool inFixedTimeStep() { return inFixed_; }
    // At least 0.0001 s; anything not positive restores the default 0.02 s.
    static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.f ? (s > 1e-4f ? s : 1e-4f) : 0.02f; }

    static void Reset();

private:
    friend class Engine;
    static inline float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f;
    static inline float time_ = 0.f, unscaledTime_ = 0.f, fixedTime_ = 0.f;
    static inline double timeD_ = 0.0, unscaledTimeD_ = 0.0, fixedTimeD_ = 0.0;
    static inline float fixedDeltaTime_ = 0.02f, timeScale_ = 1.f, maximumDeltaTime_ = 1.f / 3.f;
    static inline int frameCount_ = 0;
    static inline bool inFixed_ = false;
};

// The device's UTC wall clock; tests and the host set it. Unset, it is the system clock.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    // A fixed clock that only moves when set or advanced (and with game frames if followFrames).
    static void SetUtcNow(TimePoint t, bool followFrames = true);
    static void Advance(std::chrono::duration<double> d);
    static void UseSystemClock();
    static bool IsOverridden();

private:
    friend class Engine;
    static void OnFrame(double unscaledSeconds);
};

}  // namespace engine
