/*
 * Builds a list of selectable app icons once and passes icon changes and queries on to the
 * platform.
 */
#include "foundation/iOSAlternateIcon.h"

#include "engine/os/Platform.h"

namespace KivFramework {

const std::vector<AlternateIcon>& iOSAlternateIcon::AllIcons() {
    // Later changes to defaultIcon or alternateIcons do not reach the list, because built_ is not
    // cleared here.
    if (!built_) {
        built_ = true;
        allIcons_.clear();
        allIcons_.push_back(AlternateIcon{"", defaultIcon});
        allIcons_.insert(allIcons_.end(), alternateIcons.begin(), alternateIcons.end());
    }
    return allIcons_;
}

void iOSAlternateIcon::SetIcon(const std::string& iconName) { engine::Platform::SetAlternateIconName(iconName); }

std::string iOSAlternateIcon::GetCurrentIcon() const {
    const std::string& name = engine::Platform::Facts().alternateIconName;
    return name.empty() ? std::string("(null)") : name;
}

}  // namespace KivFramework
