#pragma once
// Named layers 0-31 of the objects, and masks of them. The engine names 0 "Default", 1
// "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names the rest.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside 0-31.
    static const std::string& LayerToName(int layer);
    // False for an index outside 0-31 or an empty name; a name may name one layer only, so it
    // leaves any layer it named before.
    static bool SetLayerName(int layer, std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
    // Back to the engine's names.
    static void Reset();
};

}  // namespace engine
