/*
 * Forwards events to the analytics SDK while the gate in FirebaseInstance is open. Init hands that
 * gate a set-up step, which sets the user id and switches collection on before it logs the login
 * event and marks the back-end ready. Both TrackEvent overloads ask the gate rather than
 * initSuccess_, so SetInitSuccess does not change what is sent.
 */
#include "services/FirebaseAnalytics.h"

#include "engine/sdk/AnalyticsEventNames.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "foundation/Utility.h"
#include "services/FirebaseInstance.h"

namespace KivFramework::Analytics {

using engine::sdk::AnalyticsSdk;
using engine::sdk::EventParameter;
using FirebaseService::FirebaseInstance;

void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    mUDID = Utility::GetUDID();
    // Held weakly, a waiting callback does not keep the back-end alive. If no shared_ptr owns the
    // object, lock() gives null and the whole set-up is skipped.
    std::weak_ptr<FirebaseAnalytics> weak = weak_from_this();
    FirebaseInstance::ChecAndTryInit([weak] {
        auto self = weak.lock();
        if (!self) return;
        AnalyticsSdk::SetUserId(self->mUDID);
        AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
        AnalyticsSdk::LogEvent(engine::sdk::AnalyticsEventNames::Login);
        self->initSuccess_ = true;
    });
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    if (!FirebaseInstance::HasInstance()) return;
    AnalyticsSdk::LogEvent(eventName);
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName, ParameterMap& params) {
    if (!FirebaseInstance::HasInstance()) return;
    std::vector<EventParameter> out;
    out.reserve(params.size());
    for (const auto& [key, value] : params) {
        if (const auto* s = value.As<std::string>()) out.emplace_back(key, *s);
        else if (const auto* f = value.As<float>()) out.emplace_back(key, static_cast<double>(*f));
        else if (const auto* d = value.As<double>()) out.emplace_back(key, *d);
        else if (const auto* m = value.As<Decimal>()) out.emplace_back(key, m->value);
        else if (const auto* i = value.As<int32_t>()) out.emplace_back(key, static_cast<int64_t>(*i));
        else if (const auto* l = value.As<int64_t>()) out.emplace_back(key, *l);
        else out.emplace_back(key, value.Text());
    }
    AnalyticsSdk::LogEvent(eventName, std::move(out));
}

}  // namespace KivFramework::Analytics
