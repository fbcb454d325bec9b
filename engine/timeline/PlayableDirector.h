#pragma once
// Plays a timeline asset on the objects bound to its tracks. While playing, the director advances
// by the frame time of its update mode (scaled game time by default) in the update phase and
// evaluates every track: position tracks set the local position of their output (a bone of the
// bound animator's avatar, so a model whose avatar was handed to the timeline's animator is the
// one that moves), activation tracks switch their object, audio and camera tracks only record a
// cue when the playhead reaches a clip. At the end: Hold keeps the last frame with the state
// still Playing, Loop starts over, None stops. A timeline with no tracks has no length, so it ends
// at once. Outputs are resolved when playing starts and again on RebindPlayableGraphOutputs.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

// A cue of an audio or camera track that the playhead reached.
struct TimelineCue {
    int track = 0;
    int clip = 0;
    double time = 0.0;  // director time when it was reached
};

class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT(PlayableDirector)

    PlayableDirector() = default;
    // Settings, asset and bindings; a copy starts stopped.
    PlayableDirector(const PlayableDirector& o);

    Ref<TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    PlayState state() const { return state_; }
    double time() const { return time_; }
    // Moves the playhead (clamped into [0, duration]) and evaluates there; cues in between are
    // skipped.
    void set_time(double t);
    // The asset's length; 0 without an asset or without tracks.
    double duration() const;

    // From the current time (the start after a stop); nothing when already playing.
    void Play();
    void Play(TimelineAsset* asset);
    void Pause();
    void Resume();
    // Back to time 0, paused. Outputs keep their last evaluated values.
    void Stop();
    // Applies the tracks at the current time.
    void Evaluate();
    // One step of `seconds` as the frame loop does it (tests, Manual mode).
    void Advance(double seconds);

    // Binds a track key to an object: a GameObject, a Transform or an Animator (whose avatar
    // supplies the bones). The next rebind uses it.
    void SetGenericBinding(std::string_view key, Object* target);
    Object* GetGenericBinding(std::string_view key) const;
    void ClearGenericBinding(std::string_view key);
    // Resolves every track's output again (after a model or an avatar changed).
    void RebindPlayableGraphOutputs();
    void RebuildGraph() { RebindPlayableGraphOutputs(); }
    // The resolved output of a track (tests): its transform, or nullptr when unresolved.
    Transform* ResolvedOutput(int track) const;

    const std::vector<TimelineCue>& cues() const { return cues_; }

    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Binding {
        std::string key;
        Ref<Object> target;
    };
    struct Output {
        Ref<Transform> transform;
    };
    Transform* Resolve(const TimelineTrack& track) const;
    void FireCues(double from, double to);

    PlayState state_ = PlayState::Paused;
    double time_ = 0.0;
    double cueFrom_ = -1.0;  // cues at or before this time have fired
    std::vector<Binding> bindings_;
    std::vector<Output> outputs_;
    Ref<TimelineAsset> builtFor_;
    std::vector<TimelineCue> cues_;
};

}  // namespace engine
