#pragma once
// The simulated advert mediation SDK: initialisation, muting, the user id, banners by position and
// full-screen adverts (interstitial, rewarded, app-open) loaded and shown by ad-unit id, with the
// SDK's events per advert format.
//
// Tests script each unit: how its loads end (loaded or failed after N frames, or never) and what a
// show does (a list of timed steps: displayed, reward, hidden, display failure, click, revenue; an
// empty list is a show the SDK never answers). Without a script a load fails with NoFill one frame
// later and a show displays, rewards and hides over the next frames. Events are delivered on the
// main thread in the Update phase of a later frame (SdkScheduler), never inside the call.
//
// Automatic mode (`fuseclash play`): every load succeeds after one second of real time and every
// show completes with a reward. Engine::Reset clears the state, scripts and logs; the automatic
// mode is the host's and stays.
#include "engine/core/Event.h"
#include "engine/sdk/SdkCall.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class MediationAdFormat { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

// Error codes, reported by their member names.
enum class MediationErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
const char* MediationErrorCodeName(MediationErrorCode code);

struct MediationErrorInfo {
    MediationErrorCode Code = MediationErrorCode::Unspecified;
    std::string Message;
};

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0.0;
};

enum class MediationBannerPosition { TopCenter, TopLeft, TopRight, Centered, CenterLeft, CenterRight, BottomCenter, BottomLeft, BottomRight };

// The SDK's events of one advert format; every handler gets the ad-unit id first.
struct MediationAdEvents {
    Event<const std::string&, const MediationAdInfo&> OnLoaded;
    Event<const std::string&, const MediationErrorInfo&> OnLoadFailed;
    Event<const std::string&, const MediationAdInfo&> OnDisplayed;
    Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnDisplayFailed;
    Event<const std::string&, const MediationAdInfo&> OnHidden;
    Event<const std::string&, const MediationAdInfo&> OnClicked;
    Event<const std::string&, const MediationAdInfo&> OnRevenuePaid;
    Event<const std::string&, const MediationAdInfo&> OnReceivedReward;  // rewarded only
};

struct MediationLoadScript {
    enum class Outcome { Loaded, Failed, Never };
    Outcome outcome = Outcome::Loaded;
    int frames = 1;
    MediationErrorCode code = MediationErrorCode::NoFill;
    std::string message;

    static MediationLoadScript Loads(int frames = 1) { return {Outcome::Loaded, frames, {}, {}}; }
    static MediationLoadScript Fails(int frames = 1, MediationErrorCode code = MediationErrorCode::NoFill,
                                     std::string message = "No fill") {
        return {Outcome::Failed, frames, code, std::move(message)};
    }
    static MediationLoadScript NeverAnswers() { return {Outcome::Never, 0, {}, {}}; }
};

// One step of a show, `frame` frames after the Show call (at least 1).
struct MediationShowStep {
    enum class Kind { Displayed, DisplayFailed, Reward, Hidden, Clicked, Revenue };
    Kind kind = Kind::Displayed;
    int frame = 1;
};

struct MediationShowScript {
    std::vector<MediationShowStep> steps;
    MediationErrorCode failCode = MediationErrorCode::Unspecified;
    std::string failMessage;
    double revenue = 0.01;

    using K = MediationShowStep::Kind;
    // Displayed, then (rewarded formats: the reward at `rewardFrame`) hidden after it.
    static MediationShowScript Completes(int rewardFrame = 2) {
        return {{{K::Displayed, 1}, {K::Revenue, 1}, {K::Reward, rewardFrame}, {K::Hidden, rewardFrame + 1}}, {}, {}, 0.01};
    }
    static MediationShowScript ClosedWithoutReward(int hiddenFrame = 2) {
        return {{{K::Displayed, 1}, {K::Hidden, hiddenFrame}}, {}, {}, 0.01};
    }
    // The reward arrives `lateFrames` after the advert was hidden.
    static MediationShowScript LateReward(int hiddenFrame, int lateFrames) {
        return {{{K::Displayed, 1}, {K::Hidden, hiddenFrame}, {K::Reward, hiddenFrame + lateFrames}}, {}, {}, 0.01};
    }
    static MediationShowScript DisplayFails(int frame = 1, MediationErrorCode code = MediationErrorCode::Unspecified,
                                            std::string message = "Display failed") {
        return {{{K::DisplayFailed, frame}}, code, std::move(message), 0.0};
    }
    // The SDK never reports anything for this show.
    static MediationShowScript Silent() { return {{}, {}, {}, 0.0}; }
};

class MediationSdk {
public:
    // Initialisation.
    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    static bool IsInitialized();
    static Event<>& OnSdkInitialized();
    static void SetMuted(bool muted);
    static bool IsMuted();
    static void SetUserId(const std::string& id);
    static const std::string& UserId();

    // Banners. Creating a banner loads it.
    static float GetAdaptiveBannerHeight(float width);
    static void CreateBanner(const std::string& unit, MediationBannerPosition position);
    static void SetBannerWidth(const std::string& unit, float width);
    static void UpdateBannerPosition(const std::string& unit, MediationBannerPosition position);
    static void UpdateBannerPosition(const std::string& unit, float x, float y);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static bool IsBannerShowing(const std::string& unit);

    // Full-screen adverts.
    static void LoadAd(MediationAdFormat format, const std::string& unit);
    static bool IsAdReady(MediationAdFormat format, const std::string& unit);
    static void ShowAd(MediationAdFormat format, const std::string& unit);

    static MediationAdEvents& Events(MediationAdFormat format);

    // What the SDK received.
    static const std::vector<SdkCall>& Calls();
    static int CountCalls(const std::string& name);

    // Scripting for tests. A unit's load and show scripts are used in order; the last one of each
    // stays in force once the earlier ones are used up.
    static void ScriptLoad(const std::string& unit, MediationLoadScript script);
    static void ScriptShow(const std::string& unit, MediationShowScript script);
    // Overrides the SDK's readiness answer for a unit (nullopt: its own answer again).
    static void ScriptReady(const std::string& unit, std::optional<bool> ready);
    // Frames until the initialised event (0: never).
    static void ScriptInitialize(int frames);

    // Automatic mode, set by the host.
    static void EnableAutomaticMode(float loadSeconds = 1.f);
    static void DisableAutomaticMode();
    static bool IsAutomaticMode();

private:
    static void Install();
};

}  // namespace engine::sdk
