#pragma once
// Base of the scene managers that must be placed in the scene: the first one created registers
// itself, and T::I() returns it, or nullptr before that and after it is destroyed. A second
// component of the type stays alive and works, but I() keeps returning the first; destroying the
// first leaves I() empty even while the second lives. Never searches, never creates.
//
// Subclasses that override Awake call ManualSingletonComponent<T>::Awake() from theirs; likewise
// OnDestroy.
#include "engine/core/GameObject.h"

namespace KivFramework {

template <typename T>
class ManualSingletonComponent : public engine::Behaviour {
public:
    static T* I() { return instance_.get(); }
    static T* instance() { return instance_.get(); }

    void Awake() override {
        if (instance_.get()) return;
        if (T* self = dynamic_cast<T*>(this)) instance_ = self;
    }

    void OnDestroy() override {
        if (static_cast<engine::Behaviour*>(instance_.get()) == this) instance_.reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace KivFramework
