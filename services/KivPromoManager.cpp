/*
 * Keeps three things in step: the parsed promotion list, an index from location to positions in
 * that list, and a disk cache of media files. OnReceivePromoData replaces the list, stops the
 * running download, rebuilds the index and starts CRDownloadData, which fills in the downloaded
 * paths of the promotions one by one. IsDataReady reads those paths together with the stage saved
 * in the player prefs, and the play methods get their promotion through it. The index holds plain
 * positions, so the list and the index must change together.
 */
#include "services/KivPromoManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/net/Http.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/media/MoviePlayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"

#include <charconv>
#include <filesystem>

namespace KivFramework::Promo {

namespace {

// 1 << 20 is 1,048,576 bytes; a longer text is refused before any parsing.
constexpr size_t kMaxListBytes = 1u << 20;

bool OnLocalNetwork() {
    return engine::Platform::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool FetchableScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

int StageReached() { return engine::PlayerPrefs::GetInt(KivPromoManager::LEVEL_KEY, 0); }

// The base name of a cached file as the number it is named by (0 when it is not one).
int32_t FileNumber(const std::string& path) {
    // The minus sign is part of the number: "-468965076.mp4" gives -468965076. A stem such as
    // "12ab" gives 0, because the digits must run to its end.
    const std::string stem = std::filesystem::path(path).stem().string();
    int32_t n = 0;
    auto res = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    return res.ec == std::errc() && res.ptr == stem.data() + stem.size() ? n : 0;
}

}  // namespace

// No value means the text as a whole was refused, while an empty vector means a valid array
// without a usable record. Callers tell the two apart.
std::optional<std::vector<PromoData>> KivPromoManager::ParsePromoList(std::string_view text) {
    if (text.size() > kMaxListBytes) return std::nullopt;
    const auto j = engine::ParseJson(text, kMaxListBytes, 16);
    if (!j || !j->is_array()) return std::nullopt;
    std::vector<PromoData> out;
    for (const auto& item : *j) {
        // The cap counts kept records only, so unreadable ones do not use up any of the 256
        // places.
        if (out.size() >= kMaxPromotions) break;
        PromoData p;
        engine::ReadErrors errs;
        if (!engine::FromJson(item, p, &errs)) {
            engine::Debug::LogWarning("KivPromoManager: a promotion that cannot be read is left out (" + errs.First() + ")");
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Directories and host do not enter the name, so two URLs that end in the same file name share one
// cached file per extension. An empty result means there is nothing to download for that URL, and
// CRDownloadData skips it.
std::string KivPromoManager::SlotName(const std::string& url) {
    if (url.empty()) return {};
    if (!FetchableScheme(url)) {
        engine::Debug::LogWarning("KivPromoManager: only http and https files are downloaded");
        return {};
    }
    // Only the path names a file: "http://host" has none.
    const size_t path = url.find('/', url.find("://") + 3);
    if (path == std::string::npos) return {};
    const std::optional<std::string> file = Utility::GetUrlFilename(url);
    if (!file || file->empty()) return {};
    // The name becomes a file in the save folder: a backslash is a separator on some systems.
    if (file->find('\\') != std::string::npos) return {};
    // Without a dot, find gives npos and substr keeps the whole name. "clip.v2.mp4" becomes
    // "clip", and a name that starts with a dot becomes empty.
    return file->substr(0, file->find('.'));
}

// The bytes are mixed as unsigned values, so the result does not depend on the signedness of char.
// "a" hashes to 3826002220, which as a signed number is -468965076. Changing this function would
// orphan the files already cached under the old numbers.
int32_t KivPromoManager::NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

std::string KivPromoManager::CachePath(std::string_view name, const char* extension) {
    return (std::filesystem::path(Utility::GetSavePath()) / (std::to_string(NameHash(name)) + "." + extension)).string();
}

bool KivPromoManager::OnReceivePromoData(const std::string& json) {
    allPromoData = ParsePromoList(json);
    if (!allPromoData) engine::Debug::LogWarning("KivPromoManager: across_promo is not a list of promotions");
    // The old coroutine works with positions in the previous list, so it has to end before the
    // index is rebuilt and a new pass starts.
    StopDownload();
    mLocationToPromoDataList.clear();
    // With an unreadable list the index stays empty, no download starts and the change event is
    // not raised.
    if (!allPromoData) return true;
    for (size_t i = 0; i < allPromoData->size(); ++i) mLocationToPromoDataList[(*allPromoData)[i].location].push_back(i);
    mDownloadThread = StartCoroutine(CRDownloadData());
    // Listeners run once the new index is in place, but files may still be missing, so they should
    // ask IsDataReady before showing anything.
    EventOnDataChanged.Invoke();
    return true;
}

// Clearing the handle makes IsDownloading false. The request is aborted separately, because
// stopping the coroutine only ends the waiting for it. Calling this with nothing running does no
// harm.
void KivPromoManager::StopDownload() {
    if (mDownloadThread) StopCoroutine(mDownloadThread);
    mDownloadThread = 0;
    if (mWebRequest && !mWebRequest->isDone()) mWebRequest->Abort();
    mWebRequest.reset();
}

bool KivPromoManager::IsDataReady(const std::string& location) {
    if (!allPromoData) return false;
    auto it = mLocationToPromoDataList.find(location);
    if (it == mLocationToPromoDataList.end()) return false;
    const int stage = StageReached();
    for (size_t i : it->second) {
        const PromoData& p = (*allPromoData)[i];
        // One file of either kind is enough. A promotion with max_stage 5 is held back at stage 4
        // and counts from stage 5 on.
        if (p.max_stage <= stage && (!p.VideoFileDownloaded.empty() || !p.ImageFileDownloaded.empty())) return true;
    }
    return false;
}

// The pointer leads into allPromoData and dangles once the next list arrives, so take what is
// needed from it at once and do not store it.
const PromoData* KivPromoManager::GetPromoDataForLocation(const std::string& location) {
    if (!IsDataReady(location)) return nullptr;
    const int stage = StageReached();
    std::vector<size_t> eligible;
    // The index operator cannot add an empty entry here, since IsDataReady has already found the
    // location.
    for (size_t i : mLocationToPromoDataList[location])
        if ((*allPromoData)[i].max_stage <= stage) eligible.push_back(i);
    if (eligible.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(eligible.size()));
    return &(*allPromoData)[eligible[static_cast<size_t>(pick)]];
}

std::unique_ptr<VideoHandler> KivPromoManager::PlayVideo(engine::RawImage* holder, const std::string& location,
                                                         std::function<void()> endCallback,
                                                         std::shared_ptr<engine::RenderTexture> renderTexture) {
    const PromoData* promo = GetPromoDataForLocation(location);
    if (!promo) return nullptr;
    return std::make_unique<VideoHandler>(holder, *promo, std::move(endCallback), std::move(renderTexture));
}

void KivPromoManager::PlayVideoFullscreen(const std::string& location, std::function<void()> callback,
                                          float safeStateWaitTime) {
    const PromoData* promo = GetPromoDataForLocation(location);
    if (!promo) return;
    // The coroutine gets its own copy of the URL, because the list may be replaced while it waits
    // for a safe state. It is the remote address that is played, not the cached file.
    StartCoroutine(CRPlayVideoFullscreen(promo->videoUrl, std::move(callback), safeStateWaitTime));
}

engine::Routine KivPromoManager::CRPlayVideoFullscreen(std::string videoUrl, std::function<void()> callback,
                                                       float safeStateWaitTime) {
    float wait = safeStateWaitTime;
    // Waits until showing is safe or the time is used up. A wait time of 0 skips the loop and
    // leaves the single check below.
    while (wait > 0.f && !IsSafeToShow()) {
        co_await engine::NextFrame{};
        wait -= engine::Time::deltaTime();
    }
    if (!IsSafeToShow()) {
        engine::Debug::LogWarning("Current state does not safe to show cross promo");
        // Giving up here does not run the callback. A URL refused for its scheme further down
        // still reaches it.
        co_return;
    }
    UI::CanvasManager::ShowSystemLoadingPopup(true);
    // The popup goes up a frame before the movie is started and comes down a frame after that
    // call.
    co_await engine::NextFrame{};
    if (FetchableScheme(videoUrl)) engine::MoviePlayer::PlayFullScreenMovie(videoUrl, engine::MoviePlayer::ControlMode::CancelOnInput);
    else engine::Debug::LogWarning("KivPromoManager: only http and https videos are played");
    co_await engine::NextFrame{};
    UI::CanvasManager::ShowSystemLoadingPopup(false);
    if (callback) callback();
}

engine::Routine KivPromoManager::CRDownloadData() {
    if (!allPromoData) {
        mDownloadThread = 0;
        co_return;
    }
    const std::string folder = Utility::GetSavePath();
    const std::string temp = (std::filesystem::path(folder) / PromoTempFile).string();
    // A temp file found at the start is left from an interrupted pass and may be incomplete.
    if (engine::Files::Exists(temp)) {
        engine::Files::Delete(temp);
        co_await engine::NextFrame{};
    }

    struct Slot {
        std::string name;
        std::string url;
        const char* extension;
    };
    // Built in list order, so slots[i] belongs to promotion i throughout the coroutine.
    std::vector<std::pair<Slot, Slot>> slots;
    for (const PromoData& p : *allPromoData)
        slots.push_back({{SlotName(p.videoUrl), p.videoUrl, VideoFileExtension}, {SlotName(p.imageUrl), p.imageUrl, ImageFileExtension}});

    // Cached files that no promotion names any more.
    std::vector<std::string> stale;
    // Each .mp4 or .api file in the save folder counts as part of this cache, so other code must
    // not keep files with these extensions there. Names are compared by hash, the only trace of
    // the URL in a cached file's name.
    for (const char* ext : {VideoFileExtension, ImageFileExtension}) {
        std::vector<std::string> listed;
        for (const std::string& f : engine::Files::ListFiles(folder))
            if (std::filesystem::path(f).extension() == std::string(".") + ext) listed.push_back(f);
        co_await engine::NextFrame{};
        for (const std::string& f : listed) {
            bool named = false;
            for (const auto& [video, image] : slots) {
                const Slot& s = std::string(ext) == VideoFileExtension ? video : image;
                named = named || (!s.name.empty() && NameHash(s.name) == FileNumber(f));
            }
            if (!named) stale.push_back(f);
        }
    }

    for (size_t i = 0; i < slots.size(); ++i) {
        while (mWebRequest && !mWebRequest->isDone()) co_await engine::NextFrame{};
        while (!IsSafeToDownload()) co_await engine::NextFrame{};
        for (const Slot* slot : {&slots[i].first, &slots[i].second}) {
            if (slot->name.empty()) continue;
            while (!IsSafeToDownload() || !OnLocalNetwork()) co_await engine::NextFrame{};
            const std::string target = CachePath(slot->name, slot->extension);
            // An existing target counts as complete, because files get their final name only after
            // a successful download.
            if (engine::Files::Exists(target)) continue;
            engine::HttpRequest request = engine::HttpRequest::Get(slot->url);
            // All downloads share this one temp path, which is why they run strictly one after
            // another.
            request.downloadPath = temp;
            request.maxBodyBytes = MaxDownloadBytes;
            mWebRequest = engine::Http::Send(std::move(request));
            while (!mWebRequest->isDone()) co_await engine::NextFrame{};
            if (mWebRequest->result() != engine::HttpResult::Success) {
                engine::Debug::LogWarning("KivPromoManager: a promotion file could not be downloaded (" +
                                          mWebRequest->error() + ")");
                engine::Files::Delete(temp);
                // A failed file is not retried in this pass: after the pause, 3 seconds by
                // default, the loop goes on to the next slot.
                co_await engine::WaitForSeconds(ErrorWaitTime);
                continue;
            }
            co_await engine::NextFrame{};
            if (engine::Files::Exists(temp)) {
                engine::Files::Move(temp, target, true);
                co_await engine::NextFrame{};
            }
        }
        // The paths are set by what is on disk, so files cached in an earlier session count just
        // like fresh ones.
        PromoData& p = (*allPromoData)[i];
        const Slot& video = slots[i].first;
        const Slot& image = slots[i].second;
        if (!video.name.empty() && engine::Files::Exists(CachePath(video.name, video.extension)))
            p.VideoFileDownloaded = CachePath(video.name, video.extension);
        if (!image.name.empty() && engine::Files::Exists(CachePath(image.name, image.extension)))
            p.ImageFileDownloaded = CachePath(image.name, image.extension);
    }

    // Deletion comes last, so a pass stopped early leaves the old files for a later pass to find
    // again.
    for (const std::string& f : stale) {
        engine::Files::Delete(f);
        co_await engine::NextFrame{};
    }
    mWebRequest.reset();
    mDownloadThread = 0;
}

}  // namespace KivFramework::Promo
