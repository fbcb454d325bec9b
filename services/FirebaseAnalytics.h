#pragma once
// The analytics back-end: wraps the analytics SDK (typed parameters, user id, collection switch).
// It becomes ready when the SDK's readiness gate opens; until then it drops events.
#include "services/IAnalytic.h"

#include <memory>
#include <string>
#include <vector>

namespace KivFramework::Analytics {

class FirebaseAnalytics : public IAnalytic, public std::enable_shared_from_this<FirebaseAnalytics> {
public:
    bool InitSuccess() const override { return initSuccess_; }
    void SetInitSuccess(bool value) override { initSuccess_ = value; }
    // Arguments are ignored. Keep the back-end in a shared_ptr: the readiness callback holds it weakly.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    // One SDK parameter per entry, in map order: text as text, floats, doubles and decimals as
    // doubles, integers as integers, anything else (booleans) as its text.
    void TrackEvent(const std::string& eventName, ParameterMap& params) override;
    void ApplicationOnPause(bool) override {}

    std::string mUDID;

private:
    bool initSuccess_ = false;
};

}  // namespace KivFramework::Analytics
