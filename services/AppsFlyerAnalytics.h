#pragma once
// The attribution back-end: wraps the attribution SDK and receives its callbacks (conversion data,
// store links). It lives on the tracking manager's child object "AppsFlyerObject". Events go to the
// SDK whether or not it was initialised; parameters are sent as invariant text.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "services/IAnalytic.h"
#include "services/KivAttributeData.h"

#include <optional>
#include <string>
#include <vector>

namespace KivFramework::Analytics {

class AppsFlyerAnalytics : public engine::Behaviour, public IAnalytic {
    ENGINE_COMPONENT(AppsFlyerAnalytics)
public:
    // Raised when conversion data arrive (the second argument is always null here).
    static inline engine::Event<const KivAttributeData&, const std::string*> EventOnAppResume;
    // Preference key of stored conversion data; nothing here writes it.
    static constexpr const char* kConversionDataKey = "AF_CONVERSION_DATA";

    virtual void onConversionDataSuccess(const std::string& json);
    virtual void onConversionDataFail(const std::string&) {}
    virtual void onAppOpenAttribution(const std::string&) {}
    virtual void onAppOpenAttributionFailure(const std::string&) {}
    virtual void onInviteLinkGenerated(const std::string&) {}
    virtual void onInviteLinkGeneratedFailure(const std::string&) {}
    // Opens the store link of a promotion click (through the platform's URL opener, which refuses
    // anything but web and mail links).
    virtual void onOpenStoreLinkGenerated(const std::string& link);

    bool InitSuccess() const override { return initSuccess_; }
    void SetInitSuccess(bool value) override { initSuccess_ = value; }
    // args: the developer key and the application id; either empty leaves the SDK untouched.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, ParameterMap& params) override;
    void ApplicationOnPause(bool) override {}

    // The SDK's id of this install once initialised; none before.
    std::optional<std::string> UDID() const;
    static std::string GetConversionData();
    void generateAppsFlyerLink() {}

    void OnDestroy() override;

private:
    bool initSuccess_ = false;
};

}  // namespace KivFramework::Analytics
