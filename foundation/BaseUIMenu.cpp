/*
 * Supplies the default behaviour of a screen, an Init that does nothing and a Pop through the UI
 * stack, and reads text parameters of pushes.
 */
#include "foundation/BaseUIMenu.h"

#include "foundation/CanvasManager.h"

#include <string_view>

namespace KivFramework::UI {

std::string GetParamText(const InitParams& params, size_t index, std::string fallback) {
    if (index >= params.size()) return fallback;
    const std::any& a = params[index];
    // any_cast matches the exact stored type, so each kind of text needs its own try.
    if (const auto* s = std::any_cast<std::string>(&a)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&a)) return std::string(*v);
    // A null C string gives the fallback, since std::string cannot be built from one.
    if (const auto* c = std::any_cast<const char*>(&a)) return *c ? std::string(*c) : fallback;
    return fallback;
}

void BaseUIMenu::Init(const InitParams&) {}

void BaseUIMenu::Pop() { CanvasManager::PopSelf(this, false); }

}  // namespace KivFramework::UI
