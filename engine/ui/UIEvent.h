#pragma once
// The listener list of a widget (Button.onClick, Toggle.onValueChanged, ...). Listeners are
// runtime subscriptions: a cloned widget starts with none, so a copy never calls back into the
// template's owners.
#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class UIEvent : public Event<Args...> {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) : Event<Args...>() {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    uint64_t AddListener(typename Event<Args...>::Handler h) { return this->Add(std::move(h)); }
    // Dropped once `owner` dies.
    uint64_t AddListener(Object* owner, typename Event<Args...>::Handler h) { return this->Add(owner, std::move(h)); }
    void RemoveListener(uint64_t id) { this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
