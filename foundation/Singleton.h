#pragma once
// Base of the plain-object singletons: T::I() is the one instance, made by T's parameterless
// constructor on first use. A fresh engine (Engine::Reset) is a fresh start: the instance is
// dropped then and the next I() makes a new one, so no registry outlives the objects it names.
// Main thread only.
#include "engine/core/Engine.h"

#include <memory>

namespace KivFramework {

template <typename T>
class Singleton {
public:
    // Never null.
    static T* I() { return instance(); }
    static T* instance() {
        if (!singleton) {
            static bool listening = false;
            if (!listening) {
                listening = true;
                engine::Engine::AddResetListener([] { singleton.reset(); });
            }
            singleton = std::make_unique<T>();
        }
        return singleton.get();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> singleton;
};

}  // namespace KivFramework
