#pragma once
// The cross-promotion manager: takes the promotion list of the remote value "across_promo", groups
// it by screen location, downloads each promotion's video and image into the save folder (on a
// local-area network only, http and https only, size-capped, to hashed file names) and removes
// cached files no promotion names any more; a screen asks it for a promotion at random.
// The remote configuration hands it the list only when it exists. Main thread only.
#include "engine/core/Event.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"
#include "services/PromoData.h"
#include "services/VideoHandler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpOperation;
class RawImage;
}  // namespace engine

namespace KivFramework::Promo {

class KivPromoManager : public SingletonComponent<KivPromoManager> {
    ENGINE_COMPONENT(KivPromoManager)
public:
    static constexpr const char* LEVEL_KEY = "max_stage";
    static constexpr const char* PromoTempFile = "promodownload.temp";
    static constexpr const char* VideoFileExtension = "mp4";
    static constexpr const char* ImageFileExtension = "api";
    static constexpr size_t kMaxDownloadBytes = size_t{32} << 20;
    static constexpr size_t kMaxPromotions = 256;

    static inline engine::Event<> EventOnDataChanged;
    static inline engine::Event<> EventOnDataDownloaded;

    float ErrorWaitTime = 3.f;
    // A file larger than this is not kept.
    size_t MaxDownloadBytes = kMaxDownloadBytes;

    virtual bool IsDownloading() const { return mDownloadThread != 0; }
    virtual bool IsSafeToDownload() { return true; }
    virtual bool IsSafeToShow() { return true; }
    virtual bool IsDataReady(const std::string& location);
    // The list as JSON text; always true (unreadable text leaves no data).
    virtual bool OnReceivePromoData(const std::string& json);
    // One eligible promotion of the location at random, or null.
    const PromoData* GetPromoDataForLocation(const std::string& location);

    // A player of a promotion of the location on `holder`, or null when none is ready.
    std::unique_ptr<VideoHandler> PlayVideo(engine::RawImage* holder, const std::string& location,
                                            std::function<void()> endCallback,
                                            std::shared_ptr<engine::RenderTexture> renderTexture);
    // Plays a promotion's video full screen, then calls back; without a promotion nothing happens
    // (no call back). A video address of another scheme than http or https is not played.
    void PlayVideoFullscreen(const std::string& location, std::function<void()> callback, float safeStateWaitTime);

    const std::optional<std::vector<PromoData>>& AllPromoData() const { return allPromoData; }

    // The top-level array, or none when the text is not one; records that do not read are dropped.
    static std::optional<std::vector<PromoData>> ParsePromoList(std::string_view text);
    // The cache name of a URL: its file name before the first ".", or "" without a file name or
    // for a scheme other than http and https.
    static std::string SlotName(const std::string& url);
    // Stable 32-bit FNV-1a of a slot name, as the signed number the file is named by.
    static int32_t NameHash(std::string_view name);
    // The save folder's path of a cached file.
    static std::string CachePath(std::string_view name, const char* extension);

protected:
    engine::Routine CRDownloadData();
    engine::Routine CRPlayVideoFullscreen(std::string videoUrl, std::function<void()> callback, float safeStateWaitTime);
    void StopDownload();

    std::optional<std::vector<PromoData>> allPromoData;
    uint64_t mDownloadThread = 0;
    std::shared_ptr<engine::HttpOperation> mWebRequest;
    std::map<std::string, std::vector<size_t>> mLocationToPromoDataList;
};

}  // namespace KivFramework::Promo
