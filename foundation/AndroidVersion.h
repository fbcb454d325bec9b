#pragma once
// The operating system's build-version fields, through the platform bridge.
#include <string>

namespace KivFramework {

class AndroidVersion {
public:
    static std::string BASE_OS();
    static std::string CODENAME();
    static std::string INCREMENTAL();
    static int PREVIEW_SDK_INT();
    static std::string RELEASE();
    static std::string SDK();
    static int SDK_INT();
    static std::string SECURITY_PATCH();
    // "BASE_OS: ...\nCODENAME: ...\n..." for every field above, in that order.
    static std::string ALL_VERSION();
};

}  // namespace KivFramework
