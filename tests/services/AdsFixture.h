#pragma once
// The advert tests' fixture: the UI stack with the overlay and message popup, a player record, an
// online device, an advert configuration with one unit per kind, the advert reports and analytics
// events recorded, and helpers to script the simulated network.
#include "engine/audio/AudioListener.h"
#include "engine/os/Platform.h"
#include "engine/sdk/MediationSdk.h"
#include "services/AdsManager.h"
#include "services/AdsTrackingHooks.h"
#include "services/AppLovinAdapter.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/GameAds.h"
#include "services/TrackingManager.h"
#include "tests/foundation/PopupsTestKit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adstest {

using engine::sdk::MediationLoadScript;
using engine::sdk::MediationSdk;
using engine::sdk::MediationShowScript;
using KivFramework::Ads::AdsManager;
using KivFramework::Ads::AdsType;
using KivFramework::Ads::AppLovinAdapter;

inline const std::string kInter = "inter-1";
inline const std::string kReward = "reward-1";
inline const std::string kBanner = "banner-1";
inline const std::string kAppOpen = "appopen-1";

struct Tracked {
    std::string name;
    std::map<std::string, std::string> params;
    std::map<std::string, KivFramework::Analytics::ParamValue> values;  // as sent, with their types
};

struct RecordingTracking : KivFramework::Analytics::TrackingManager {
    std::vector<Tracked>* out = nullptr;
    void Start() override {}  // no back-ends: only what reaches the hub is recorded
    using TrackingManager::TrackEvent;
    void TrackEvent(const std::string& name, KivFramework::Analytics::ParameterMap& params) override {
        Tracked t{name, {}, {}};
        for (const auto& [key, value] : params) {
            t.params[key] = value.Text();
            t.values.emplace(key, value);
        }
        if (out) out->push_back(std::move(t));
    }
};

class AdsTest : public popups::PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        config = std::make_unique<KivFramework::FrameworkGlobalConfig>();
        KivFramework::Ads::PlatformConfig p;
        p.InterstitialId = kInter;
        p.RewardedVideoId = kReward;
        p.BannerlId = kBanner;
        p.AppOpenId = kAppOpen;
        config->_AdsConfig.Android = p;
        using H = KivFramework::Ads::AdsTrackingHooks;
        H::TrackAdsReady = [this](AdsType t, KivFramework::Ads::AdsParams& m) { Report("ready", t, m); };
        H::TrackAdsView = [this](AdsType t, KivFramework::Ads::AdsParams& m) { Report("view", t, m); };
        H::TrackAdsShowFail = [this](AdsType t, const std::string& code, const std::string&) {
            Report("showfail", t, {{"code", code}});
        };
        H::TrackAdsDownloadFail = [this](AdsType t, const std::string& code, const std::string&) {
            Report("loadfail", t, {{"code", code}});
        };
        H::TrackAdsRewardSkip = [this] { reports.push_back("skip"); };
        H::TrackAdsClick = [this](AdsType t) { Report("click", t, {}); };
        H::TrackAdsRevenue = [this](AdsType t, double, const std::string&, const std::string& currency) {
            Report("revenue", t, {{"currency", currency}});
        };
        tracking = engine::GameObject::Create("Tracking")->AddComponent<RecordingTracking>();
        tracking->out = &events;
    }
    void TearDown() override {
        KivFramework::Ads::AdsTrackingHooks::Clear();
        PopupsTest::TearDown();
    }

    KivFramework::Ads::PlatformConfig& Android() { return *config->_AdsConfig.Android; }

    // The advert component, its record loaded (unless told otherwise) and initialised; the SDK's
    // initialisation arrives a frame later.
    template <typename T = GameAds>
    T* Make(bool loadRecord = true) {
        T* m = engine::GameObject::Create("Ads")->AddComponent<T>();
        m->Config = config.get();
        if (loadRecord) m->SetData("");
        m->Init();
        Steps(2);
        manager = m;
        return m;
    }
    AppLovinAdapter* Adapter() const { return manager ? manager->Adapter() : nullptr; }

    // Every unit that is to load gets Loads(1); then time for the loops' start delays, the loads
    // and the safe time.
    void LoadUnits(std::initializer_list<std::string> units) {
        for (const auto& u : units) MediationSdk::ScriptLoad(u, MediationLoadScript::Loads(1));
    }
    void SettleLoops(float seconds = 4.f) { StepSeconds(seconds); }

    void Report(const char* what, AdsType t, KivFramework::Ads::AdsParams m) {
        std::string line = std::string(what) + " " + std::string(KivFramework::Ads::AdsTypeName(t));
        for (const auto& [k, v] : m) line += " " + k + "=" + v;
        reports.push_back(line);
    }
    size_t CountReports(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& r : reports) n += r.rfind(prefix, 0) == 0;
        return n;
    }
    size_t CountEvents(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }

    std::unique_ptr<KivFramework::FrameworkGlobalConfig> config;
    AdsManager* manager = nullptr;
    std::vector<std::string> reports;
    std::vector<Tracked> events;
    RecordingTracking* tracking = nullptr;
};

// Records how often a completion ran and with what.
struct Completions {
    std::vector<bool> results;
    AdsManager::Completion Callback() {
        return [this](bool ok) { results.push_back(ok); };
    }
    size_t Count() const { return results.size(); }
};

}  // namespace adstest
