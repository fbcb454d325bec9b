#pragma once
// The player of one promotion on one raw image: the promotion's downloaded video into a render
// texture (with its sound on an audio source of the image's object), or its image.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/media/RenderTexture.h"
#include "services/PromoData.h"

#include <functional>
#include <memory>

namespace engine {
class AudioSource;
class RawImage;
class VideoPlayer;
}  // namespace engine

namespace KivFramework::Promo {

class VideoHandler {
public:
    engine::Color BackgroundColor{0.f, 0.f, 0.f, 1.f};

    VideoHandler(engine::RawImage* holder, PromoData promo, std::function<void()> endCallback,
                 std::shared_ptr<engine::RenderTexture> renderTexture);
    ~VideoHandler();
    VideoHandler(const VideoHandler&) = delete;
    VideoHandler& operator=(const VideoHandler&) = delete;

    void SetVolume(float volume);
    bool HasVideo() const { return !VideoData.VideoFileDownloaded.empty(); }
    bool HasImage() const { return !VideoData.ImageFileDownloaded.empty(); }
    void ShowImage(bool cache);
    void PlayVideo(bool loop);
    bool IsPlaying() const;
    void Close(bool freePlayer, bool freeAudio, bool freeRenderTexture);
    void OnLoopPointReached();

    PromoData VideoData;
    const std::shared_ptr<engine::RenderTexture>& RenderTarget() const { return mRenderTexture; }

private:
    engine::Ref<engine::RawImage> mVideoHolder;
    engine::Ref<engine::VideoPlayer> mVideoPlayer;
    engine::Ref<engine::AudioSource> mAudioSource;
    std::function<void()> mEndCallback;
    std::shared_ptr<engine::RenderTexture> mRenderTexture;
    uint64_t mLoopSubscription = 0;
};

}  // namespace KivFramework::Promo
