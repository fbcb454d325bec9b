/*
 * Maps 32 layer numbers to names and back through one shared table. The first lookup or change
 * creates the table and hooks it to the engine reset, which restores the built-in names.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"

#include <array>

namespace engine {
namespace {

struct Names {
    std::array<std::string, 32> names;
    Names() { Defaults(); }
    void Defaults() {
        names.fill(std::string());
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Names& N() {
    static Names n;
    static bool hooked = false;
    if (!hooked) {
        // Set before registering, so the listener is added once even if N() is entered again.
        hooked = true;
        Engine::AddResetListener([] { N().Defaults(); });
    }
    return n;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3.
    if (name.empty()) return -1;
    const auto& names = N().names;
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= 32) return empty;
    return N().names[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32 || name.empty()) return false;
    auto& names = N().names;
    // A name belongs to one layer: giving "UI" to layer 8 clears slot 5 first.
    for (auto& n : names)
        if (n == name) n.clear();
    names[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name reaches Bit() as -1.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

void LayerMask::Reset() { N().Defaults(); }

}  // namespace engine
