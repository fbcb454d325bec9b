#pragma once
// What the fighter code asks of an animation system. The base stores status and play speed and
// plays nothing; KivEngineAnimator drives the engine animator of a model.
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace KivFramework {

class KivBaseAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(KivBaseAnimator)

    // Declared for implementations; nothing sets or raises them.
    std::function<void(const std::string&, const std::vector<std::string>&)> onAnimTriggerEvent;
    std::function<void(const std::string&)> onAnimCompleteCallback;

    virtual const std::string& currentAnimName() const;
    virtual float currentAnimDuration() const { return 0.f; }
    virtual float normalizedTime() const { return 0.f; }
    virtual float GetAnimDuration(const std::string& /*name*/) const { return -1.f; }
    virtual bool status() const { return status_; }
    virtual void set_status(bool value) { status_ = value; }
    virtual float playSpeed() const { return playSpeed_; }
    virtual void set_playSpeed(float value) { playSpeed_ = value; }
    virtual void Play(const std::string& /*animationName*/, bool /*loop*/ = false, bool /*force*/ = false) {}
    virtual void Play(int /*animationId*/, bool /*loop*/ = false, bool /*force*/ = false) {}
    virtual void CrossFade(const std::string& /*animationName*/, float /*duration*/, float /*currentAnimTime*/ = 0.f,
                           float /*transitionTime*/ = 0.f) {}
    virtual void CrossFade(int /*animationId*/, float /*duration*/, float /*currentAnimTime*/ = 0.f,
                           float /*transitionTime*/ = 0.f) {}
    virtual void SetTimeScale(float /*timeScale*/) {}

private:
    bool status_ = false;
    float playSpeed_ = 1.f;
};

}  // namespace KivFramework
