#pragma once
// The four UI layers. The value is also the index of the layer's root object under the UI root,
// so it is never renumbered.
#include <array>
#include <string_view>

namespace KivFramework::UI {

enum class eUILayer : int { Background = 0, Menu = 1, Popup = 2, AlwaysOnTop = 3 };

inline constexpr int kUILayerCount = 4;
inline constexpr std::array<std::string_view, kUILayerCount> kUILayerNames = {"Background", "Menu", "Popup",
                                                                             "AlwaysOnTop"};

inline constexpr bool IsValidLayer(eUILayer layer) {
    return static_cast<int>(layer) >= 0 && static_cast<int>(layer) < kUILayerCount;
}

}  // namespace KivFramework::UI
