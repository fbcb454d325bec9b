#pragma once
// One text per platform (store ids and the like); this build runs as the Android variant.
#include <string>

namespace KivFramework {

class PlatformString {
public:
    std::string win32;
    std::string android;
    std::string ios;

    PlatformString() = default;
    PlatformString(const PlatformString& other) = default;
    PlatformString& operator=(const PlatformString& other) = default;

    const std::string& getString() const { return android; }
};

}  // namespace KivFramework
