/*
 * Moves a playhead along a timeline and applies the tracks to the scene. Play resolves each track
 * to a transform in `outputs_`, which runs parallel to the asset's tracks; Update then feeds frame
 * time to Advance, which settles the end of the timeline, records cues and calls Evaluate. `time_`
 * and `cueFrom_` move together, so that a cue is recorded once per pass. Without a rebind, changed
 * bindings have no effect on outputs already resolved.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Outputs, playhead and `builtFor_` are left at their defaults, so a copy with an asset resolves
// its own outputs on its first Play instead of driving those of the source.
PlayableDirector::PlayableDirector(const PlayableDirector& o)
    : Behaviour(o), playableAsset(o.playableAsset), extrapolationMode(o.extrapolationMode),
      timeUpdateMode(o.timeUpdateMode), bindings_(o.bindings_) {}

double PlayableDirector::duration() const {
    const TimelineAsset* a = playableAsset.get();
    if (!a || a->tracks.empty()) return 0.0;
    return a->duration;
}

void PlayableDirector::set_time(double t) {
    const double d = duration();
    time_ = std::isfinite(t) ? std::clamp(t, 0.0, d) : 0.0;
    // Moving the cue mark along skips the clips passed over, and also one that starts exactly
    // here. At time 0 Play sets the mark back to -1, so clips at the start still fire.
    cueFrom_ = time_;
    Evaluate();
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    // The track count is compared as well, because `outputs_` is indexed by track and the same
    // asset may have gained or lost tracks since the last rebind.
    if (!(builtFor_ == playableAsset) || outputs_.size() != (playableAsset ? playableAsset->tracks.size() : 0))
        RebindPlayableGraphOutputs();
    state_ = PlayState::Playing;
    if (time_ <= 0.0) {
        cues_.clear();
        // Cue ranges leave out their lower end, so the mark must lie below 0 for a clip starting
        // at 0 to fire.
        cueFrom_ = -1.0;
    }
    FireCues(cueFrom_, time_);
    Evaluate();
    // Covers a playhead already at the end and a timeline of length 0, which under None stops
    // within this call.
    if (time_ >= duration() && extrapolationMode == DirectorWrapMode::None) Stop();
}

void PlayableDirector::Play(TimelineAsset* asset) {
    if (!(playableAsset == asset)) {
        // Stopping first rewinds the playhead and clears the Playing state, which would otherwise
        // make Play return at once. Passing the current asset skips this, so a paused timeline
        // goes on from where it was.
        Stop();
        playableAsset = asset;
    }
    Play();
}

void PlayableDirector::Pause() { state_ = PlayState::Paused; }

// Stop leaves the state Paused too, so Resume also starts a stopped director, from time 0.
void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) Play();
}

void PlayableDirector::Stop() {
    state_ = PlayState::Paused;
    time_ = 0.0;
    cueFrom_ = -1.0;
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) return;
    switch (timeUpdateMode) {
    case DirectorUpdateMode::GameTime: Advance(Time::deltaTime()); break;
    case DirectorUpdateMode::UnscaledGameTime: Advance(Time::unscaledDeltaTime()); break;
    case DirectorUpdateMode::Manual: break;
    }
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::Advance(double seconds) {
    if (state_ != PlayState::Playing) return;
    // A negative or non-finite step counts as 0, so the playhead cannot run backwards or become
    // NaN.
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    const double d = duration();
    double next = time_ + seconds;
    if (next >= d) {
        switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // Later steps land on `d` again; the cue range is then empty and nothing fires twice.
            next = d;
            break;
        case DirectorWrapMode::Loop:
            if (d > 0.0) {
                FireCues(cueFrom_, d);
                // The overshoot carries into the new pass: with a length of 2, a step of 0.3 from
                // 1.9 gives 2.2 and lands on 0.2. The length is checked above because fmod by 0
                // yields NaN.
                next = std::fmod(next, d);
                cues_.clear();
                cueFrom_ = -1.0;
            } else {
                next = 0.0;
            }
            break;
        case DirectorWrapMode::None:
            // The last frame is evaluated at the exact end before Stop rewinds. Stop does not
            // evaluate, so the outputs keep that frame.
            time_ = d;
            FireCues(cueFrom_, d);
            Evaluate();
            Stop();
            return;
        }
    }
    time_ = next;
    FireCues(cueFrom_, time_);
    Evaluate();
}

void PlayableDirector::FireCues(double from, double to) {
    const TimelineAsset* a = playableAsset.get();
    if (!a || !(to > from)) return;
    for (size_t t = 0; t < a->tracks.size(); ++t) {
        const TimelineTrack& track = a->tracks[t];
        if (track.type != TrackType::Audio && track.type != TrackType::Camera) continue;
        for (size_t c = 0; c < track.clips.size(); ++c) {
            const double s = track.clips[c].start;
            // The range is open below and closed above. A clip at 1.0 fires on the step from 0.9
            // to 1.0 and not on the one from 1.0 to 1.1. The cue stores `to`, the playhead after
            // the step, not the clip's start.
            if (s > from && s <= to) cues_.push_back({static_cast<int>(t), static_cast<int>(c), to});
        }
    }
    cueFrom_ = to;
}

void PlayableDirector::Evaluate() {
    const TimelineAsset* a = playableAsset.get();
    if (!a) return;
    const double d = duration();
    const size_t n = std::min(a->tracks.size(), outputs_.size());
    for (size_t i = 0; i < n; ++i) {
        const TimelineTrack& track = a->tracks[i];
        Transform* out = outputs_[i].transform.get();
        if (!out) continue;
        switch (track.type) {
        case TrackType::Position: {
            Vector3 p;
            if (track.Sample(time_, p)) out->localPosition = p;
            break;
        }
        case TrackType::Activation: {
            bool on = false;
            // A clip's end is exclusive, so of two adjoining clips only one holds at the seam. At
            // the timeline's end that would switch off the last frame, so a clip reaching the end
            // stays on: with length 4, a clip from 2 to 4 is on at 4, while one from 1 to 2 is off
            // at 2.
            for (const auto& c : track.clips)
                if (time_ >= c.start && (time_ < c.end || (time_ >= d && c.end >= d))) on = true;
            if (out->gameObject()->activeSelf() != on) out->gameObject()->SetActive(on);
            break;
        }
        case TrackType::Audio:
        case TrackType::Camera: break;
        }
    }
}

void PlayableDirector::SetGenericBinding(std::string_view key, Object* target) {
    for (auto& b : bindings_)
        if (b.key == key) {
            b.target = target;
            return;
        }
    bindings_.push_back({std::string(key), Ref<Object>(target)});
}

Object* PlayableDirector::GetGenericBinding(std::string_view key) const {
    for (const auto& b : bindings_)
        if (b.key == key) return b.target.get();
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(std::string_view key) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.key == key; });
}

// An explicit binding wins. With none, or with a target that is no animator, game object or
// component, the key is looked up as an object name from the director's own object. Only an
// animator supplies a full avatar; the other cases set just the root.
Transform* PlayableDirector::Resolve(const TimelineTrack& track) const {
    Object* target = GetGenericBinding(track.binding);
    Avatar skeleton;
    if (auto* anim = dynamic_cast<Animator*>(target)) {
        skeleton = anim->GetAvatar();
    } else if (auto* go = dynamic_cast<GameObject*>(target)) {
        skeleton.root = go->transform();
    } else if (auto* comp = dynamic_cast<Component*>(target)) {
        skeleton.root = comp->transform();
    } else if (gameObject()) {
        GameObject* named = gameObject()->FindDeep(track.binding);
        if (named) {
            if (auto* anim2 = named->GetComponent<Animator>()) skeleton = anim2->GetAvatar();
            else skeleton.root = named->transform();
        }
    }
    if (!skeleton.isValid()) return nullptr;
    if (track.bone.empty()) return skeleton.root.get();
    return skeleton.FindBone(track.bone);
}

void PlayableDirector::RebindPlayableGraphOutputs() {
    builtFor_ = playableAsset;
    outputs_.clear();
    const TimelineAsset* a = playableAsset.get();
    if (!a) return;
    outputs_.resize(a->tracks.size());
    size_t cueClips = 0;
    for (size_t i = 0; i < a->tracks.size(); ++i) {
        const TimelineTrack& track = a->tracks[i];
        if (track.type == TrackType::Audio || track.type == TrackType::Camera) {
            cueClips += track.clips.size();
            // Cue tracks keep an empty output, so that indices still match the asset's tracks.
            continue;
        }
        outputs_[i].transform = Resolve(track);
        if (!outputs_[i].transform)
            Debug::LogWarning("Timeline '" + a->name + "': no output for track '" + track.binding +
                              (track.bone.empty() ? std::string() : "/" + track.bone) + "'");
    }
    // Cues of one pass fit without growing, so a playing timeline allocates nothing.
    cues_.reserve(cueClips);
}

Transform* PlayableDirector::ResolvedOutput(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= outputs_.size()) return nullptr;
    return outputs_[static_cast<size_t>(track)].transform.get();
}

// The copied bindings still name the source's targets; the clone map redirects them.
void PlayableDirector::OnCloned(const CloneMap& map) {
    for (auto& b : bindings_) b.target.Remap(map);
}

}  // namespace engine
