/*
 * Answers the full-screen availability questions by passing `_Id` and the matching ad format to
 * the mediation SDK on each call, so no answer is remembered here.
 */
#include "services/MaxAdStatusHandler.h"

#include "engine/sdk/MediationSdk.h"

namespace KivFramework::Ads {

using engine::sdk::MediationAdFormat;
using engine::sdk::MediationSdk;

bool MaxAdStatusHandler::InterstitialAdAvailable() { return MediationSdk::IsAdReady(MediationAdFormat::Interstitial, _Id); }
bool MaxAdStatusHandler::RewardAdAvailable() { return MediationSdk::IsAdReady(MediationAdFormat::Rewarded, _Id); }
bool MaxAdStatusHandler::AppOpenAdAvailable() { return MediationSdk::IsAdReady(MediationAdFormat::AppOpen, _Id); }

}  // namespace KivFramework::Ads
