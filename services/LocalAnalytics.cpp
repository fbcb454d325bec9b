/*
 * Queues analytics events in memory and posts them one by one as JSON from a coroutine. Init
 * decides whether the collector runs and starts PostLoop; TrackEvent appends to the back of the
 * queue and PostLoop takes from the front. Both obey initSuccess_: while it is false events are
 * dropped, and the loop ends when it next looks. An event leaves the queue only after a 2xx reply,
 * so a failure repeats the same event and keeps the order.
 */
#include "services/LocalAnalytics.h"

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/os/Platform.h"
#include "foundation/Utility.h"

#include <cmath>

namespace KivFramework::Analytics {
namespace {

// Compares plain text, not address parts: a prefix ending in a dot matches whole parts, while one
// without it also matches addresses whose last compared part has more digits.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A type added to ParamValue needs its own overload here, or an implicit conversion may pick
// another one.
engine::Json ValueJson(const ParamValue& v) {
    struct V {
        engine::Json operator()(const std::string& s) const { return s; }
        engine::Json operator()(int32_t i) const { return i; }
        engine::Json operator()(int64_t i) const { return i; }
        // JSON has no notation for NaN or infinity, so non-finite numbers are sent as null.
        engine::Json operator()(float f) const { return std::isfinite(f) ? engine::FloatToJson(f) : engine::Json(nullptr); }
        engine::Json operator()(double d) const { return std::isfinite(d) ? engine::Json(d) : engine::Json(nullptr); }
        engine::Json operator()(Decimal d) const { return std::isfinite(d.value) ? engine::Json(d.value) : engine::Json(nullptr); }
        engine::Json operator()(bool b) const { return b; }
    };
    return std::visit(V{}, v.get());
}

// The advertising id for the posts; the device's identifier when the platform has none.
std::string AdvertisingIdForPosts() {
    std::string id;
    try {
        id = engine::Platform::AdvertisingId();
    } catch (...) {
        id = Utility::GetAndroidAdvertiserId();
    }
    // Covers both paths above: an id that came back empty without an exception, and an empty
    // fallback.
    if (id.empty()) id = engine::Platform::Facts().deviceUniqueIdentifier;
    return id;
}

}  // namespace

LocalAnalytics::LocalAnalytics(engine::Behaviour* owner, std::string bundleId)
    : owner_(owner), bundleId_(std::move(bundleId)) {}

std::string LocalAnalytics::ServerPrefix() { return engine::Settings::Get(kPrefixSetting); }
std::string LocalAnalytics::ServerPostLink() { return engine::Settings::Get(kUrlSetting); }

void LocalAnalytics::Init(const std::vector<std::string>&) {
    const std::string prefix = ServerPrefix();
    const std::string link = ServerPostLink();
    // Unset, the empty prefix would match every address and send every event off the device.
    if (prefix.empty() || link.empty()) return;
    const auto parts = engine::Url::Parse(link);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) {
        engine::Debug::LogWarning("LocalAnalytics: the office collector URL is not an http(s) URL; collector off");
        return;
    }
    bool inOffice = false;
    // One matching address is enough, so a device with several network interfaces qualifies
    // through any of them.
    for (const auto& address : Utility::GetLocalIPAddress()) inOffice = inOffice || StartsWith(address, prefix);
    if (!inOffice || !owner_) return;
    currentStack.clear();
    // Must be set before the loop starts, because PostLoop ends as soon as it finds the flag
    // false.
    initSuccess_ = true;
    owner_->StartCoroutine(PostLoop(weak_from_this()));
}

void LocalAnalytics::TrackEvent(const std::string& eventName) {
    ParameterMap params;
    TrackEvent(eventName, params);
}

void LocalAnalytics::TrackEvent(const std::string& eventName, ParameterMap& params) {
    if (!initSuccess_) return;
    // Numbering comes before the copy into the queue, so the queued event carries its own number:
    // 0 for the first, then 1, 2. Events dropped above use up no number.
    params.Set("eventCount", eventCount);
    ++eventCount;
    currentStack.push_back({eventName, params});
}

engine::Json LocalAnalytics::ParamsJson(const ParameterMap& params) {
    engine::Json out = engine::Json::object();
    for (const auto& [key, value] : params) out[key] = ValueJson(value);
    return out;
}

std::string LocalAnalytics::BuildBody(const std::string& bundleId, const std::string& appVersion,
                                      const std::string& idfa, const LocalEventData& e) {
    engine::Json body = engine::Json::object();
    body["bundleId"] = bundleId;
    body["appVersion"] = appVersion;
    body["idfa"] = idfa;
    body["eventName"] = e.name;
    // Events queued by TrackEvent hold at least "eventCount", so "params" is left out only for an
    // event built elsewhere with no data.
    if (!e.data.empty()) body["params"] = ParamsJson(e.data);
    return engine::DumpJson(body);
}

// Static and given a weak pointer, so a suspended loop does not keep the object alive; it locks
// the pointer for short stretches and ends once the object is gone.
engine::Routine LocalAnalytics::PostLoop(std::weak_ptr<LocalAnalytics> weak) {
    const std::string idfa = AdvertisingIdForPosts();
    const std::string appVersion = engine::Platform::Facts().appVersion;
    for (;;) {
        std::string body;
        {
            // The lock ends with this block, before any co_await. The event is only read here and
            // stays at the front until its post succeeds.
            auto self = weak.lock();
            if (!self || !self->initSuccess_) co_return;
            if (self->currentStack.empty()) {
                body.clear();
            } else {
                body = BuildBody(self->bundleId_, appVersion, idfa, self->currentStack.front());
            }
        }
        // BuildBody returns at least a JSON object, so an empty body can only mean an empty queue.
        if (body.empty()) {
            co_await engine::WaitForSeconds(kRetryWaitSeconds);
            continue;
        }
        engine::HttpRequest request;
        request.method = "POST";
        request.url = ServerPostLink();
        request.SetHeader("Content-Type", "application/json");
        request.SetBody(std::move(body));
        request.timeoutSeconds = PostTimeoutSeconds;
        auto op = engine::Http::Send(std::move(request));
        // A named awaiter: g++ 12 may destroy a capturing temporary in a co_await twice.
        engine::WaitUntil untilDone([op] { return op->isDone(); });
        co_await untilDone;
        // A protocol error still has a status, such as 503; other failures, which may have none,
        // become 0 and so count as failed.
        const long code = op->result() == engine::HttpResult::Success || op->result() == engine::HttpResult::ProtocolError
                              ? op->responseCode()
                              : 0;
        // The object may have been destroyed or switched off during the post, so both are checked
        // again.
        auto self = weak.lock();
        if (!self || !self->initSuccess_) co_return;
        if (code >= 200 && code <= 299) {
            // Resetting here makes the limit count failures in a row: after nine failures and one
            // success, ten more are needed.
            self->errorCount_ = 0;
            ++self->posted_;
            // TrackEvent only appends, so the front is still the event just posted.
            if (!self->currentStack.empty()) self->currentStack.pop_front();
            // Released before suspending, as a strong pointer held across the wait would keep the
            // object alive.
            self.reset();
            co_await engine::NextFrame();
            continue;
        }
        ++self->errorCount_;
        if (self->errorCount_ >= kMaxErrors) {
            engine::Debug::LogWarning("LocalAnalytics: " + std::to_string(kMaxErrors) +
                                      " posts to the office collector failed in a row; collector off for this run");
            // Also makes TrackEvent drop later events, so the queue cannot grow with no loop to
            // empty it.
            self->initSuccess_ = false;
            self->currentStack.clear();
            co_return;
        }
        engine::Debug::LogWarning("LocalAnalytics: post to the office collector failed (code " + std::to_string(code) +
                                  "); retrying in 1 s");
        self.reset();
        co_await engine::WaitForSeconds(kRetryWaitSeconds);
    }
}

}  // namespace KivFramework::Analytics
