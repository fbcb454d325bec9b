#include "foundation/TransformSearchHelper.h"

namespace KivFramework::TransformSearchHelper {

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace KivFramework::TransformSearchHelper
