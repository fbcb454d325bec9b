#pragma once
// The simulated mobile attribution SDK: initialised with a developer key, an application id and a
// receiver of its callbacks, then started; a stable attribution id for this install once
// initialised; events with text parameters; cross-promotion impressions; store links for a
// promotion click, answered to the receiver on a later frame; conversion data, which tests inject
// (and which the automatic mode delivers once, one frame after the start, as an organic install).
//
// Every call goes to the call log (the developer key never does: it is logged as "<key>").
// Completions arrive on the main thread in a later frame's Update phase (SdkScheduler). In
// automatic mode (`fuseclash play`) every event is also appended as one JSON line to a file.
// Engine::Reset clears the state and the logs; the automatic-mode setting is the host's and stays.
#include "engine/sdk/SdkCall.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// What the SDK calls back; unset members are skipped. Callers bind them to objects that may die
// (capture a Ref), since the SDK keeps them until the next Init or reset.
struct AttributionReceiver {
    std::function<void(const std::string& json)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& link)> onOpenStoreLinkGenerated;
};

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> params;
    int frame = 0;
};

struct CrossPromoteImpression {
    std::string appId;
    std::string campaign;
    std::map<std::string, std::string> params;
};

class AttributionSdk {
public:
    static void Init(const std::string& devKey, const std::string& appId, AttributionReceiver receiver);
    static void Start();
    // Stable per device and application once Init has run; empty before.
    static std::string GetAttributionId();
    static bool IsInitialised();
    static bool IsStarted();

    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& params);
    static void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                             const std::map<std::string, std::string>& params);
    // Answers onOpenStoreLinkGenerated of `receiver` one frame later with the store link of `appId`.
    static void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const std::map<std::string, std::string>& params,
                                      AttributionReceiver receiver);

    // What the SDK received.
    static const std::vector<SdkCall>& Calls();
    static const std::vector<AttributionEvent>& Events();
    static std::vector<AttributionEvent> EventsNamed(std::string_view name);
    static const std::vector<CrossPromoteImpression>& Impressions();
    static const std::string& AppId();
    static bool HasDevKey();

    // For tests: hands conversion data (or a failure) to the receiver of the last Init, one frame
    // later.
    static void InjectConversionData(std::string json);
    static void InjectConversionFailure(std::string error);

    // Automatic mode, set by the host: events also go to `eventsFile` (empty: attribution.jsonl in
    // the persistent folder).
    static void EnableAutomaticMode(std::filesystem::path eventsFile = {});
    static void DisableAutomaticMode();
    static bool IsAutomaticMode();

private:
    static void Install();
};

}  // namespace engine::sdk
