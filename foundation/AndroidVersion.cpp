/*
 * Reads the system's build fields from the engine's platform facts and can join them into one
 * text. Each getter fetches the facts at the time of the call and keeps no copy of its own, and
 * ALL_VERSION is built from those getters.
 */
#include "foundation/AndroidVersion.h"

#include "engine/os/Platform.h"

namespace KivFramework {
namespace {
// Returns a reference, so the facts are not copied for each getter.
const engine::PlatformFacts& F() { return engine::Platform::Facts(); }
}  // namespace

std::string AndroidVersion::BASE_OS() { return F().buildBaseOs; }
std::string AndroidVersion::CODENAME() { return F().buildCodename; }
std::string AndroidVersion::INCREMENTAL() { return F().buildIncremental; }
int AndroidVersion::PREVIEW_SDK_INT() { return F().buildPreviewSdkInt; }
std::string AndroidVersion::RELEASE() { return F().buildRelease; }
std::string AndroidVersion::SDK() { return F().buildSdk; }
int AndroidVersion::SDK_INT() { return F().buildSdkInt; }
std::string AndroidVersion::SECURITY_PATCH() { return F().buildSecurityPatch; }

// Each field stands on its own line as name, colon and value, with no line break after the last
// one. An empty field still keeps its label.
std::string AndroidVersion::ALL_VERSION() {
    return "BASE_OS: " + BASE_OS() + "\n" + "CODENAME: " + CODENAME() + "\n" + "INCREMENTAL: " + INCREMENTAL() +
           "\n" + "PREVIEW_SDK_INT: " + std::to_string(PREVIEW_SDK_INT()) + "\n" + "RELEASE: " + RELEASE() + "\n" +
           "SDK: " + SDK() + "\n" + "SDK_INT: " + std::to_string(SDK_INT()) + "\n" +
           "SECURITY_PATCH: " + SECURITY_PATCH();
}

}  // namespace KivFramework
