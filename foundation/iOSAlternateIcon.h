#pragma once
// The app's alternative icons (meaningful on the other mobile platform only; nothing calls it here).
#include <string>
#include <vector>

namespace KivFramework {

struct AlternateIcon {
    std::string iconName;
    std::string source;  // picture handle
};

class iOSAlternateIcon {
public:
    std::string defaultIcon;  // picture handle
    std::vector<AlternateIcon> alternateIcons;

    // The default icon (with an empty name) followed by the alternatives; built on first use.
    const std::vector<AlternateIcon>& AllIcons();
    // Asks the platform to switch the app icon ("" for the default).
    void SetIcon(const std::string& iconName);
    // The current alternate icon's name, or "(null)" for the default icon.
    std::string GetCurrentIcon() const;

private:
    std::vector<AlternateIcon> allIcons_;
    bool built_ = false;
};

}  // namespace KivFramework
