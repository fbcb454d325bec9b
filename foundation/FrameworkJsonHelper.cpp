/*
 * Wraps the text unchecked; an empty text gives invalid JSON, which getJsonArray answers with
 * nullopt.
 */
#include "foundation/FrameworkJsonHelper.h"

namespace KivFramework {

std::string JsonHelper::WrapArray(std::string_view json) {
    std::string out;
    // Eleven characters in front and one closing brace.
    out.reserve(json.size() + 12);
    out += "{ \"array\": ";
    out += json;
    out += "}";
    return out;
}

}  // namespace KivFramework
