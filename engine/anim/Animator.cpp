/*
 * Plays animator states without poses: it moves a playhead and sends the events it passes.
 * OnEnable enters an animator in a shared registry, which the Animation phase walks once a frame,
 * calling Advance with the frame time scaled by speed. Advance moves the playhead, fires the
 * crossed events, then runs the IK handlers. Play and CrossFade find a state in the controller and
 * hand it to Start, whose serial number lets a running FireEvents notice the change. Lengths,
 * loops and events come from Effective, which applies the overrides.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Animators in the frame, by slot; a removed one leaves nullptr until the next compaction.
struct Registry {
    std::vector<Animator*> list;
    bool hooked = false;
    // While true, OnDisable must leave a hole instead of erasing, or the entries behind it would
    // shift and one would miss its turn.
    bool iterating = false;
    bool holes = false;
};

// Declared early because AdvanceAll uses R and the hook set up inside R calls AdvanceAll.
Registry& R();

void AdvanceAll() {
    Registry& r = R();
    r.iterating = true;
    const float dt = Time::deltaTime();
    // Animators enabled during the pass first advance next frame.
    const size_t n = r.list.size();
    // Walks by index because a handler may enable an animator, and the resulting push_back can
    // move the list's storage.
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = r.list[i]) a->Advance(dt * a->speed);
    r.iterating = false;
    if (r.holes) {
        std::erase(r.list, nullptr);
        r.holes = false;
    }
}

Registry& R() {
    static Registry r;
    if (!r.hooked) {
        // Set before the Engine calls, so that the hook and listener are registered once even if R
        // is entered again from them.
        r.hooked = true;
        Engine::AddHook(Phase::Animation, [] { AdvanceAll(); }, /*persistent=*/true);
        Engine::AddResetListener([] {
            R().list.clear();
            R().holes = false;
        });
    }
    return r;
}

// Gives the name getters something lasting to refer to, since they return by reference.
const std::string kEmpty;

// More loops than this in one advance are not replayed one by one (a near-zero length).
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

// Copies the settings and overrides but not the current state, playhead or refused names.
Animator::Animator(const Animator& o)
    : Behaviour(o), controller(o.controller), speed(o.speed), avatar(o.avatar), cullingMode(o.cullingMode),
      overrides_(o.overrides_) {}

Avatar Animator::GetAvatar() const {
    if (avatar.isValid()) return avatar;
    return Avatar{Ref<Transform>(transform())};
}

void Animator::OnEnable() {
    Registry& r = R();
    // The search prevents a double entry, which would advance the animator twice a frame.
    if (std::find(r.list.begin(), r.list.end(), this) == r.list.end()) r.list.push_back(this);
}

void Animator::OnDisable() {
    Registry& r = R();
    auto it = std::find(r.list.begin(), r.list.end(), this);
    // Being absent is fine: OnDestroy calls this again for an animator that may already be
    // disabled.
    if (it == r.list.end()) return;
    if (r.iterating) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.list.erase(it);
    }
}

void Animator::OnDestroy() { OnDisable(); }

size_t Animator::ActiveCount() {
    Registry& r = R();
    // Holes are left out, so the count is also right in the middle of a pass.
    return static_cast<size_t>(std::count_if(r.list.begin(), r.list.end(), [](Animator* a) { return a != nullptr; }));
}

// Maps a state to the clip that plays for it. Only one step is taken: a replacement is not looked
// up again, and an override whose clip is gone falls back to the state's own clip.
const AnimationClip* Animator::Effective(const AnimationClip* state) const {
    if (!state) return nullptr;
    for (const auto& o : overrides_)
        if (o.baseName == state->name) {
            if (const AnimationClip* c = o.clip.get()) return c;
        }
    return state;
}

void Animator::Refuse(std::string_view what) {
    std::string key(what);
    // Each name is logged once per animator, so a missing state requested every frame does not
    // flood the log.
    if (std::find(refused_.begin(), refused_.end(), key) != refused_.end()) return;
    refused_.push_back(key);
    Debug::LogWarning("Animator of '" + (gameObject() ? gameObject()->name.str() : std::string()) + "': no state '" + key +
                      "'");
}

bool Animator::Start(const AnimationClip* state, float startTime) {
    state_ = state;
    // Remembers which controller the state came from; the getters and Advance test this before
    // they use state_.
    playingFrom_ = controller;
    time_ = std::isfinite(startTime) ? std::max(0.f, startTime) : 0.f;
    // Counts restarts of the same state too, so events left over from the earlier run stop firing.
    ++playSerial_;
    return true;
}

bool Animator::Play(std::string_view stateName, bool force) {
    if (stateName.empty()) {
        Refuse("");
        return false;
    }
    const AnimatorController* c = controller.get();
    const AnimationClip* s = c ? c->Find(stateName) : nullptr;
    if (!s) {
        Refuse(stateName);
        return false;
    }
    // Without force, asking for the state already set keeps its playhead and succeeds, even when a
    // clip that does not loop has ended. A failed request above also leaves the current state
    // running.
    if (!force && s == state_ && playingFrom_ == controller) return true;
    return Start(s, 0.f);
}

bool Animator::Play(int stateHash, bool force) {
    const AnimatorController* c = controller.get();
    const AnimationClip* s = c ? c->FindByHash(stateHash) : nullptr;
    if (!s) {
        Refuse("#" + std::to_string(stateHash));
        return false;
    }
    if (!force && s == state_ && playingFrom_ == controller) return true;
    return Start(s, 0.f);
}

// Switches at once, without blending, and restarts even the current state.
bool Animator::CrossFade(std::string_view stateName, float normalizedStart) {
    const AnimatorController* c = controller.get();
    const AnimationClip* s = (c && !stateName.empty()) ? c->Find(stateName) : nullptr;
    if (!s) {
        Refuse(stateName);
        return false;
    }
    // The start is a fraction of the clip that will really play: 0.25 with a 2 second override
    // begins at 0.5 seconds. Events before that point are skipped.
    const float len = Effective(s)->length;
    return Start(s, std::isfinite(normalizedStart) ? normalizedStart * len : 0.f);
}

bool Animator::CrossFade(int stateHash, float normalizedStart) {
    const AnimatorController* c = controller.get();
    const AnimationClip* s = c ? c->FindByHash(stateHash) : nullptr;
    if (!s) {
        Refuse("#" + std::to_string(stateHash));
        return false;
    }
    const float len = Effective(s)->length;
    return Start(s, std::isfinite(normalizedStart) ? normalizedStart * len : 0.f);
}

const std::string& Animator::currentStateName() const {
    return (state_ && playingFrom_) ? state_->name : kEmpty;
}

// Under an override this is the replacement's name, while currentStateName keeps the controller's.
const std::string& Animator::currentClipName() const {
    const AnimationClip* clip = playingFrom_ ? Effective(state_) : nullptr;
    return clip ? clip->name : kEmpty;
}

float Animator::currentClipLength() const {
    const AnimationClip* clip = playingFrom_ ? Effective(state_) : nullptr;
    return clip ? clip->length : 0.f;
}

bool Animator::currentClipLoops() const {
    const AnimationClip* clip = playingFrom_ ? Effective(state_) : nullptr;
    return clip && clip->loop;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = playingFrom_ ? Effective(state_) : nullptr;
    if (!clip) return 0.f;
    // A clip of no length is over as soon as it starts.
    if (clip->length <= 0.f) return 1.f + time_;
    // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5, meaning two full passes and
    // a half.
    return time_ / clip->length;
}

float Animator::GetClipLength(std::string_view stateName) const {
    const AnimatorController* c = controller.get();
    const AnimationClip* s = c ? c->FindIgnoreCase(stateName) : nullptr;
    // -1 marks an unknown state, since 0 is a possible clip length.
    return s ? Effective(s)->length : -1.f;
}

// A null replacement removes the override. A change also affects the state now playing, because
// Effective is asked anew each time; the playhead stays where it is.
void Animator::SetOverride(std::string_view baseClipName, const AnimationClip* replacement) {
    auto it = std::find_if(overrides_.begin(), overrides_.end(),
                           [&](const Override& o) { return o.baseName == baseClipName; });
    if (!replacement) {
        if (it != overrides_.end()) overrides_.erase(it);
        return;
    }
    Ref<AnimationClip> ref(const_cast<AnimationClip*>(replacement));
    if (it != overrides_.end())
        it->clip = ref;
    else
        overrides_.push_back(Override{std::string(baseClipName), ref});
}

void Animator::ClearOverrides() { overrides_.clear(); }

const AnimationClip* Animator::GetOverride(std::string_view baseClipName) const {
    for (const auto& o : overrides_)
        if (o.baseName == baseClipName) return o.clip.get();
    return nullptr;
}

// Sends the events between two playhead times, both counted from the start of play and not
// wrapped. With a looping 1 second clip, 0.9 to 2.1 covers 0.9 to 1, then a whole pass, then 0 to
// 0.1.
void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    if (clip.events.empty() || !(to > from)) return;
    const uint32_t serial = playSerial_;
    const double len = clip.length;
    // Events with a <= time < b (clip time); one exactly at the end counts when b reaches it.
    // False when a handler changed the state or destroyed the animator.
    auto fireRange = [&](double a, double b) {
        for (const auto& e : clip.events) {
            const double t = e.time;
            if (t < a || !(t < b || (t >= len && b >= len))) continue;
            SendMessage(gameObject(), e.functionName, e.stringParameter);
            if (serial != playSerial_ || !IsAlive()) return false;
        }
        return true;
    };
    if (!clip.loop || len <= 0.0) {
        // One pass. An advance that starts at or past the end has fired everything already (a
        // clip of no length fires its events on its first advance).
        if (from > len || (from == len && from > 0.0)) return;
        // Reaching the end adds 1 to the upper bound so that events exactly at the end fire: for
        // length 2, an advance from 1.9 to 2.1 covers 1.9 up to 3.
        fireRange(from, std::min(to, len > 0.0 ? len : 0.0) + (to >= len ? 1.0 : 0.0));
        return;
    }
    double cycle = std::floor(from / len);
    int loops = 0;
    // The playhead has already moved the full distance, so events of passes beyond the cap are
    // dropped, not postponed.
    while (cycle * len < to && loops < kMaxLoopsPerAdvance) {
        const double start = cycle * len;
        const double a = std::max(from, start) - start;
        const double b = std::min(to, start + len) - start;
        // The end of one loop is the start of the next: fire the end-time events once.
        if (a >= len) {
            cycle += 1.0;
            continue;
        }
        if (!fireRange(a, b)) return;
        cycle += 1.0;
        ++loops;
    }
}

void Animator::Advance(float seconds) {
    // Time never runs backwards: a negative or non-finite step counts as 0, which fires no events
    // but still runs IK.
    if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
    const AnimationClip* clip = playingFrom_ ? Effective(state_) : nullptr;
    if (clip && seconds > 0.f) {
        const double from = time_;
        // Moved before the events fire, so handlers read the new position and a Play from a
        // handler is not overwritten afterwards.
        time_ += seconds;
        FireEvents(*clip, from, time_);
    }
    // An event handler may have destroyed this animator.
    if (IsAlive()) RunIK();
}

void Animator::RunIK() {
    GameObject* go = gameObject();
    if (!go) return;
    const auto& comps = go->components();
    // Most models have no IK handler: look again only when the components changed.
    if (comps.size() != ikScannedCount_) {
        ikScannedCount_ = comps.size();
        hasIK_ = false;
        for (const auto& c : comps)
            if (dynamic_cast<IAnimatorIKHandler*>(c.get())) hasIK_ = true;
    }
    if (!hasIK_) return;
    // The size is read again on each turn because a handler may add or remove components.
    for (size_t i = 0; i < comps.size(); ++i)
        if (auto* ik = dynamic_cast<IAnimatorIKHandler*>(comps[i].get())) ik->OnAnimatorIK(0);
}

}  // namespace engine
