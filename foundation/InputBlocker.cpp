/*
 * Blockers add themselves to one shared list on enable and leave it on disable. Active returns
 * that live list, so enabling or disabling one during a loop over it can invalidate the iterators.
 */
#include "foundation/InputBlocker.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace KivFramework::UI {
namespace {

std::vector<InputBlocker*>& List() {
    static std::vector<InputBlocker*> list;
    // The static initialiser adds the reset listener once, on first use.
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}

}  // namespace

const std::vector<InputBlocker*>& InputBlocker::Active() { return List(); }

void InputBlocker::OnEnable() {
    auto& l = List();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void InputBlocker::OnDisable() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace KivFramework::UI
