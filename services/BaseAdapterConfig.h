#pragma once
// The advert configuration asset: the retry pause and download time-out, and the per-platform
// ad-unit settings. Only the Android record is read on this platform.
#include "services/PlatformConfig.h"

#include <optional>

namespace KivFramework::Ads {

struct BaseAdapterConfig {
    float AdsErrorRetryInterval = 3.f;  // seconds after a failed download
    float AdsDownloadTimeout = 180.f;   // seconds one download may take
    // Missing from a file that omits it; the manager then stays inert.
    std::optional<PlatformConfig> Android;
    std::optional<PlatformConfig> iOS;
    std::optional<PlatformConfig> instanceGame;

    const std::optional<PlatformConfig>& Platform() const { return Android; }
    float GetErrorRetryInterval() const { return AdsErrorRetryInterval; }
    float GetDownloadTimeout() const { return AdsDownloadTimeout; }

    static const engine::FieldTable<BaseAdapterConfig>& Fields();
};

}  // namespace KivFramework::Ads

namespace engine {

// An optional record: null or absent is none.
template <typename X>
struct JsonCodec<std::optional<X>> {
    static void Write(const std::optional<X>& v, Json& out) {
        if (v) JsonCodec<X>::Write(*v, out);
        else out = nullptr;
    }
    static void Read(std::optional<X>& v, const Json& j, const std::string& path, ReadErrors& errs) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        X x = v.value_or(X{});
        const size_t before = errs.paths.size();
        JsonCodec<X>::Read(x, j, path, errs);
        if (errs.paths.size() == before) v = std::move(x);
    }
    static bool FromText(std::optional<X>& v, std::string_view text) {
        X x{};
        if (!JsonCodec<X>::FromText(x, text)) return false;
        v = std::move(x);
        return true;
    }
};

}  // namespace engine
