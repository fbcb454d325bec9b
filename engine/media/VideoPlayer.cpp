#include "engine/media/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/Files.h"

namespace engine {

void VideoPlayer::Prepare() {
    prepared_ = false;
    std::string bytes;
    // A file that is not there or holds nothing is not a video.
    preparing_ = Files::ReadAllBytes(url, bytes, 64) && !bytes.empty();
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
