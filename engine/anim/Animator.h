#pragma once
// A clip-time animator: it plays one clip of its controller at a time and knows how far into it
// the playhead is. Every frame (the animation phase, after the updates and the routines) each
// enabled animator advances by the scaled frame time times its speed, sends the events its
// playhead crossed (every loop of a looping clip) as by-name messages to its object, and then
// runs the IK pass of the object's IK handlers. normalizedTime is elapsed time over clip length
// and keeps growing past 1, for looping and one-shot clips alike. Overrides swap the clip a
// state plays (base clip name -> replacement clip). No poses.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Components on an animated object that take part in the IK pass.
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

// Whether an animator keeps animating while off screen. Nothing is culled headless: a flag only.
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1 };

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)

    Animator() = default;
    // Settings and the controller; a copy starts with nothing playing.
    Animator(const Animator& o);

    Ref<AnimatorController> controller;
    float speed = 1.f;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::CullUpdateTransforms;

    // Play by state name or hash. force: restart at 0 even when it is the current state;
    // otherwise the current state goes on, and another state starts at 0. An empty or unknown
    // state changes nothing (logged once per name). False when nothing could be played.
    bool Play(std::string_view stateName, bool force = false);
    bool Play(int stateHash, bool force = false);
    // The target becomes current at once, `normalizedStart` of the way into its clip.
    bool CrossFade(std::string_view stateName, float normalizedStart = 0.f);
    bool CrossFade(int stateHash, float normalizedStart = 0.f);

    // "" when nothing plays.
    const std::string& currentStateName() const;
    // The name of the clip that plays (an override's own name when one replaced it).
    const std::string& currentClipName() const;
    float currentClipLength() const;
    bool currentClipLoops() const;
    bool isPlaying() const { return state_ != nullptr; }
    // Seconds since the state started.
    float time() const { return time_; }
    float normalizedTime() const;

    // Length of the clip a state would play (its override when set); -1 when the controller has
    // no such state. Case-insensitive, as the engine's clip list search is.
    float GetClipLength(std::string_view stateName) const;

    // Base clip name -> replacement. A null clip removes the override.
    void SetOverride(std::string_view baseClipName, const AnimationClip* replacement);
    void ClearOverrides();
    const AnimationClip* GetOverride(std::string_view baseClipName) const;
    size_t overrideCount() const { return overrides_.size(); }

    // IK pass results, set by the IK handlers.
    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    float lookAtWeight() const { return lookAtWeight_; }
    const Vector3& lookAtPosition() const { return lookAtPosition_; }

    // Moves the playhead by `seconds` (already scaled), sending the events it crosses. The frame
    // loop calls this; tests may too.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Animators advanced per frame (tests, benchmarks).
    static size_t ActiveCount();

private:
    struct Override {
        std::string baseName;
        Ref<AnimationClip> clip;
    };
    const AnimationClip* Effective(const AnimationClip* state) const;
    bool Start(const AnimationClip* state, float startTime);
    void Refuse(std::string_view what);
    void FireEvents(const AnimationClip& clip, double from, double to);
    void RunIK();

    const AnimationClip* state_ = nullptr;  // a clip of the controller
    Ref<AnimatorController> playingFrom_;    // the controller state_ belongs to
    float time_ = 0.f;
    uint32_t playSerial_ = 0;               // bumped by every start, so events stop after a change
    std::vector<Override> overrides_;
    float lookAtWeight_ = 0.f;
    Vector3 lookAtPosition_{0.f};
    int slot_ = -1;
    std::vector<std::string> refused_;
    size_t ikScannedCount_ = static_cast<size_t>(-1);
    bool hasIK_ = false;
};

}  // namespace engine
