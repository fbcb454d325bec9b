#pragma once
// The office collector: on a device inside the office network it posts every event as JSON to an
// in-office HTTP collector, one at a time and in order. A failed post is retried every second with
// the same event; ten failures in a row switch the collector off for the run and drop its queue.
//
// It is on only when both settings are set, "office_collector_url" (the collector's URL) and
// "office_network_prefix", and a local IPv4 address starts with that prefix. Each post has a
// time-out; a post that times out counts as a failure.
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/tasks/Routine.h"
#include "services/IAnalytic.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace KivFramework::Analytics {

class LocalAnalytics : public IAnalytic, public std::enable_shared_from_this<LocalAnalytics> {
public:
    struct LocalEventData {
        std::string name;
        ParameterMap data;
    };

    static constexpr const char* kUrlSetting = "office_collector_url";
    static constexpr const char* kPrefixSetting = "office_network_prefix";
    static constexpr int kMaxErrors = 10;
    static constexpr float kRetryWaitSeconds = 1.f;
    // A post that takes longer fails (tests shorten it).
    static inline double PostTimeoutSeconds = 30.0;

    // `owner` runs the posting task (the tracking manager); `bundleId` is the application id sent
    // with every event.
    LocalAnalytics(engine::Behaviour* owner, std::string bundleId);

    static std::string ServerPrefix();
    static std::string ServerPostLink();

    bool InitSuccess() const override { return initSuccess_; }
    void SetInitSuccess(bool value) override { initSuccess_ = value; }
    // Arguments are ignored. Keep the back-end in a shared_ptr: the posting task holds it weakly.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    // Writes "eventCount" into the caller's map, so the back-ends after this one send it too.
    void TrackEvent(const std::string& eventName, ParameterMap& params) override;
    void ApplicationOnPause(bool) override {}

    // The body of one post: {"bundleId","appVersion","idfa","eventName"[,"params"]}.
    static std::string BuildBody(const std::string& bundleId, const std::string& appVersion, const std::string& idfa,
                                 const LocalEventData& e);
    static engine::Json ParamsJson(const ParameterMap& params);

    size_t QueuedCount() const { return currentStack.size(); }
    // The names of the events not posted yet, oldest first.
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> names;
        for (const auto& e : currentStack) names.push_back(e.name);
        return names;
    }
    int64_t EventCount() const { return eventCount; }
    int ErrorCount() const { return errorCount_; }
    int PostedCount() const { return posted_; }

private:
    static engine::Routine PostLoop(std::weak_ptr<LocalAnalytics> weak);

    engine::Ref<engine::Behaviour> owner_;
    std::string bundleId_;
    std::deque<LocalEventData> currentStack;
    int64_t eventCount = 0;
    bool initSuccess_ = false;
    int errorCount_ = 0;
    int posted_ = 0;
};

}  // namespace KivFramework::Analytics
