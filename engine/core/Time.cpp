/*
 * Resets the frame-time counters and supplies the UTC wall clock, read from the system or from one
 * overridden time point. Setting or advancing the clock turns the override on, and OnFrame then
 * moves it only while frames are followed.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
bool gOverride = false;
bool gFollow = true;
Clock::TimePoint gNow{};
}  // namespace

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.f;
    time_ = unscaledTime_ = fixedTime_ = 0.f;
    timeD_ = unscaledTimeD_ = fixedTimeD_ = 0.0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.f;
    frameCount_ = 0;
    inFixed_ = false;
}

Clock::TimePoint Clock::UtcNow() { return gOverride ? gNow : std::chrono::system_clock::now(); }

void Clock::SetUtcNow(TimePoint t, bool followFrames) {
    gOverride = true;
    gFollow = followFrames;
    gNow = t;
}

void Clock::Advance(std::chrono::duration<double> d) {
    // Starts from the present system time so the clock does not jump. gFollow keeps its last
    // value, which is true unless SetUtcNow changed it.
    if (!gOverride) {
        gOverride = true;
        gNow = std::chrono::system_clock::now();
    }
    gNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
}

void Clock::UseSystemClock() { gOverride = false; }
bool Clock::IsOverridden() { return gOverride; }

void Clock::OnFrame(double s) {
    if (gOverride && gFollow)
        gNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace engine
