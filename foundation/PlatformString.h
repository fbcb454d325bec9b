#pragma once
// One text per platform (store ids and the like); this build runs as the Android variant.
#include "engine/core/Json.h"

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

    static const engine::FieldTable<PlatformString>& Fields() {
        static const engine::FieldTable<PlatformString> t{engine::F("win32", &PlatformString::win32),
                                                          engine::F("android", &PlatformString::android),
                                                          engine::F("ios", &PlatformString::ios)};
        return t;
    }
};

}  // namespace KivFramework
