#include "engine/media/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/Files.h"

#include <filesystem>
#include <system_error>

namespace engine {

void VideoPlayer::Prepare() {
    prepared_ = false;
    // A file that is not there or holds nothing is not a video; its size is all we look at (clips
    // are megabytes, nothing is decoded headless).
    std::error_code ec;
    const auto size = Files::Exists(url) ? std::filesystem::file_size(url, ec) : 0;
    preparing_ = !ec && size > 0;
    prepareFrame_ = Time::frameCount();
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track == 0) audioTarget = source;
}

void VideoPlayer::Play() {
    if (!prepared_) return;
    playing_ = true;
    played_ = 0.f;
}

void VideoPlayer::Stop() {
    playing_ = false;
    played_ = 0.f;
}

void VideoPlayer::Update() {
    if (preparing_ && Time::frameCount() > prepareFrame_) {
        preparing_ = false;
        prepared_ = true;
    }
    if (!playing_) return;
    played_ += Time::deltaTime();
    if (played_ < ClipSeconds) return;
    played_ = 0.f;
    if (!isLooping) playing_ = false;
    loopPointReached.Invoke(this);
}

}  // namespace engine
