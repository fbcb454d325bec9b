#pragma once
// Frame-pacing wishes of the app: the target frame rate and the vertical sync count. Headless there
// is no display to sync with; the values are kept for whoever paces frames (the host's --realtime).
namespace engine {

class Application {
public:
    // -1: the platform's default.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

private:
    static inline int targetFrameRate_ = -1;
};

class QualitySettings {
public:
    // 0: no sync; n: one frame every n display refreshes (at most 4).
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : (n > 4 ? 4 : n); }

private:
    static inline int vSyncCount_ = 0;
};

}  // namespace engine
