/*
 * Lower-cases names byte by byte and lists the like-named siblings of an object that a search has
 * found.
 */
#include "foundation/TransformSearchHelper.h"

namespace KivFramework::TransformSearchHelper {

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::vector<engine::GameObject*> SiblingsWithPrefix(const engine::Transform* first, std::string_view prefix,
                                                    bool includeInactive) {
    std::vector<engine::GameObject*> out;
    // A root object has no parent to list children from, so the result is empty even if its own
    // name has the prefix.
    if (!first || !first->gameObject()->parent()) return out;
    for (const auto& sibling : first->gameObject()->parent()->children())
        if (sibling->name.starts_with(prefix) && (includeInactive || sibling->activeSelf()))
            out.push_back(sibling.get());
    return out;
}

}  // namespace KivFramework::TransformSearchHelper
