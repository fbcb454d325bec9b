#pragma once
// By-name messages: a component that answers messages implements MessageTarget and lists its
// handlers in a static table (name -> function taking the optional string argument). SendMessage
// runs the handler of that name on every component of the object that has one, in component
// order. A name no component answers is ignored and logged once per name. There is no symbol
// look-up: only what a table lists can be called.
#include <span>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class MessageTarget {
public:
    using Handler = void (*)(MessageTarget& self, const std::string& argument);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    virtual ~MessageTarget() = default;
    virtual std::span<const Entry> MessageHandlers() const = 0;
};

// The handler body for a member of T taking the string argument, or taking nothing.
template <typename T, void (T::*M)(const std::string&)>
void MessageArg(MessageTarget& self, const std::string& argument) {
    (static_cast<T&>(self).*M)(argument);
}
template <typename T, void (T::*M)()>
void MessageNoArg(MessageTarget& self, const std::string&) {
    (static_cast<T&>(self).*M)();
}

// True when some component handled it. Components of an inactive object, and disabled
// behaviours, still receive messages, as the engine delivers them.
bool SendMessage(GameObject* target, std::string_view methodName, const std::string& argument = {});

// Names logged as unanswered so far (tests).
void ResetUnansweredMessages();

}  // namespace engine
