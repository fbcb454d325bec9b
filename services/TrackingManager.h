#pragma once
// MINIMAL SEAM: the members of the analytics hub that the remote-configuration service calls. The
// hub replaces this header with the same signatures; until then there is no instance (I() is null
// and IsInstanceValid() false), so every call site skips its work. Tests install a recorder by
// deriving from the class and setting sInstance.
#include <map>
#include <string>

namespace KivFramework::Analytics {

class TrackingManager {
public:
    virtual ~TrackingManager() = default;

    static TrackingManager* I() { return sInstance; }
    static bool IsInstanceValid() { return sInstance != nullptr; }

    virtual void TrackEvent(const std::string& eventName) { (void)eventName; }
    // One string parameter.
    virtual void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
        (void)eventName;
        (void)key;
        (void)value;
    }
    // Parameters by reference: the hub adds its own entries to the caller's map.
    virtual void TrackEvent(const std::string& eventName, std::map<std::string, std::string>& params) {
        (void)eventName;
        (void)params;
    }
    // Replaces the remotely configured attribution rules (JSON text).
    virtual void UpdateCustomRuleData(const std::string& json) { (void)json; }

    static inline TrackingManager* sInstance = nullptr;
};

}  // namespace KivFramework::Analytics
