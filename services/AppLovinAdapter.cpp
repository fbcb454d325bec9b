/*
 * Turns SDK events into results for the waiting caller. Init subscribes first and then starts the
 * SDK; the base set-up follows once the SDK reports itself ready. A download leaves through
 * DownloadAd and comes back through OnLoaded or OnLoadFailed, matched by unit id. A full-screen
 * show stores its callback and target, starts a time-out and ends in OnHidden or OnDisplayFailed,
 * which answer the callback; a rewarded video may first wait for its reward. The three full-screen
 * kinds have their own callback lists and time-outs but share mCurrentFullscreenAd and the showing
 * flag.
 */
#include "services/AppLovinAdapter.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/AdsManager.h"
#include "services/AdsTrackingHooks.h"
#include "services/MaxAdStatusHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KivFramework::Ads {

using engine::sdk::MediationAdFormat;
using engine::sdk::MediationAdInfo;
using engine::sdk::MediationBannerPosition;
using engine::sdk::MediationErrorInfo;
using engine::sdk::MediationSdk;

namespace {

constexpr float kTimeoutStep = 0.5f;
constexpr int kTimeoutSteps = 14;  // 7 s of real time
// Counted from the show call and required on top of the seconds: at 10 frames a second 7 s is only
// 70 frames, so the time-out holds on until frame 91.
constexpr int kTimeoutFrames = 90;
constexpr float kRewardWaitStep = 0.03f;
constexpr int kRewardWaitSteps = 34;

// A square screen counts as portrait.
bool Landscape() { return engine::Screen::width() > engine::Screen::height(); }

}  // namespace

// A value outside the enum, such as one cast from an integer, ends at bottom centre.
MediationBannerPosition AppLovinAdapter::AdapterBannerPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return MediationBannerPosition::TopCenter;
        case BannerPosition::Bottom: return MediationBannerPosition::BottomCenter;
        case BannerPosition::TopLeft: return MediationBannerPosition::TopLeft;
        case BannerPosition::TopRight: return MediationBannerPosition::TopRight;
        case BannerPosition::BottomLeft: return MediationBannerPosition::BottomLeft;
        case BannerPosition::BottomRight: return MediationBannerPosition::BottomRight;
        case BannerPosition::Center: return MediationBannerPosition::Centered;
        case BannerPosition::CenterLeft: return MediationBannerPosition::CenterLeft;
        case BannerPosition::CenterRight: return MediationBannerPosition::CenterRight;
    }
    return MediationBannerPosition::BottomCenter;
}

// Callers divide pixels by this, so they must rule out the 0 first. At 320 dpi the factor is 2 and
// 1080 pixels become 540 units.
float AppLovinAdapter::DensityFactor(float dpi) {
    if (dpi <= 0.f) return 0.f;
    return dpi > DEFAULT_DPI ? dpi / DEFAULT_DPI : DEFAULT_DPI / dpi;
}

// A canvas 1620 high on a 1080-pixel screen gives 1.5. A missing root or a screen without height
// also gives 0, which callers test before dividing.
float AppLovinAdapter::CanvasFactor() {
    if (!UI::CanvasManager::UICanvas()) return 0.f;
    const engine::RectTransform* root = UI::CanvasManager::UIRectTrans();
    const int h = engine::Screen::height();
    if (!root || h <= 0) return 0.f;
    return root->rect().height / static_cast<float>(h);
}

// ---- Set-up ----

void AppLovinAdapter::Init(const BaseAdapterConfig* config) {
    // Only the pointer is kept, and OnSdkInitialized reads it later, so the configuration must
    // outlive that event.
    mConfig = config;
    // Comes before InitializeSdk, so an initialised event raised during that call is not missed.
    Subscribe();
    MediationSdk::SetSdkKey(config && config->Android ? config->Android->ApplovingSDKKey : std::string());
    MediationSdk::InitializeSdk();
}

void AppLovinAdapter::Subscribe() {
    if (mSubscribed) return;
    mSubscribed = true;
    struct Kind {
        MediationAdFormat format;
        AdsType type;
    };
    // Kinds without a row here get no SDK events at all.
    static constexpr Kind kKinds[] = {{MediationAdFormat::Banner, AdsType::Banner},
                                      {MediationAdFormat::Interstitial, AdsType::Interstitial},
                                      {MediationAdFormat::Rewarded, AdsType::RewardedVideo},
                                      {MediationAdFormat::AppOpen, AdsType::AppOpen}};
    for (const Kind& k : kKinds) {
        engine::sdk::MediationAdEvents& ev = MediationSdk::Events(k.format);
        const AdsType type = k.type;
        ev.OnLoaded.Add(this, [this, type](const std::string& unit, const MediationAdInfo&) { OnLoaded(type, unit); });
        ev.OnLoadFailed.Add(this, [this, type](const std::string& unit, const MediationErrorInfo& error) {
            OnLoadFailed(type, unit, &error);
        });
        ev.OnClicked.Add(this, [type](const std::string&, const MediationAdInfo&) {
            if (AdsTrackingHooks::TrackAdsClick) AdsTrackingHooks::TrackAdsClick(type);
        });
        ev.OnRevenuePaid.Add(this, [this, type](const std::string&, const MediationAdInfo& info) {
            TrackAdRevenue(type, info.Revenue, info.NetworkName, "USD");
        });
        // Banners stop here: the display handlers silence the game and raise the full-screen flag,
        // which a banner must not do.
        if (type == AdsType::Banner) continue;
        ev.OnDisplayed.Add(this, [this, type](const std::string&, const MediationAdInfo&) { OnDisplayed(type); });
        ev.OnHidden.Add(this, [this, type](const std::string&, const MediationAdInfo&) { OnHidden(type); });
        ev.OnDisplayFailed.Add(this, [this, type](const std::string&, const MediationErrorInfo& error,
                                                  const MediationAdInfo& info) {
            OnDisplayFailed(type, &error, info.NetworkName);
        });
    }
    // The event only sets the flag. OnHidden and CRDelayRewardCheck read it, so the reward may
    // arrive before or after the close.
    MediationSdk::Events(MediationAdFormat::Rewarded)
        .OnReceivedReward.Add(this, [this](const std::string&, const MediationAdInfo&) { mHaveRewarded = true; });
    MediationSdk::OnSdkInitialized().Add(this, [this] { OnSdkInitialized(); });
}

void AppLovinAdapter::OnSdkInitialized() {
    // Applies a mute that was requested before the SDK was ready.
    MediationSdk::SetMuted(mIsMuted);
    BaseAdsAdapter::Init(mConfig);
    // The lambda reads mBannerPosition when it runs, so a position chosen during the delay wins.
    StartCoroutine(Utility::CRDelayFunction(0.1f, [this] { SetBannerPosition(mBannerPosition); }));
}

void AppLovinAdapter::SetMute(bool muted) {
    mIsMuted = muted;
    MediationSdk::SetMuted(muted);
}

void AppLovinAdapter::SetCustomUserId(const std::string& userId) { MediationSdk::SetUserId(userId); }

BaseAdsAdapter::HandlerPtr AppLovinAdapter::CreateAdHandler(AdsType type, const std::string& id) {
    return std::make_shared<MaxAdStatusHandler>(type, id);
}

// ---- Loading ----

void AppLovinAdapter::DownloadAd(AdStatusHandler* handler) {
    BaseAdsAdapter::DownloadAd(handler);
    if (!handler) return;
    const std::string& unit = handler->Id();
    switch (handler->Type()) {
        case AdsType::Banner: {
            // In landscape the width comes from the short side, as in SetBannerPosition for the
            // lower half: 1920x1080 at 320 dpi gives floor(1080 / 2) = 540, and a canvas factor of
            // 1.5 brings it to 360. In portrait, or without a dpi, no width is set.
            const float s = DensityFactor(engine::Screen::dpi());
            if (s > 0.f && Landscape()) {
                float width = std::floor(static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())) / s);
                if (const float c = CanvasFactor(); c > 0.f) width /= c;
                MediationSdk::SetBannerWidth(unit, width);
            }
            MediationSdk::CreateBanner(unit, AdapterBannerPosition(mBannerPosition));
            break;
        }
        case AdsType::Interstitial: MediationSdk::LoadAd(MediationAdFormat::Interstitial, unit); break;
        case AdsType::RewardedVideo: MediationSdk::LoadAd(MediationAdFormat::Rewarded, unit); break;
        case AdsType::AppOpen: MediationSdk::LoadAd(MediationAdFormat::AppOpen, unit); break;
        default: break;  // the loop's time-out ends it
    }
}

bool AppLovinAdapter::IsCurrentDownload(AdsType type, const std::string& unit) const {
    const AdStatusHandler* current = GetCurrentDownload(type);
    return current && current->Id() == unit;
}

// A load of the current download goes through AdDownloadCallback. A load of another known unit
// updates its handler directly. An unknown unit changes no handler, yet the banner steps below
// still run for the banner kind.
void AppLovinAdapter::OnLoaded(AdsType type, const std::string& unit) {
    if (IsCurrentDownload(type, unit)) {
        AdDownloadCallback(type, true);
    } else if (AdStatusHandler* h = FindHandler(unit)) {
        h->OnAdAvailabilityUpdate(true);
        ForceFreeCurrentDownload(type);
    }
    if (type != AdsType::Banner) return;
    // Show or hide may have been asked for before anything was loaded, so the recorded wish is
    // applied again after each banner load.
    if (mBannerAdVisibility) ShowAdsBanner();
    else HideAdsBanner();
    // Replays, once, a point that was requested before a banner had loaded. A squared length under
    // 1e-10 counts as no request, so (0, 0) is not replayed and the flag stays open for a later
    // load.
    if (!bannerPositionSet) {
        const float d2 = bannerLastPosition.x * bannerLastPosition.x + bannerLastPosition.y * bannerLastPosition.y;
        if (d2 >= 1e-10f) {
            bannerPositionSet = true;
            SetBannerPosition(bannerLastPosition);
        }
    }
}

void AppLovinAdapter::OnLoadFailed(AdsType type, const std::string& unit, const MediationErrorInfo* error) {
    if (IsCurrentDownload(type, unit)) {
        AdDownloadCallback(type, false, error ? engine::sdk::MediationErrorCodeName(error->Code) : "",
                           error ? error->Message : "");
    } else if (AdStatusHandler* h = FindHandler(unit)) {
        h->OnAdAvailabilityUpdate(false);
        ForceFreeCurrentDownload(type);
    }
}

// ---- Banners ----

const std::string& AppLovinAdapter::BannerUnit() const {
    // Static, so the returned reference stays valid when there is no unit.
    static const std::string kNone;
    const auto& list = DefaultList(AdsType::Banner);
    return list.empty() ? kNone : list.front()->Id();
}

void AppLovinAdapter::ShowAdsBanner() {
    // The wish is recorded even when no unit is available; OnLoaded then calls this again. The
    // event is raised only when a banner is really shown.
    mBannerAdVisibility = true;
    const auto& list = DefaultList(AdsType::Banner);
    if (!list.empty() && list.front()->Available()) {
        MediationSdk::ShowBanner(list.front()->Id());
        AdsManager::EventOnBannerAdsChanged.Invoke(true);
    }
}

void AppLovinAdapter::HideAdsBanner() {
    mBannerAdVisibility = false;
    AdsManager::EventOnBannerAdsChanged.Invoke(false);
    if (const std::string& unit = BannerUnit(); !unit.empty()) MediationSdk::HideBanner(unit);
}

void AppLovinAdapter::SetBannerPosition(BannerPosition position) {
    if (const std::string& unit = BannerUnit(); !unit.empty()) {
        // Bottom in landscape goes through the point overload, which fits the banner to the safe
        // area: 1920x1080 asks for (960, 1080). This also overwrites bannerLastPosition.
        if (position == BannerPosition::Bottom && Landscape())
            SetBannerPosition(engine::Vector2(static_cast<float>(engine::Screen::width()) * 0.5f,
                                              static_cast<float>(engine::Screen::height())));
        else
            MediationSdk::UpdateBannerPosition(unit, AdapterBannerPosition(position));
    }
    mBannerPosition = position;
}

// Takes the wanted banner centre in screen pixels with y running down, and passes the SDK the top
// left corner in density units.
void AppLovinAdapter::SetBannerPosition(engine::Vector2 p) {
    // Stored before the early return, so OnLoaded can replay it.
    bannerLastPosition = p;
    const float s = DensityFactor(engine::Screen::dpi());
    const std::string& unit = BannerUnit();
    if (s <= 0.f || unit.empty()) return;

    const engine::Rect safe = engine::Screen::safeArea();
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    float W = std::floor(std::min(sw, sh) / s);
    float H = std::floor(MediationSdk::GetAdaptiveBannerHeight(W));
    float left = std::floor(safe.xMin() / s);
    float right = std::floor(safe.xMax() / s);
    // The safe area measures y from the bottom of the screen and the banner from the top, hence
    // the flip.
    float top = std::floor((sh - safe.yMax()) / s);
    float bottom = std::floor((sh - safe.yMin()) / s);
    float e = 0.f;
    const float c = CanvasFactor();
    // For the lower half in landscape, size and insets are redone with the canvas factor. Only the
    // inset shrinks on the right and bottom: width 2000, xMax 1900, c = 2 and s = 2 give (2000 -
    // 50) / 2 = 975.
    if (Landscape() && c > 0.f && p.y >= static_cast<float>(engine::Screen::height() / 2)) {
        W = W / c;
        H = std::floor(MediationSdk::GetAdaptiveBannerHeight(W));
        left = std::floor(safe.xMin() / c / s);
        right = std::floor((sw - (sw - safe.xMax()) / c) / s);
        top = std::floor((sh - safe.yMax()) / c / s);
        bottom = std::floor((sh - safe.yMin() / c) / s);
        if (H > 0.f && W / H < BANNER_RATIO) e = 18.f;
    }
    float x = std::floor(p.x / s - W * 0.5f);
    if (x + W > right) x = right - W;
    else if (x < left) x = left;
    // With s = 2, p.y = 1900, H = 50 and bottom = 960, y starts at 925; 975 passes the bottom, so
    // y becomes 910. The offset e is added after this clamp.
    float y = std::floor(p.y / s - H * 0.5f);
    if (y + H > bottom) y = bottom - H;
    else if (y < top) y = top;
    MediationSdk::UpdateBannerPosition(unit, x, y + e);
}

// ---- Full-screen adverts ----

bool AppLovinAdapter::ShowAdsInterstitial(BoolCallback callback, const std::string& id) {
    return ShowFullscreen(AdsType::Interstitial, std::move(callback), id);
}

bool AppLovinAdapter::ShowAdsReward(BoolCallback callback, const std::string& id) {
    return ShowFullscreen(AdsType::RewardedVideo, std::move(callback), id);
}

bool AppLovinAdapter::ShowAdAppOpen(BoolCallback callback, const std::string& id) {
    return ShowFullscreen(AdsType::AppOpen, std::move(callback), id);
}

// False means nothing was started and the callback will not be called. True means the answer comes
// later, from the close or a failure.
bool AppLovinAdapter::ShowFullscreen(AdsType type, BoolCallback callback, const std::string& id) {
    if (!AnyAvailable(type, id, AdsAvailableSafeTime)) return false;
    // Replaces the list, so it holds the latest request's callback only.
    ChainOf(type) = {std::move(callback)};
    AdStatusHandler* target = nullptr;
    // Without an id the first available default unit in list order is taken. With an id the lookup
    // may find no handler, and the id itself then goes to the SDK.
    if (id.empty()) {
        for (const HandlerPtr& h : DefaultList(type))
            if (h->IsAvailable(AdsAvailableSafeTime)) {
                target = h.get();
                break;
            }
    } else {
        target = FindHandler(id);
    }
    // An app-open request without a ready default unit keeps the current advert as it was.
    if (target || type != AdsType::AppOpen) mCurrentFullscreenAd = target;
    if (type == AdsType::RewardedVideo) mHaveRewarded = false;
    // App-open shows get the time-out too: the game waits on them with its time scale at 0.
    StartDisplayTimeout(type);
    const MediationAdFormat format = type == AdsType::Interstitial    ? MediationAdFormat::Interstitial
                                     : type == AdsType::RewardedVideo ? MediationAdFormat::Rewarded
                                                                      : MediationAdFormat::AppOpen;
    // Comes last, so an event raised inside this call finds callback, target and time-out in
    // place.
    MediationSdk::ShowAd(format, mCurrentFullscreenAd ? mCurrentFullscreenAd->Id() : id);
    return true;
}

std::vector<BaseAdsAdapter::BoolCallback>& AppLovinAdapter::ChainOf(AdsType type) {
    return type == AdsType::AppOpen ? mAppOpenCallback
           : type == AdsType::Interstitial ? mInterstitialAdCallback
                                           : mRewardAdCallback;
}

// The fallback differs from ChainOf's: a further full-screen kind would share the reward callbacks
// but the app-open time-out, so extend both together.
uint64_t& AppLovinAdapter::TimeoutOf(AdsType type) {
    return type == AdsType::Interstitial    ? mAdsInterstitialTimeoutThread
           : type == AdsType::RewardedVideo ? mAdsRewardTimeoutThread
                                            : mAdsAppOpenTimeoutThread;
}

void AppLovinAdapter::StartDisplayTimeout(AdsType type) {
    StopDisplayTimeout(type);
    TimeoutOf(type) = StartCoroutine(CRDisplayTimeout(type, engine::Time::frameCount()));
}

void AppLovinAdapter::StopDisplayTimeout(AdsType type) {
    uint64_t& h = TimeoutOf(type);
    if (h) StopCoroutine(h);
    h = 0;
}

engine::Routine AppLovinAdapter::CRDisplayTimeout(AdsType type, int showFrame) {
    for (int i = 0; i < kTimeoutSteps; ++i) co_await engine::WaitForSecondsRealtime(kTimeoutStep);
    while (engine::Time::frameCount() - showFrame <= kTimeoutFrames) co_await engine::NextFrame{};
    // Cleared first, because OnDisplayFailed calls StopDisplayTimeout, which would otherwise stop
    // this coroutine while it runs.
    TimeoutOf(type) = 0;
    OnDisplayFailed(type, nullptr, "");
}

void AppLovinAdapter::OnDisplayed(AdsType type) {
    if (type != AdsType::AppOpen) engine::AudioListener::set_volume(0.f);
    // Holds the largest float while the advert is up; FinishFullscreen replaces it with the real
    // closing time.
    mLastFullScreenAdsTime = std::numeric_limits<float>::max();
    mFullScreenAdShowing = true;
    if (type == AdsType::RewardedVideo) mHaveRewarded = false;
    StopDisplayTimeout(type);
    AdsManager::EventOnFullScreenAdsShown.Invoke();
    AdDisplayResultCallback(type, true);
}

void AppLovinAdapter::FinishFullscreen() {
    // Only an advert that was displayed stamps the time; a show that failed before that leaves the
    // earlier value.
    if (mFullScreenAdShowing) mLastFullScreenAdsTime = engine::Time::realtimeSinceStartup();
    mFullScreenAdShowing = false;
}

void AppLovinAdapter::OnHidden(AdsType type) {
    if (type == AdsType::RewardedVideo) {
        engine::AudioListener::set_volume(1.f);
        if (mCurrentFullscreenAd) mCurrentFullscreenAd->OnAdAvailabilityUpdate(false);
        mCurrentFullscreenAd = nullptr;
        // With the reward already in, the result is given at once; otherwise the delayed check
        // decides.
        if (mHaveRewarded) {
            FinishReward();
            return;
        }
        if (mDelayRewardCheckThread) StopCoroutine(mDelayRewardCheckThread);
        mDelayRewardCheckThread = StartCoroutine(CRDelayRewardCheck());
        return;
    }
    if (type == AdsType::Interstitial) engine::AudioListener::set_volume(1.f);
    // The guard stays up while the completion runs: it cannot start another advert at once.
    Complete(ChainOf(type), true);
    if (mCurrentFullscreenAd) mCurrentFullscreenAd->OnAdAvailabilityUpdate(false);
    mCurrentFullscreenAd = nullptr;
    FinishFullscreen();
}

engine::Routine AppLovinAdapter::CRDelayRewardCheck() {
    for (int i = 0; i < kRewardWaitSteps; ++i) {
        co_await engine::WaitForSecondsRealtime(kRewardWaitStep);
        if (mHaveRewarded) break;
    }
    // Cleared so that FinishReward does not stop the coroutine it is called from.
    mDelayRewardCheckThread = 0;
    FinishReward();
}

void AppLovinAdapter::FinishReward() {
    if (mDelayRewardCheckThread) {
        StopCoroutine(mDelayRewardCheckThread);
        mDelayRewardCheckThread = 0;
    }
    // Unlike the other kinds, the showing flag drops before the callback runs.
    FinishFullscreen();
    // Copied and reset before the callback, which may start another rewarded video that needs the
    // flag at false.
    const bool earned = mHaveRewarded;
    mHaveRewarded = false;
    Complete(mRewardAdCallback, earned);
}

// Reached from the SDK with an error, or from the time-out with null, which is reported as code
// "-1".
void AppLovinAdapter::OnDisplayFailed(AdsType type, const MediationErrorInfo* error, const std::string& network) {
    if (type != AdsType::AppOpen) engine::AudioListener::set_volume(1.f);
    // A failure the SDK reported ends this show's time-out too, so it cannot fail a later one.
    StopDisplayTimeout(type);
    Complete(ChainOf(type), false);
    if (mCurrentFullscreenAd) mCurrentFullscreenAd->OnAdAvailabilityUpdate(false);
    mCurrentFullscreenAd = nullptr;
    FinishFullscreen();
    if (error) AdDisplayResultCallback(type, false, engine::sdk::MediationErrorCodeName(error->Code), error->Message);
    else AdDisplayResultCallback(type, false, "-1", network);
}

}  // namespace KivFramework::Ads
