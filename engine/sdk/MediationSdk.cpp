/*
 * Simulates advert loads and shows by scheduling their outcomes and raising per-format events when
 * they fall due. A load goes from StartLoad to Deliver, which updates the unit before it notifies
 * handlers; a show goes from ShowAd to one scheduled RunStep per script step. Units are keyed by
 * id alone, while events are kept per format. Outcomes come from the unit's script queues or, in
 * automatic mode, from fixed successes. Both the requests and most outcomes land in one call log
 * that tests can read.
 */
#include "engine/sdk/MediationSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkScheduler.h"

#include <deque>
#include <map>

namespace engine::sdk {
namespace {

// The number of MediationAdFormat values, which are used directly as indexes into State::events. A
// new format needs this raised, or Events would map it to slot 0.
constexpr int kFormats = 4;

struct Unit {
    std::deque<MediationLoadScript> loads;
    std::deque<MediationShowScript> shows;
    // When set, it replaces the loaded flag in both IsAdReady and ShowAd; when unset, the flag
    // decides.
    std::optional<bool> readyOverride;
    bool loaded = false;
    bool loading = false;
    bool bannerShowing = false;
    uint64_t generation = 0;  // bumps on every load, so a stale answer is dropped
};

struct State {
    std::vector<SdkCall> calls;
    std::map<std::string, Unit, std::less<>> units;
    MediationAdEvents events[kFormats];
    Event<> initialized;
    bool isInitialized = false;
    bool initializing = false;
    int initializeFrames = 1;
    bool muted = false;
    std::string userId;
    std::string sdkKeySet;  // only whether one was given is recorded
};

// Held outside State because the reset listener clears only State.
struct Automatic {
    bool on = false;
    float loadSeconds = 1.f;
};

State& S() {
    static State s;
    return s;
}

Automatic& A() {
    static Automatic a;
    return a;
}

void Record(std::string name, std::string detail) {
    S().calls.push_back({std::move(name), std::move(detail), Time::frameCount()});
}

const char* FormatName(MediationAdFormat f) {
    switch (f) {
        case MediationAdFormat::Banner: return "Banner";
        case MediationAdFormat::Interstitial: return "Interstitial";
        case MediationAdFormat::Rewarded: return "Rewarded";
        case MediationAdFormat::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

// Creates the unit on first use. Adding other units to the map does not invalidate the reference,
// but a reset does.
Unit& U(const std::string& unit) { return S().units[unit]; }

// The script in force: the front one, kept when it is the last.
template <typename T>
T Take(std::deque<T>& q, T fallback) {
    if (q.empty()) return fallback;
    T s = q.front();
    // The last script is not popped, so it repeats: with Loads then Fails queued, the first load
    // succeeds and each later one fails.
    if (q.size() > 1) q.pop_front();
    return s;
}

MediationAdInfo Info(const std::string& unit, double revenue = 0.0) {
    return {unit, "SimulatedNetwork", revenue};
}

void Deliver(MediationAdFormat format, const std::string& unit, bool ok, const MediationErrorInfo& err,
             uint64_t generation) {
    Unit& u = U(unit);
    // An answer counts only if no newer load of the unit has started since it was scheduled.
    if (u.generation != generation) return;
    // The flags are set before the handlers run, so a handler sees the right readiness and may
    // start a new load without having its state overwritten afterwards.
    u.loading = false;
    u.loaded = ok;
    Record(std::string("Load:") + (ok ? "loaded" : "failed"), unit);
    MediationAdEvents& ev = MediationSdk::Events(format);
    if (ok) ev.OnLoaded.Invoke(unit, Info(unit));
    else ev.OnLoadFailed.Invoke(unit, err);
}

// Starts a load and makes any pending one obsolete. If load 1 is due at frame 15 and load 2,
// started at frame 12, is due at frame 13, only load 2 is delivered. An advert that was already
// loaded stops being ready until the new answer arrives.
void StartLoad(MediationAdFormat format, const std::string& unit) {
    Unit& u = U(unit);
    u.loading = true;
    u.loaded = false;
    const uint64_t gen = ++u.generation;
    if (A().on) {
        // Unscaled time keeps the wait in real seconds, so slowing or pausing the game clock does
        // not stretch it.
        const double at = Time::unscaledTimeAsDouble() + A().loadSeconds;
        SdkScheduler::When([at] { return Time::unscaledTimeAsDouble() >= at; },
                           [format, unit, gen] { Deliver(format, unit, true, {}, gen); });
        return;
    }
    const MediationLoadScript script = Take(u.loads, MediationLoadScript::Fails(1));
    // The unit stays in the loading state until another load. The generation has already moved on,
    // so an older pending answer is dropped as well.
    if (script.outcome == MediationLoadScript::Outcome::Never) return;
    const bool ok = script.outcome == MediationLoadScript::Outcome::Loaded;
    const MediationErrorInfo err{script.code, script.message};
    SdkScheduler::After(script.frames, [format, unit, ok, err, gen] { Deliver(format, unit, ok, err, gen); });
}

// Performs one step of a show by logging it and raising the matching event of the format. It does
// not touch the unit's loaded flag, which ShowAd has already cleared.
void RunStep(MediationAdFormat format, const std::string& unit, const MediationShowScript& script,
             MediationShowStep::Kind kind) {
    MediationAdEvents& ev = MediationSdk::Events(format);
    using K = MediationShowStep::Kind;
    switch (kind) {
        case K::Displayed:
            Record("Show:displayed", unit);
            ev.OnDisplayed.Invoke(unit, Info(unit));
            break;
        case K::DisplayFailed:
            Record("Show:failed", unit);
            ev.OnDisplayFailed.Invoke(unit, MediationErrorInfo{script.failCode, script.failMessage}, Info(unit));
            break;
        case K::Reward:
            // Completes() includes a reward step for all formats; skipping it here lets
            // interstitial and app-open shows use the same script.
            if (format != MediationAdFormat::Rewarded) break;
            Record("Show:reward", unit);
            ev.OnReceivedReward.Invoke(unit, Info(unit));
            break;
        case K::Hidden:
            Record("Show:hidden", unit);
            ev.OnHidden.Invoke(unit, Info(unit));
            break;
        case K::Clicked:
            Record("Show:clicked", unit);
            ev.OnClicked.Invoke(unit, Info(unit));
            break;
        case K::Revenue:
            // Revenue raises its event without a log entry, so tests have to observe it through a
            // handler.
            ev.OnRevenuePaid.Invoke(unit, Info(unit, script.revenue));
            break;
    }
}

}  // namespace

const char* MediationErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::Unspecified: return "Unspecified";
        case MediationErrorCode::NoFill: return "NoFill";
        case MediationErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MediationErrorCode::NetworkError: return "NetworkError";
        case MediationErrorCode::NetworkTimeout: return "NetworkTimeout";
        case MediationErrorCode::NoNetwork: return "NoNetwork";
        case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

void MediationSdk::Install() {
    // Registers the listener once, however many methods call Install. The listener clears State
    // field by field, so a field added to State has to be reset here too.
    static const bool installed = [] {
        Engine::AddResetListener([] {
            State& s = S();
            s.calls.clear();
            s.units.clear();
            // Assigning fresh events drops the subscribed handlers, so code that outlives a reset
            // must subscribe again.
            for (auto& ev : s.events) ev = MediationAdEvents{};
            s.initialized.Clear();
            s.isInitialized = false;
            s.initializing = false;
            s.initializeFrames = 1;
            s.muted = false;
            s.userId.clear();
            s.sdkKeySet.clear();
        });
        return true;
    }();
    (void)installed;
}

void MediationSdk::SetSdkKey(const std::string& key) {
    Install();
    // The key itself is never recorded.
    S().sdkKeySet = key.empty() ? "" : "set";
    Record("SetSdkKey", key.empty() ? "empty" : "set");
}

void MediationSdk::InitializeSdk() {
    Install();
    State& s = S();
    Record("InitializeSdk", "");
    // A repeated call is logged but schedules nothing, so the initialised event is raised once per
    // reset.
    if (s.isInitialized || s.initializing) return;
    const int frames = A().on ? 1 : s.initializeFrames;
    // Returns before marking initialisation as running, so a later call can still succeed after
    // ScriptInitialize sets a positive count.
    if (frames <= 0) return;
    s.initializing = true;
    SdkScheduler::After(frames, [] {
        State& st = S();
        // Both flags change before the event is raised, so handlers already see IsInitialized as
        // true.
        st.initializing = false;
        st.isInitialized = true;
        Record("InitializeSdk:done", "");
        st.initialized.Invoke();
    });
}

bool MediationSdk::IsInitialized() { return S().isInitialized; }
Event<>& MediationSdk::OnSdkInitialized() {
    Install();
    return S().initialized;
}

void MediationSdk::SetMuted(bool muted) {
    Install();
    S().muted = muted;
    Record("SetMuted", muted ? "true" : "false");
}
bool MediationSdk::IsMuted() { return S().muted; }

void MediationSdk::SetUserId(const std::string& id) {
    Install();
    S().userId = id;
    Record("SetUserId", id);
}
const std::string& MediationSdk::UserId() { return S().userId; }

// A width of 727 gives 50 and a width of 728 gives 90.
float MediationSdk::GetAdaptiveBannerHeight(float width) { return width < 728.f ? 50.f : 90.f; }

void MediationSdk::CreateBanner(const std::string& unit, MediationBannerPosition position) {
    Install();
    // The position goes into the log as its enum number, so BottomCenter reads as 6; it is not
    // stored anywhere else.
    Record("CreateBanner", unit + " " + std::to_string(static_cast<int>(position)));
    StartLoad(MediationAdFormat::Banner, unit);
}

void MediationSdk::SetBannerWidth(const std::string& unit, float width) {
    Install();
    // The cast drops the fraction, so a width of 320.9 is logged as 320.
    Record("SetBannerWidth", unit + " " + std::to_string(static_cast<int>(width)));
}

void MediationSdk::UpdateBannerPosition(const std::string& unit, MediationBannerPosition position) {
    Install();
    Record("UpdateBannerPosition", unit + " " + std::to_string(static_cast<int>(position)));
}

void MediationSdk::UpdateBannerPosition(const std::string& unit, float x, float y) {
    Install();
    // A separate log name lets CountCalls tell this overload from the one taking a named position.
    // Coordinates are cut toward zero.
    Record("UpdateBannerPositionXY",
           unit + " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
}

void MediationSdk::ShowBanner(const std::string& unit) {
    Install();
    // Visibility is independent of loading: the flag is set even if the banner has not loaded, and
    // no advert event is raised.
    U(unit).bannerShowing = true;
    Record("ShowBanner", unit);
}

void MediationSdk::HideBanner(const std::string& unit) {
    Install();
    U(unit).bannerShowing = false;
    Record("HideBanner", unit);
}

bool MediationSdk::IsBannerShowing(const std::string& unit) {
    // Uses find rather than U so that asking about an unknown unit does not create it.
    auto it = S().units.find(unit);
    return it != S().units.end() && it->second.bannerShowing;
}

void MediationSdk::LoadAd(MediationAdFormat format, const std::string& unit) {
    Install();
    Record(std::string("Load") + FormatName(format), unit);
    StartLoad(format, unit);
}

// The format plays no part, because a unit id has a single loaded flag. An unknown unit is not
// ready, and a scripted override wins over the flag.
bool MediationSdk::IsAdReady(MediationAdFormat format, const std::string& unit) {
    (void)format;
    auto it = S().units.find(unit);
    if (it == S().units.end()) return false;
    if (it->second.readyOverride) return *it->second.readyOverride;
    return it->second.loaded;
}

void MediationSdk::ShowAd(MediationAdFormat format, const std::string& unit) {
    Install();
    Record(std::string("Show") + FormatName(format), unit);
    Unit& u = U(unit);
    // Read before the flag is cleared below, otherwise a loaded advert would count as not ready.
    const bool ready = u.readyOverride.value_or(u.loaded);
    // A shown advert is used up; the next needs a new load.
    u.loaded = false;
    if (!ready) {
        // The failure comes a frame later, like other show results, and leaves the unit's show
        // scripts unconsumed.
        SdkScheduler::After(1, [format, unit] {
            Record("Show:failed", unit);
            Events(format).OnDisplayFailed.Invoke(
                unit, MediationErrorInfo{MediationErrorCode::FullscreenAdNotReady, "Ad not ready"}, Info(unit));
        });
        return;
    }
    const MediationShowScript script =
        A().on ? MediationShowScript::Completes() : Take(u.shows, MediationShowScript::Completes());
    // Step frames count from this call, not from the previous step: the default script displays
    // and pays revenue at frame 1, rewards at 2 and hides at 3. Each callback holds its own copy
    // of the script, since the local one is gone by then.
    for (const MediationShowStep& step : script.steps)
        SdkScheduler::After(step.frame, [format, unit, script, kind = step.kind] { RunStep(format, unit, script, kind); });
}

MediationAdEvents& MediationSdk::Events(MediationAdFormat format) {
    Install();
    const int i = static_cast<int>(format);
    // A value outside the enum falls back to the Banner slot instead of reading past the array.
    return S().events[i >= 0 && i < kFormats ? i : 0];
}

const std::vector<SdkCall>& MediationSdk::Calls() { return S().calls; }

int MediationSdk::CountCalls(const std::string& name) {
    int n = 0;
    for (const auto& c : S().calls)
        if (c.name == name) ++n;
    return n;
}

void MediationSdk::ScriptLoad(const std::string& unit, MediationLoadScript script) {
    Install();
    U(unit).loads.push_back(std::move(script));
}

void MediationSdk::ScriptShow(const std::string& unit, MediationShowScript script) {
    Install();
    U(unit).shows.push_back(std::move(script));
}

void MediationSdk::ScriptReady(const std::string& unit, std::optional<bool> ready) {
    Install();
    // Creates the unit if needed, so readiness can be forced before any load.
    U(unit).readyOverride = ready;
}

void MediationSdk::ScriptInitialize(int frames) {
    Install();
    S().initializeFrames = frames;
}

void MediationSdk::EnableAutomaticMode(float loadSeconds) {
    A().on = true;
    // Zero or a negative delay becomes 0, which makes the load due at once but still delivered
    // through the scheduler. Loads already under way keep the delay they started with.
    A().loadSeconds = loadSeconds > 0.f ? loadSeconds : 0.f;
}
void MediationSdk::DisableAutomaticMode() { A().on = false; }
bool MediationSdk::IsAutomaticMode() { return A().on; }

}  // namespace engine::sdk
