#pragma once
// One analytics back-end of the tracking manager.
#include "services/ParameterMap.h"

#include <string>
#include <vector>

namespace KivFramework::Analytics {

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    // True once the back-end can send.
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool value) = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, ParameterMap& params) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace KivFramework::Analytics
