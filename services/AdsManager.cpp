/*
 * Routes the game's advert requests to a single adapter component and keeps the saved advert
 * record beside it. Init creates the adapter, hooks its change events and reads the placement
 * maps; a coroutine then waits until the adapter is ready before starting its advert thread. A
 * show request passes the connection and full-screen checks, stores its parameters per kind, and
 * hands over a copy of the completion, so a refusal can still be answered here. The stored
 * parameters are read back when a shown advert is reported. Record changes raise mDataChanged for
 * the save system.
 */
#include "services/AdsManager.h"

#include "engine/core/Debug.h"
#include "foundation/CanvasManager.h"
#include "foundation/MainThreadDispatcher.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"
#include "services/AppLovinAdapter.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/TrackingManager.h"

#include <stdexcept>

namespace KivFramework::Ads {

namespace {

constexpr size_t kMaxRecordBytes = 1u << 20;
constexpr float kOfferwallFirstWait = 3.f;
// Counted in passes of one second each, so roughly five minutes.
constexpr int kOfferwallCheckEvery = 300;

size_t Index(AdsType type) { return static_cast<size_t>(type); }
bool ValidKind(AdsType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < kAdsTypeCount; }

AdsParams Location(const std::string& location) { return {{"location", location}}; }

void TrackReady(AdsType type, AdsParams params) {
    if (AdsTrackingHooks::TrackAdsReady) AdsTrackingHooks::TrackAdsReady(type, params);
}

// A member of the stored record: absent keeps the default; a wrong type keeps it and is noted.
template <typename T, typename Get>
void ReadMember(const engine::Json& j, const char* key, T& out, std::vector<std::string>& bad, Get get) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // A getter may fill the value and still return false: AsCredits keeps the good entries of a
    // partly bad list, and the key is noted all the same.
    if (!get(*it, out)) bad.emplace_back(key);
}

bool AsBool(const engine::Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool AsInt(const engine::Json& v, int& out) {
    return engine::JsonCodec<int>::Fits(v, out);
}

// Reads the two parallel arrays that GetData writes. Without both arrays the output stays
// untouched; otherwise good pairs are kept and false reports that something was dropped. Keys A,
// B, A with values 5, 2, 9 give A=5 and B=2 and return false, because the first entry of a name
// wins.
bool AsCredits(const engine::Json& v, std::vector<std::pair<std::string, int>>& out) {
    if (!v.is_object()) return false;
    auto k = v.find("_keys");
    auto n = v.find("_values");
    if (k == v.end() || n == v.end() || !k->is_array() || !n->is_array()) return false;
    std::vector<std::pair<std::string, int>> read;
    // With unequal lengths the surplus has no partner, so reading stops at the shorter array.
    const size_t count = std::min(k->size(), n->size());
    bool ok = k->size() == n->size();
    for (size_t i = 0; i < count; ++i) {
        int amount = 0;
        if (!(*k)[i].is_string() || !AsInt((*n)[i], amount)) {
            ok = false;
            continue;
        }
        std::string name = (*k)[i].get<std::string>();
        bool seen = false;
        for (const auto& [have, _] : read) seen = seen || have == name;
        if (seen) {
            ok = false;
            continue;
        }
        read.emplace_back(std::move(name), amount);
    }
    out = std::move(read);
    return ok;
}

}  // namespace

// ---- Save contract ----

engine::Json AdsManager::GetData() {
    // Before a load this writes a record of defaults instead of failing.
    const SaveData d = mSaveData.value_or(SaveData{});
    engine::Json credits = engine::Json::object();
    engine::Json keys = engine::Json::array();
    engine::Json values = engine::Json::array();
    // Names and amounts are pushed in step, so equal positions belong together and the insertion
    // order survives a save and load.
    for (const auto& [name, amount] : d.TotalOfferwallCreditRewarded) {
        keys.push_back(name);
        values.push_back(amount);
    }
    credits["_keys"] = std::move(keys);
    credits["_values"] = std::move(values);
    engine::Json j = engine::Json::object();
    j["RemoveAds"] = d.RemoveAds;
    j["RewardAdsViewed"] = d.RewardAdsViewed;
    j["UseInterstitialForReward"] = d.UseInterstitialForReward;
    j["TotalOfferwallCreditRewarded"] = std::move(credits);
    j["AdsDownloadTimeout"] = d.AdsDownloadTimeout;
    return j;
}

// Fills a local record and moves it into mSaveData last, so text that throws leaves the current
// record as it was.
void AdsManager::SetData(const std::string& data) {
    SaveData d;
    if (data.empty()) {
        // With nothing stored, the scene's switch seeds the record; with a stored record the
        // direction is reversed further down and the record overrides the scene.
        d.UseInterstitialForReward = UseInterstitialForRewardAd;
        mDataChanged = true;
    } else {
        const std::optional<engine::Json> j = engine::ParseJson(data, kMaxRecordBytes);
        if (!j || !j->is_object()) throw std::runtime_error("ads: the stored record is not a JSON object");
        std::vector<std::string> bad;
        ReadMember(*j, "RemoveAds", d.RemoveAds, bad, AsBool);
        ReadMember(*j, "RewardAdsViewed", d.RewardAdsViewed, bad, AsInt);
        ReadMember(*j, "UseInterstitialForReward", d.UseInterstitialForReward, bad, AsBool);
        ReadMember(*j, "TotalOfferwallCreditRewarded", d.TotalOfferwallCreditRewarded, bad, AsCredits);
        ReadMember(*j, "AdsDownloadTimeout", d.AdsDownloadTimeout, bad, AsInt);
        if (!bad.empty()) {
            std::string names;
            for (const auto& b : bad) names += (names.empty() ? "" : ", ") + b;
            engine::Debug::LogWarning("ads: stored members of the wrong type kept their defaults: " + names);
            // Marks the record for saving, so that the defaults now in use can replace the members
            // that could not be read.
            mDataChanged = true;
        }
        UseInterstitialForRewardAd = d.UseInterstitialForReward;
    }
    // Gives each configured credit name an entry, at 0 if it was not stored. Stored names that are
    // no longer configured stay in the list.
    for (const std::string& name : OfferwallCreditNames) {
        bool present = false;
        for (const auto& [have, _] : d.TotalOfferwallCreditRewarded) present = present || have == name;
        if (!present) d.TotalOfferwallCreditRewarded.emplace_back(name, 0);
    }
    mSaveData = std::move(d);
}

void AdsManager::OnAllDataLoaded() {
    // Start may have run Init already, in which case this call returns at once. The offerwall loop
    // has its own flag, so a second load does not start a second loop.
    Init();
    if (SupportAdsType[Index(AdsType::OfferWall)] && !mOfferwallCheckStarted) {
        mOfferwallCheckStarted = true;
        StartCoroutine(CRAutoCheckOfferwallReward());
    }
}

void AdsManager::RegisterSaveData() { SaveGameManager::I()->RegisterMandatoryData(kSaveName, this); }

// ---- Set-up ----

void AdsManager::Start() {
    if (AutoInit) Init();
}

const BaseAdapterConfig* AdsManager::CurrentConfig() const {
    const FrameworkGlobalConfig* config = Config.get();
    return config ? &config->AdsConfig() : nullptr;
}

bool AdsManager::IsAdapterInited() const {
    const AppLovinAdapter* adapter = mAdapter.get();
    return mInited && adapter && adapter->IsInited();
}

void AdsManager::Init() {
    if (mInited) return;
    // Set before the configuration is checked, so it tells that Init was entered, not that it
    // succeeded; IsAdapterInited also asks the adapter.
    mInited = true;
    MainThreadDispatcher::I();

    const BaseAdapterConfig* config = CurrentConfig();
    if (!config || !config->Android) {
        engine::Debug::LogError("AdsManager does not have correct Ads Config");
        return;
    }
    engine::GameObject* child = engine::GameObject::Create("AdsAdapter", gameObject());
    AppLovinAdapter* adapter = child->AddComponent<AppLovinAdapter>();
    mAdapter = adapter;
    adapter->Init(config);
    adapter->SetBannerPosition(DefaultBannerPosition());

    // The three handlers work alike: with no listener they skip the query, otherwise they ask the
    // adapter afresh with a safe time of 0, so listeners hear of an advert without the usual wait.
    // An adapter that is gone counts as not available.
    BaseAdsAdapter::InternalEventOnInterstitialAdsChanged.Add(this, [this] {
        if (EventOnInterstitialAdsChanged.Empty()) return;
        AppLovinAdapter* a = mAdapter.get();
        EventOnInterstitialAdsChanged.Invoke(a && a->IsInterstitialAdAvailable("", 0.f));
    });
    BaseAdsAdapter::InternalEventOnRewardAdsChanged.Add(this, [this] {
        if (EventOnRewardAdsChanged.Empty()) return;
        AppLovinAdapter* a = mAdapter.get();
        EventOnRewardAdsChanged.Invoke(a && a->IsRewardAdAvailable("", 0.f));
    });
    BaseAdsAdapter::InternalEventOnOfferWallChanged.Add(this, [this] {
        if (EventOnOfferWallChanged.Empty()) return;
        AppLovinAdapter* a = mAdapter.get();
        EventOnOfferWallChanged.Invoke(a && a->IsOfferWallAvailable("", 0.f));
    });
    adapter->SetOfferWallCallback([this](const OfferwallReward* reward) { onOfferwallRewardCallback(reward); });

    const PlatformConfig& p = *config->Android;
    for (int k = 1; k < kAdsTypeCount; ++k) {
        const std::string& entry = p.Placement(k);
        if (entry.empty()) continue;
        const std::vector<std::string> parts = Utility::Split(entry, ';');
        auto& map = mPlacementConfig[static_cast<size_t>(k)];
        // An entry alternates placement and ad unit: "shop;u1;end;u2" maps shop to u1 and end to
        // u2. A last part without a partner is ignored, and a repeated placement takes the later
        // unit.
        for (size_t i = 1; i < parts.size(); i += 2) map[parts[i - 1]] = parts[i];
    }

    if (AutoStartAdThread) UpdateAdThread();
}

// Needs the adapter made by Init. Each call starts a new waiting coroutine, and so leads to
// another StartAdsThread call once the adapter is ready.
void AdsManager::UpdateAdThread() {
    if (!mAdapter) {
        engine::Debug::LogError("AdsManager is not inited correctly!");
        return;
    }
    StartCoroutine(CRUpdateAdThread());
}

engine::Routine AdsManager::CRUpdateAdThread() {
    while (!IsAdapterInited()) co_await engine::NextFrame{};
    // The adapter is looked up again because the coroutine may have been suspended for many frames
    // since the check in UpdateAdThread.
    if (AppLovinAdapter* adapter = mAdapter.get()) adapter->StartAdsThread();
}

// ---- Remove ads, banners ----

void AdsManager::PurchaseRemoveAds() {
    // A purchase before the record is loaded still counts: it starts a record of its own.
    if (!mSaveData) SetData("");
    // The flag is set before the advert thread is started again, so code reached from there
    // already sees IsAdsRemoved as true. Without an adapter that restart just logs an error, and
    // the purchase stays recorded.
    mSaveData->RemoveAds = true;
    mDataChanged = true;
    UpdateAdThread();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    if (AppLovinAdapter* a = mAdapter.get()) a->SetBannerPosition(position);
}

void AdsManager::SetBannerPosition(float x, float y) {
    if (AppLovinAdapter* a = mAdapter.get()) a->SetBannerPosition(engine::Vector2(x, y));
}

void AdsManager::ShowBanner() {
    if (IsAdsRemoved()) return;
    if (AppLovinAdapter* a = mAdapter.get()) a->ShowAdsBanner();
}

void AdsManager::HideBanner() {
    // Unlike ShowBanner this ignores the remove-ads flag, so a banner already on screen at the
    // purchase can still be taken down.
    if (AppLovinAdapter* a = mAdapter.get()) a->HideAdsBanner();
}

// ---- Helpers ----

bool AdsManager::NoFullscreenAd() const {
    // Not the plain opposite of IsFullscreenAdShowing: without an adapter both are false. Callers
    // rely on this and use mAdapter without a null check after a true answer.
    const AppLovinAdapter* a = mAdapter.get();
    return a && !a->FullscreenAdShowing();
}

bool AdsManager::IsFullscreenAdShowing() const {
    const AppLovinAdapter* a = mAdapter.get();
    return a && a->FullscreenAdShowing();
}

std::string AdsManager::MappedId(AdsType type, const std::string& placement) const {
    // An empty or unknown placement ends as an empty id, not as an error, so the request falls
    // back to the kind's default units.
    if (placement.empty() || !ValidKind(type)) return {};
    const auto& map = mPlacementConfig[Index(type)];
    auto it = map.find(placement);
    return it == map.end() ? std::string() : it->second;
}

const std::map<std::string, std::string>& AdsManager::PlacementMap(AdsType type) const {
    // Init fills the maps from index 1 on, so an invalid kind gets the empty map 0 and the
    // returned reference is valid in either case.
    return mPlacementConfig[ValidKind(type) ? Index(type) : 0];
}

const AdsParams* AdsManager::LastShowData(AdsType type) const {
    if (!ValidKind(type)) return nullptr;
    const auto& d = mLastAdsShowData[Index(type)];
    // Points into the manager's own array, so the next show request of that kind changes what the
    // caller sees; copy it to keep it.
    return d ? &*d : nullptr;
}

void AdsManager::StoreShowData(AdsType type, AdsParams params) { mLastAdsShowData[Index(type)] = std::move(params); }

void AdsManager::ReportReady(AdsType type, const std::string& location) {
    // Sent before the caller asks the adapter, so it records that an advert was asked about at
    // this location, whatever the answer. An empty location makes a silent query.
    if (!location.empty() && NoFullscreenAd()) TrackReady(type, Location(location));
}

// ---- Interstitials and app-open adverts ----

bool AdsManager::IsInterstitialAvailabie(const std::string& placement) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || !Utility::HasInternet()) return false;
    return a->IsInterstitialAdAvailable(MappedId(AdsType::Interstitial, placement), BaseAdsAdapter::AdsAvailableSafeTime);
}

bool AdsManager::ShowInterstitial(Completion callback, const std::string& reason, const std::string& placement) {
    return ShowFullscreen(AdsType::Interstitial, std::move(callback), reason, placement);
}

bool AdsManager::ShowFullscreen(AdsType type, Completion callback, const std::string& reason,
                                const std::string& placement) {
    if (!Utility::HasInternet()) {
        if (callback) callback(false);
        return false;
    }
    AppLovinAdapter* a = mAdapter.get();
    // Written out instead of using NoFullscreenAd because a missing adapter must not suppress this
    // report; the hand-over below does need the adapter.
    if (!IsAdsRemoved() && !(a && a->FullscreenAdShowing())) TrackReady(type, Location(reason));
    // Stored before the hand-over, so the parameters are in place even if the adapter reports the
    // show during the call.
    StoreShowData(type, Location(reason));
    if (!IsAdsRemoved() && NoFullscreenAd()) {
        // The adapter gets its own copy. If it refuses, the original is still here to be called
        // with false; if it accepts, the original is dropped uncalled, which keeps the completion
        // to a single call.
        Completion kept = callback;
        const std::string id = MappedId(type, placement);
        const bool accepted = type == AdsType::AppOpen ? a->ShowAdAppOpen(std::move(kept), id)
                                                       : a->ShowAdsInterstitial(std::move(kept), id);
        if (accepted) return true;
    }
    if (callback) callback(false);
    return false;
}

bool AdsManager::IsAppOpenAvailabie(const std::string& placement) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || !Utility::HasInternet()) return false;
    return a->IsAppOpenAdAvailable(MappedId(AdsType::AppOpen, placement), BaseAdsAdapter::AdsAvailableSafeTime);
}

bool AdsManager::ShowAppOpen(Completion callback, const std::string& reason, const std::string& placement) {
    return ShowFullscreen(AdsType::AppOpen, std::move(callback), reason, placement);
}

// ---- Rewarded adverts ----

bool AdsManager::IsRewardAvailable(const std::string& location, const std::string& placement, bool rewardAdOnly) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || !Utility::HasInternet()) return false;
    ReportReady(AdsType::RewardedVideo, location);
    const bool available =
        a->IsRewardAdAvailable(MappedId(AdsType::RewardedVideo, placement), BaseAdsAdapter::AdsAvailableSafeTime);
    // The fallback asks for an interstitial with an empty id, the same request ShowRewarded makes,
    // so the answer given here matches what a show would try.
    if (available || rewardAdOnly) return available;
    return UseInterstitialForRewardAd && a->IsInterstitialAdAvailable("", BaseAdsAdapter::AdsAvailableSafeTime);
}

bool AdsManager::FinishRewardShow(bool interstitial) {
    AppLovinAdapter* a = mAdapter.get();
    // Once the adapter holds the completion it is the adapter's to call: never a second time here.
    if (!a) return false;
    if (!a->FullscreenAdShowing())
        engine::Debug::LogError("AdsManager: the adapter took an advert without a full-screen advert to show");
    // The overlay stays up until OnRewardAdsViewed takes it down, so an override of that method
    // has to call the base or do both the counting and the hiding itself.
    if (ShowSimpleLoadingScreen) UI::CanvasManager::ShowSystemLoadingPopup(true);
    // Holds a reference that is resolved when the advert ends, not a bare pointer, so a manager
    // that is gone by then is skipped.
    auto viewed = [self = engine::Ref<AdsManager>(this)](bool earned) {
        if (AdsManager* m = self.get()) m->OnRewardAdsViewed(earned);
    };
    // The view is hooked to the kind really shown, so an interstitial that stands in for a
    // rewarded advert counts as a reward view too.
    if (interstitial) a->AddInterstitialCallback(viewed);
    else a->AddRewardCallback(viewed);
    return true;
}

bool AdsManager::ShowRewardVideo(Completion callback, const std::string& location, const std::string& itemType,
                                 const std::string& placement, bool rewardAdOnly) {
    // The interstitial may step in when the caller allows it and the switch is on; rewardAdOnly
    // overrules the switch.
    return ShowRewarded(AdsType::RewardedVideo, std::move(callback), location, itemType, placement,
                        !rewardAdOnly && UseInterstitialForRewardAd);
}

// Tries the requested kind first, then the interstitial if allowed, and calls the completion with
// false only when neither was accepted. The remove-ads flag is not consulted, since the player
// chooses these adverts; ShowFullscreen does consult it.
bool AdsManager::ShowRewarded(AdsType type, Completion callback, const std::string& location,
                              const std::string& itemType, const std::string& placement, bool interstitialFallback) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || a->FullscreenAdShowing() || !Utility::HasInternet()) {
        if (callback) callback(false);
        return false;
    }
    const AdsParams params{{"location", location}, {"type", itemType}};
    StoreShowData(type, params);
    const std::string id = MappedId(type, placement);
    const bool accepted = type == AdsType::RewardedVideo ? a->ShowAdsReward(callback, id)
                                                         : a->ShowAdsInterstitialReward(callback, id);
    if (accepted) return FinishRewardShow(false);
    if (interstitialFallback) {
        StoreShowData(AdsType::Interstitial, params);
        if (a->ShowAdsInterstitial(callback, "")) return FinishRewardShow(true);
    }
    if (callback) callback(false);
    return false;
}

// The unnamed flag has no effect: this kind has no interstitial fallback to switch off.
bool AdsManager::IsInterstitialRewardAvailable(const std::string& location, const std::string& placement, bool) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || !Utility::HasInternet()) return false;
    ReportReady(AdsType::InterstitialRewardedVideo, location);
    return a->IsInterstitialRewardAdAvailable(MappedId(AdsType::InterstitialRewardedVideo, placement),
                                              BaseAdsAdapter::AdsAvailableSafeTime);
}

bool AdsManager::ShowInterstitialRewardVideo(Completion callback, const std::string& location,
                                             const std::string& itemType, const std::string& placement) {
    return ShowRewarded(AdsType::InterstitialRewardedVideo, std::move(callback), location, itemType, placement, false);
}

// Runs once the adapter reports the end of a rewarded show. An earned reward raises the saved
// count, if a record exists; an unearned one goes to the skip hook. The overlay is hidden in both
// cases, or it would stay over the game after a skipped advert.
void AdsManager::OnRewardAdsViewed(bool earned) {
    if (earned) {
        if (mSaveData) {
            ++mSaveData->RewardAdsViewed;
            mDataChanged = true;
        }
    } else if (AdsTrackingHooks::TrackAdsRewardSkip) {
        AdsTrackingHooks::TrackAdsRewardSkip();
    }
    if (ShowSimpleLoadingScreen) UI::CanvasManager::ShowSystemLoadingPopup(false);
}

// ---- Offerwall ----

bool AdsManager::IsOfferWallAvailable(const std::string& location, const std::string& placement) {
    AppLovinAdapter* a = mAdapter.get();
    if (!a || !Utility::HasInternet()) return false;
    ReportReady(AdsType::OfferWall, location);
    return a->IsOfferWallAvailable(MappedId(AdsType::OfferWall, placement), BaseAdsAdapter::AdsAvailableSafeTime);
}

void AdsManager::ShowOfferWall(const std::string& location, const std::string& placement) {
    // Also guarantees that mAdapter is set for the next line.
    if (!NoFullscreenAd()) return;
    if (!mAdapter->ShowOfferWall(placement)) return;
    AdsParams params = Location(location);
    // The view is reported directly, with the location at hand, because this method stores no show
    // data for OnAdsShowSuccess to find.
    if (AdsTrackingHooks::TrackAdsView) AdsTrackingHooks::TrackAdsView(AdsType::OfferWall, params);
}

void AdsManager::CheckOfferwallReward() {
    if (NoFullscreenAd()) mAdapter->CheckOfferwallReward();
}

void AdsManager::HandleOfferwallReward() { engine::Debug::LogWarning("Need to override and implement for each game!!!"); }

void AdsManager::onOfferwallRewardCallback(const OfferwallReward* reward) {
    if (!reward) return;
    engine::Debug::LogError("onOfferwallRewardCallback unhandle");
    if (!mSaveData) return;
    // One HandleOfferwallReward call stands for all pending names, so the search stops at the
    // first positive amount. Amounts stay pending until onConsumeAllOfferwallReward clears them.
    for (const auto& [_, amount] : mSaveData->TotalOfferwallCreditRewarded)
        if (amount > 0) {
            HandleOfferwallReward();
            return;
        }
}

void AdsManager::onConsumeAllOfferwallReward() {
    if (!mSaveData) return;
    for (auto& [name, amount] : mSaveData->TotalOfferwallCreditRewarded) {
        // The event takes the amount before it is cleared: Credits at 30 sends the value 30 and
        // then becomes 0. A missing tracking manager loses the event but does not keep the credit
        // pending. The entries themselves stay in the list.
        if (amount > 0)
            if (auto* tracking = Analytics::TrackingManager::Find()) {
                Analytics::ParameterMap params{{"type", name}, {"value", amount}};
                tracking->TrackEvent("ADS_OFFERWALL_CLAIM", params);
            }
        amount = 0;
    }
    mDataChanged = true;
}

engine::Routine AdsManager::CRAutoCheckOfferwallReward() {
    co_await engine::WaitForSeconds(kOfferwallFirstWait);
    while (!IsOfferWallAvailable()) co_await engine::WaitForSeconds(1.f);
    // A negative start makes the first check run on the first suitable pass. After it the counter
    // is set to 300 and falls by one a pass; the next check comes when it reaches -1.
    int countdown = -1;
    for (;;) {
        if (Utility::HasInternet() && IsSafeState()) {
            if (countdown < 0) {
                CheckOfferwallReward();
                countdown = kOfferwallCheckEvery;
            }
            co_await engine::WaitForSeconds(1.f);
            --countdown;
        } else {
            // The counter stands still while offline or in an unsafe state, so the interval
            // measures usable seconds. The wait itself is required: without it this branch would
            // loop without ever yielding.
            co_await engine::WaitForSeconds(1.f);
        }
    }
}

// ---- Record and state ----

bool AdsManager::IsAdEnabled(AdsType type) const {
    switch (type) {
        case AdsType::Banner:
        case AdsType::Interstitial:
            // With the switch on, these kinds stay enabled after a remove-ads purchase because
            // rewarded requests may still need an interstitial. ShowBanner and ShowFullscreen test
            // the purchase themselves.
            if (IsAdsRemoved() && !UseInterstitialForRewardAd) return false;
            return SupportAdsType[Index(type)];
        case AdsType::RewardedVideo:
        case AdsType::InterstitialRewardedVideo:
        case AdsType::OfferWall:
        case AdsType::AppOpen: return SupportAdsType[Index(type)];
        case AdsType::NUM: break;
    }
    return false;
}

void AdsManager::SetUseInterstitialForReward(bool value) {
    // The field is what the show and availability methods read; the record carries the choice to
    // the next session. Before a load only the field changes, and a stored record then overwrites
    // it, while an empty one takes it over.
    UseInterstitialForRewardAd = value;
    if (mSaveData) {
        mSaveData->UseInterstitialForReward = value;
        mDataChanged = true;
    }
}

void AdsManager::SetAdsDownloadTimeout(int seconds) {
    // Without a record the value is dropped, and GetAdsDownloadTimeout goes on returning -1.
    if (!mSaveData) return;
    mSaveData->AdsDownloadTimeout = seconds;
    mDataChanged = true;
}

void AdsManager::OnAdsShowSuccess(AdsType type) {
    if (!ValidKind(type)) return;
    // A kind that has had no show request yet is reported with empty parameters.
    AdsParams params = mLastAdsShowData[Index(type)].value_or(AdsParams{});
    if (AdsTrackingHooks::TrackAdsView) AdsTrackingHooks::TrackAdsView(type, params);
}

}  // namespace KivFramework::Ads
