#pragma once
// HTML colour text: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" (hex digits, either case) and a few
// colour names. False, with the output untouched, for anything else.
#include "engine/math/Math.h"

#include <string_view>

namespace engine {

class ColorUtility {
public:
    static bool TryParseHtmlString(std::string_view text, Color& out);
};

}  // namespace engine
