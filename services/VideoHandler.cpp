/*
 * Shows a promotion's video or image on a raw image. With a downloaded video, the constructor
 * finds or adds a player and an audio source on the image's object and starts preparing; PlayVideo
 * then leaves a coroutine with the promo manager that starts playback once the player is ready.
 * The player's loop point runs the end callback. The engine objects are held through refs that are
 * checked before use, and Close lets go of them all.
 */
#include "services/VideoHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "services/KivPromoManager.h"

#include <charconv>

namespace KivFramework::Promo {

namespace {

// Reads leading digits only: "640px" gives 640, while "", "abc", "0" and "5000" give 1.
int Dimension(const std::string& text) {
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // A missing or silly size still makes a usable target.
    return res.ec == std::errc() && v > 0 && v <= 4096 ? v : 1;
}

// Holds its own ref and never touches the handler, so the handler may go away during the wait. The
// ref is read again each frame, and a destroyed player ends the routine.
engine::Routine CRPlayWhenPrepared(engine::Ref<engine::VideoPlayer> player, bool loop) {
    for (;;) {
        engine::VideoPlayer* p = player.get();
        if (!p) co_return;
        if (p->isPrepared()) {
            p->isLooping = loop;
            p->Play();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

template <typename T>
T* GetOrAdd(engine::GameObject* go) {
    if (T* t = go->GetComponent<T>()) return t;
    return go->AddComponent<T>();
}

}  // namespace

VideoHandler::VideoHandler(engine::RawImage* holder, PromoData promo, std::function<void()> endCallback,
                           std::shared_ptr<engine::RenderTexture> renderTexture)
    : VideoData(std::move(promo)), mVideoHolder(holder), mEndCallback(std::move(endCallback)),
      mRenderTexture(std::move(renderTexture)) {
    // Without a holder the player and audio refs stay empty, and the playback methods then do
    // nothing.
    if (!holder) return;
    if (HasVideo()) {
        engine::GameObject* go = holder->gameObject();
        engine::VideoPlayer* player = GetOrAdd<engine::VideoPlayer>(go);
        engine::AudioSource* audio = GetOrAdd<engine::AudioSource>(go);
        mVideoPlayer = player;
        mAudioSource = audio;
        // The callback captures this, so the subscription must not outlive the handler: both Close
        // and the destructor remove it.
        mLoopSubscription = player->loopPointReached.Add([this](engine::VideoPlayer*) { OnLoopPointReached(); });
        player->url = VideoData.VideoFileDownloaded;
        player->SetTargetAudioSource(0, audio);
        player->Prepare();
        if (!mRenderTexture)
            mRenderTexture = std::make_shared<engine::RenderTexture>(Dimension(VideoData.width), Dimension(VideoData.height), 16);
        player->targetTexture = mRenderTexture.get();
    }
    // Without a video this shows the texture passed in, or clears the image when that was null.
    holder->texture = mRenderTexture.get();
}

VideoHandler::~VideoHandler() {
    if (engine::VideoPlayer* p = mVideoPlayer.get()) p->loopPointReached.Remove(mLoopSubscription);
}

void VideoHandler::SetVolume(float volume) {
    if (engine::AudioSource* audio = mAudioSource.get()) audio->set_volume(volume);
}

void VideoHandler::ShowImage(bool cache) {
    if (engine::RawImage* holder = mVideoHolder.get()) holder->texture = VideoData.GetImageTexture(cache);
}

void VideoHandler::PlayVideo(bool loop) {
    if (!mVideoPlayer) return;
    KivPromoManager::I()->StartCoroutine(CRPlayWhenPrepared(mVideoPlayer, loop));
}

bool VideoHandler::IsPlaying() const {
    const engine::VideoPlayer* p = mVideoPlayer.get();
    return p && p->isPlaying();
}

void VideoHandler::OnLoopPointReached() {
    if (mEndCallback) mEndCallback();
}

void VideoHandler::Close(bool freePlayer, bool freeAudio, bool freeRenderTexture) {
    if (engine::VideoPlayer* p = mVideoPlayer.get()) {
        p->Stop();
        p->loopPointReached.Remove(mLoopSubscription);
        // A player that is kept stays on the object, where the next handler's GetOrAdd finds it.
        if (freePlayer) engine::Destroy(p);
    }
    if (engine::AudioSource* a = mAudioSource.get()) {
        a->Stop();
        if (freeAudio) engine::Destroy(a);
    }
    if (freeRenderTexture) {
        // ShowImage may have put another texture on the holder; only this handler's own is taken
        // off.
        if (engine::RawImage* holder = mVideoHolder.get(); holder && holder->texture.get() == mRenderTexture.get())
            holder->texture.reset();
        mRenderTexture.reset();
    }
    mEndCallback = nullptr;
    mVideoHolder.reset();
    mVideoPlayer.reset();
    mAudioSource.reset();
}

}  // namespace KivFramework::Promo
