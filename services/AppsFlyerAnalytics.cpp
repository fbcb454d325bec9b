/*
 * Passes the game's events to the attribution SDK and its callbacks back to listeners. Init hands
 * over the receiver before starting the SDK and then sets the flag that UDID depends on.
 * Conversion data arrive as JSON, are parsed into a record and raised through the static
 * EventOnAppResume.
 */
#include "services/AppsFlyerAnalytics.h"

#include "engine/core/Debug.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/TrackingManager.h"

#include <map>

namespace KivFramework::Analytics {

using engine::sdk::AttributionSdk;

void AppsFlyerAnalytics::Init(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].empty() || args[1].empty()) return;
    // The callbacks may fire after this component is gone, so each one checks the reference before
    // using it.
    engine::Ref<AppsFlyerAnalytics> self(this);
    engine::sdk::AttributionReceiver receiver;
    receiver.onConversionDataSuccess = [self](const std::string& json) {
        if (auto* a = self.get()) a->onConversionDataSuccess(json);
    };
    receiver.onConversionDataFail = [self](const std::string& error) {
        if (auto* a = self.get()) a->onConversionDataFail(error);
    };
    receiver.onOpenStoreLinkGenerated = [self](const std::string& link) {
        if (auto* a = self.get()) a->onOpenStoreLinkGenerated(link);
    };
    AttributionSdk::Init(args[0], args[1], std::move(receiver));
    AttributionSdk::Start();
    // Set as soon as Start returns, without waiting for conversion data.
    initSuccess_ = true;
}

std::optional<std::string> AppsFlyerAnalytics::UDID() const {
    if (!initSuccess_) return std::nullopt;
    return AttributionSdk::GetAttributionId();
}

void AppsFlyerAnalytics::TrackEvent(const std::string& eventName) { AttributionSdk::SendEvent(eventName, {}); }

void AppsFlyerAnalytics::TrackEvent(const std::string& eventName, ParameterMap& params) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : params) values[key] = value.Text();
    AttributionSdk::SendEvent(eventName, values);
}

void AppsFlyerAnalytics::onConversionDataSuccess(const std::string& json) {
    KivAttributeData data;
    // Empty text still raises the event, with a default record. Partly unreadable text logs a
    // warning and passes on the record as far as it was filled.
    if (!json.empty()) {
        engine::ReadErrors errs;
        if (!engine::FromJsonText(json, data, &errs))
            engine::Debug::LogWarning("AppsFlyerAnalytics: conversion data partly unreadable at " + errs.First());
    }
    if (!EventOnAppResume.Empty()) EventOnAppResume.Invoke(data, nullptr);
}

void AppsFlyerAnalytics::onOpenStoreLinkGenerated(const std::string& link) { engine::Platform::OpenURL(link); }

// The manager is told to forget this back-end so that it keeps no pointer to a destroyed
// component. Without a parent or manager nothing happens.
void AppsFlyerAnalytics::OnDestroy() {
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* manager = parent->GetComponentInParent<TrackingManager>()) manager->ForgetBackend(this);
}

std::string AppsFlyerAnalytics::GetConversionData() {
    return engine::PlayerPrefs::GetString(kConversionDataKey, "");
}

}  // namespace KivFramework::Analytics
