#pragma once
// The services' way to the analytics events until the tracking manager exists: callers send
// through TrackEvent; nothing happens while onEvent is empty. Parameter values are decimal text
// for integers.
#include <functional>
#include <map>
#include <string>

namespace KivFramework {

struct TrackingSeam {
    static inline std::function<void(const std::string&, const std::map<std::string, std::string>&)> onEvent;

    static void TrackEvent(const std::string& name, const std::map<std::string, std::string>& params) {
        if (onEvent) onEvent(name, params);
    }
};

}  // namespace KivFramework
