/*
 * Caches the readiness of an ad unit so that queries between two polls reuse the last answer.
 * IsAvailable polls through the hook of the unit's kind once the interval has passed, and a
 * changed answer goes through OnAdAvailabilityUpdate.
 */
#include "services/AdStatusHandler.h"

#include "engine/core/Time.h"

namespace KivFramework::Ads {

namespace {
constexpr float kPollWhileAvailable = 5.f;
constexpr float kPollWhileUnavailable = 1.f;
}  // namespace

bool AdStatusHandler::Poll() {
    switch (_Type) {
        case AdsType::Banner: return BannerAdAvailable();
        case AdsType::Interstitial: return InterstitialAdAvailable();
        case AdsType::RewardedVideo: return RewardAdAvailable();
        case AdsType::InterstitialRewardedVideo: return InterstitialRewardAdAvailable();
        case AdsType::OfferWall: return OfferWallAvailable();
        case AdsType::AppOpen: return AppOpenAdAvailable();
        case AdsType::NUM: break;
    }
    return false;
}

bool AdStatusHandler::IsAvailable(float safeTime) {
    const float now = engine::Time::time();
    const float interval = _Available ? kPollWhileAvailable : kPollWhileUnavailable;
    if (now - mLastCheckTime > interval) {
        const bool polled = Poll();
        // An unchanged answer renews the check time alone; restamping mAdAvailableTime here would
        // restart the safe-time wait at each poll. Ready since 10 with safeTime 2 gives true from
        // 12.
        if (polled != _Available) OnAdAvailabilityUpdate(polled);
        else mLastCheckTime = now;
    }
    return _Available && now >= mAdAvailableTime + safeTime;
}

void AdStatusHandler::OnAdAvailabilityUpdate(bool available) {
    const float now = engine::Time::time();
    mLastCheckTime = now;
    _Available = available;
    mAdAvailableTime = available ? now : MaxAvailableTime;
}

void AdStatusHandler::ForceCheckAvailable() { OnAdAvailabilityUpdate(Poll()); }

}  // namespace KivFramework::Ads
