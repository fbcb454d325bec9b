#pragma once
// The state of one advert kind's current download.
namespace KivFramework::Ads {

enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };

}  // namespace KivFramework::Ads
