#pragma once
// A video player on an object: plays a local file into a render texture, with its sound routed to
// an audio source. Headless: preparing takes one frame (a missing or empty file never prepares),
// and a clip lasts `ClipSeconds` of game time, after which loopPointReached fires (also at every
// loop of a looping clip).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/media/RenderTexture.h"

#include <string>

namespace engine {

class AudioSource;

class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer)
public:
    static inline float ClipSeconds = 2.f;

    std::string url;  // a local path
    bool isLooping = false;
    Ref<RenderTexture> targetTexture;
    Ref<AudioSource> audioTarget;
    Event<VideoPlayer*> loopPointReached;

    void Prepare();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    void Play();
    void Stop();
    void SetTargetAudioSource(int track, AudioSource* source);

    void Update() override;

private:
    bool preparing_ = false;
    int prepareFrame_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    float played_ = 0.f;
};

}  // namespace engine
