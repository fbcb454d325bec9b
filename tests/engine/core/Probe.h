#pragma once
// A behaviour that writes every lifecycle call into a shared journal ("name.Awake"), with optional
// actions per call, for lifecycle and ordering tests.
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The journal as one string, "a.Awake a.OnEnable ...", then cleared.
inline std::string TakeJournal() {
    std::string out;
    for (auto& l : Journal()) out += (out.empty() ? "" : " ") + l;
    Journal().clear();
    return out;
}

struct Probe : engine::Behaviour {
    ENGINE_COMPONENT(Probe)
    using Action = std::function<void(Probe&)>;
    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    bool logUpdates = true;
    int updates = 0;

    void Note(const char* what) { Journal().push_back(name() + "." + what); }
    void Awake() override { Note("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Note("OnEnable"); if (onEnable) onEnable(*this); }
    void Start() override { Note("Start"); if (onStart) onStart(*this); }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(*this); }
    void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(*this); }
};

// Counts how many are alive, to show that coroutine frames and objects are really freed.
struct LiveCounter {
    static inline int live = 0;
    LiveCounter() { ++live; }
    LiveCounter(const LiveCounter&) { ++live; }
    ~LiveCounter() { --live; }
};

}  // namespace enginetest
