#pragma once
// The availability record of one ad unit: whether it holds a loaded advert and since when (game
// time). Availability is re-polled from the network now and then (every 5 s while available, every
// 1 s while not); a query may ask that the advert has been ready for a safe time.
#include "services/AdsType.h"

#include <limits>
#include <string>

namespace KivFramework::Ads {

class AdStatusHandler {
public:
    static constexpr float MaxAvailableTime = std::numeric_limits<float>::max();

    AdStatusHandler(AdsType type, std::string id) : _Type(type), _Id(std::move(id)) {}
    virtual ~AdStatusHandler() = default;

    AdsType Type() const { return _Type; }
    const std::string& Id() const { return _Id; }
    bool Available() const { return _Available; }

    virtual bool IsAvailable(float safeTime);
    // The per-kind polls of the network; false in the base.
    virtual bool BannerAdAvailable() { return false; }
    virtual bool InterstitialAdAvailable() { return false; }
    virtual bool RewardAdAvailable() { return false; }
    virtual bool InterstitialRewardAdAvailable() { return false; }
    virtual bool OfferWallAvailable() { return false; }
    virtual bool AppOpenAdAvailable() { return false; }
    virtual void OnAdAvailabilityUpdate(bool available);
    // Polls at once and takes the answer.
    void ForceCheckAvailable();

protected:
    AdsType _Type;
    std::string _Id;
    bool _Available = false;
    float mLastCheckTime = -1.f;
    float mAdAvailableTime = MaxAvailableTime;

private:
    bool Poll();
};

}  // namespace KivFramework::Ads
