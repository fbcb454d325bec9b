/*
 * Decides whether the player may go on to the game, checking the system language, then the device
 * region, then a country looked up over the network. Start launches the coroutine; the first match
 * ends it with Restricted, and getting past the checks gives Allowed. Both outcomes go through
 * Finish, which records the decision in the object and in a file-wide copy, so LastDecision works
 * without an instance. A lookup that cannot run or brings no usable answer counts as no match, so
 * the player is let in.
 */
#include "foundation/KivPlayerFilter.h"

#include "engine/core/AsciiText.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cctype>

namespace KivFramework {
namespace {

KivPlayerFilter::Decision gLastDecision = KivPlayerFilter::Decision::Pending;

void HookResetOnce() {
    // A function-local static initialises once, so constructing several filters still adds a
    // single listener.
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { gLastDecision = KivPlayerFilter::Decision::Pending; });
        return true;
    }();
    (void)hooked;
}

}  // namespace

KivPlayerFilter::KivPlayerFilter()
    : RestrictLanguages{engine::SystemLanguage::Chinese, engine::SystemLanguage::ChineseSimplified,
                        engine::SystemLanguage::ChineseTraditional},
      RestrictRegions{"cn", "zh"},
      RestrictRegionsByIP{"cn"},
      IPSite(engine::Settings::Get("geoip_url")),
      IPTimeoutSeconds(engine::Settings::GetDouble("geoip_timeout_seconds", kDefaultTimeout)) {
    HookResetOnce();
}

KivPlayerFilter::Decision KivPlayerFilter::LastDecision() {
    return gLastDecision;
}

void KivPlayerFilter::Start() {
    StartCoroutine(CRCheckThread());
}

// The test is case-sensitive and both callers pass lower-case text, so entries must be lower case:
// "CN" in a list would never match.
bool KivPlayerFilter::ContainsAny(std::string_view text, const std::vector<std::string>& entries) {
    return std::any_of(entries.begin(), entries.end(), [text](const std::string& e) {
        // Searching for an empty string succeeds at position 0, so a blank entry would otherwise
        // restrict everyone.
        return !e.empty() && text.find(e) != std::string_view::npos;
    });
}

std::string KivPlayerFilter::CountryCodeFromReply(std::string_view text) {
    // An empty return means the country is unknown, and ContainsAny finds no match in it.
    if (text.empty() || text.size() > kMaxReplyBytes) return "";
    auto j = engine::ParseJson(text, kMaxReplyBytes);
    if (!j || !j->is_object()) return "";
    auto it = j->find("country_code");
    if (it == j->end() || !it->is_string()) return "";
    return engine::AsciiText::ToLower(it->get<std::string>());
}

void KivPlayerFilter::Finish(Decision d) {
    // Both copies are stored before the callback or scene load, so code run from there already
    // sees the decision.
    decision_ = d;
    gLastDecision = d;
    if (d != Decision::Allowed) return;
    // A callback replaces the scene load; the two never both happen.
    if (onAllowed)
        onAllowed();
    else
        engine::SceneManager::LoadScene(GameSceneBuildIndex, engine::LoadSceneMode::Single);
}

engine::Routine KivPlayerFilter::CRCheckThread() {
    // 1. System language.
    const engine::SystemLanguage language = engine::Platform::Facts().systemLanguage;
    if (std::find(RestrictLanguages.begin(), RestrictLanguages.end(), language) != RestrictLanguages.end()) {
        Finish(Decision::Restricted);
        // Without this return the later steps would run on and could overwrite Restricted with
        // Allowed.
        co_return;
    }
    // 2. The device's region, as a substring test.
    if (!RestrictRegions.empty() &&
        ContainsAny(engine::AsciiText::ToLower(engine::Platform::Facts().regionTwoLetter), RestrictRegions)) {
        Finish(Decision::Restricted);
        co_return;
    }
    // 3. The geo-IP country, only with some reachability and an endpoint.
    const bool reachable =
        engine::Platform::internetReachability() != engine::NetworkReachability::NotReachable;
    if (!RestrictRegionsByIP.empty() && reachable && !IPSite.empty()) {
        if (!engine::Url::IsHttpsOrLoopback(IPSite)) {
            engine::Debug::LogWarning("Geo-IP endpoint refused: it must use https");
        } else {
            engine::HttpRequest req = engine::HttpRequest::Get(IPSite);
            // A configured timeout of zero or less falls back to the default.
            req.timeoutSeconds = IPTimeoutSeconds > 0 ? IPTimeoutSeconds : kDefaultTimeout;
            req.maxBodyBytes = kMaxReplyBytes;
            std::shared_ptr<engine::HttpOperation> op = engine::Http::Send(std::move(req));
            // A named awaiter: g++ 12 may destroy a capturing temporary in a co_await twice.
            engine::WaitUntil untilDone([op] { return op->isDone(); });
            co_await untilDone;
            // A completed transfer is not enough: the status must also be 200 to 299, so an error
            // page is not read as a country.
            const bool answered = op->result() == engine::HttpResult::Success && op->responseCode() >= 200 &&
                                  op->responseCode() < 300;
            if (answered && ContainsAny(CountryCodeFromReply(op->text()), RestrictRegionsByIP)) {
                Finish(Decision::Restricted);
                co_return;
            }
        }
    }
    // 4. The game scene.
    Finish(Decision::Allowed);
}

}  // namespace KivFramework
