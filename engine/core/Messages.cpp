/*
 * Calls a named handler on the components of one object and reports whether one of them ran.
 * SendMessage walks the components in order, and a name that finds no handler goes into a set
 * shared by all calls, which limits the warning to one per name. That set empties on an engine
 * reset or through ResetUnansweredMessages.
 */
#include "engine/core/Messages.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <set>

namespace engine {
namespace {

std::set<std::string, std::less<>>& Unanswered() {
    static std::set<std::string, std::less<>> names;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The hook is added once, on first use; the set is static, so the lambda needs no capture.
        Engine::AddResetListener([] { names.clear(); });
    }
    return names;
}

}  // namespace

bool SendMessage(GameObject* target, std::string_view methodName, const std::string& argument) {
    if (!target || !target->IsAlive()) return false;
    bool handled = false;
    Engine::DispatchScope scope;
    // Index loop: a handler may add components to the object.
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* receiver = dynamic_cast<MessageTarget*>(comps[i].get());
        if (!receiver || !comps[i]->IsAlive()) continue;
        for (const auto& entry : receiver->MessageHandlers()) {
            if (entry.name != methodName) continue;
            handled = true;
            entry.handler(*receiver, argument);
            // Within one component the first matching entry wins; later components still get the
            // message.
            break;
        }
        // A handler may have destroyed the target, so the remaining components are skipped.
        if (!target->IsAlive()) break;
    }
    if (!handled) {
        auto& names = Unanswered();
        if (names.find(methodName) == names.end()) {
            names.emplace(methodName);
            Debug::LogWarning("SendMessage: no component of '" + target->name + "' answers '" +
                              std::string(methodName) + "'");
        }
    }
    return handled;
}

void ResetUnansweredMessages() { Unanswered().clear(); }

}  // namespace engine
