#pragma once
// The first scene's gate: when the device's system language, its region or its geo-IP country is
// one of the restricted ones, the app stays on the first scene and nothing else happens;
// otherwise the game scene is loaded. No message is shown either way.
//
// Every failure (no network, a time-out, an error status, a reply that is not the expected JSON)
// counts as not restricted. Empty list entries are ignored: an empty text would match everything.
#include "engine/core/GameObject.h"
#include "engine/os/Platform.h"
#include "engine/tasks/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework {

class KivPlayerFilter : public engine::Behaviour {
    ENGINE_COMPONENT(KivPlayerFilter)
public:
    enum class Decision { Pending = 0, Allowed = 1, Restricted = 2 };

    static constexpr size_t kMaxReplyBytes = 64 * 1024;
    static constexpr double kDefaultTimeout = 10.0;

    std::vector<engine::SystemLanguage> RestrictLanguages;
    std::vector<std::string> RestrictRegions;
    std::vector<std::string> RestrictRegionsByIP;
    // The geo-IP endpoint ("geoip_url"); empty: no request is sent.
    std::string IPSite;
    // Seconds the geo-IP request may take ("geoip_timeout_seconds").
    double IPTimeoutSeconds = kDefaultTimeout;
    // The scene loaded (single mode) when the player may play.
    int GameSceneBuildIndex = 1;
    // When set, called instead of loading the game scene.
    std::function<void()> onAllowed;

    KivPlayerFilter();

    void Start() override;
    engine::Routine CRCheckThread();

    Decision decision() const { return decision_; }
    // The last decision of any filter in this process (the host's report).
    static Decision LastDecision();

    // The lower-cased "country_code" of a geo-IP reply; "" when the reply is not a JSON object
    // carrying it as text.
    static std::string CountryCodeFromReply(std::string_view text);
    // True when `text` contains any non-empty entry.
    static bool ContainsAny(std::string_view text, const std::vector<std::string>& entries);

private:
    void Finish(Decision d);
    Decision decision_ = Decision::Pending;
};

}  // namespace KivFramework
