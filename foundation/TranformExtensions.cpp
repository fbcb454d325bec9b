/*
 * Finds descendants of a transform by exact name or by name prefix, and counts its children. Most
 * searches hand a name test to the shared depth-first walks FindFirst and FindAll, which also deal
 * with a null parent. The two lower-cased prefix searches loop over the direct children themselves
 * and use the case-sensitive searches for what lies below. Nothing is kept between calls, and the
 * returned pointers still belong to the object tree.
 */
#include "foundation/TranformExtensions.h"

#include "foundation/FrameworkTranformExtensions.h"

#include "foundation/TransformSearchHelper.h"

namespace search = KivFramework::TransformSearchHelper;

engine::Transform* TranformExtensions::FindDeepChild(engine::Transform* aParent, std::string_view aName) {
    return search::FindFirst(aParent, [aName](const std::string& n) { return n == aName; });
}

engine::Transform* TranformExtensions::FindDeepChildToLower(engine::Transform* aParent,
                                                            std::string_view aName) {
    // Lowered once here, since the test runs for every visited object. The lambda can hold it by
    // reference because the walk ends before this function returns.
    const std::string want = search::ToLowerAscii(aName);
    return search::FindFirst(aParent,
                             [&want](const std::string& n) { return search::ToLowerAscii(n) == want; });
}

engine::Transform* TranformExtensions::FindDeepChildWithStartName(engine::Transform* aParent,
                                                                  std::string_view startName) {
    return search::FindFirst(aParent, [startName](const std::string& n) { return n.starts_with(startName); });
}

std::vector<engine::GameObject*> TranformExtensions::FindDeepChildsWithStartName(engine::Transform* aParent,
                                                                                 std::string_view startName) {
    std::vector<engine::GameObject*> out;
    search::FindAll(
        aParent, [startName](const std::string& n) { return n.starts_with(startName); }, out);
    return out;
}

engine::Transform* TranformExtensions::FindDeepChildWithStartNameToLower(engine::Transform* aParent,
                                                                         std::string_view startName) {
    if (!aParent || !aParent->gameObject()) return nullptr;
    const std::string prefix = search::ToLowerAscii(startName);
    for (const auto& child : aParent->gameObject()->children()) {
        if (search::ToLowerAscii(child->name).starts_with(prefix)) return child->transform();
        // The prefix is already lowered: with "Btn", a direct child "BTN_Ok" matches, while deeper
        // down "btn_ok" matches and "BTN_Ok" does not.
        if (engine::Transform* t = FindDeepChildWithStartName(child->transform(), prefix)) return t;
    }
    return nullptr;
}

std::vector<engine::GameObject*> TranformExtensions::FindDeepChildsWithStartNameToLower(
    engine::Transform* aParent, std::string_view startName) {
    std::vector<engine::GameObject*> out;
    if (!aParent || !aParent->gameObject()) return out;
    const std::string prefix = search::ToLowerAscii(startName);
    for (const auto& child : aParent->gameObject()->children()) {
        if (search::ToLowerAscii(child->name).starts_with(prefix)) {
            out.push_back(child.get());
            // A match hides its own subtree, as in FindAll, so a child and its descendants are not
            // both listed.
            continue;
        }
        auto below = FindDeepChildsWithStartName(child->transform(), prefix);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

std::vector<engine::GameObject*> TranformExtensions::FindChildsSameDeep(engine::Transform* trans,
                                                                        std::string_view startName,
                                                                        bool includeInactive) {
    // No match gives nullptr, which the helper turns into an empty list. The first match may be
    // inactive: it still decides whose children are listed, but is itself left out when
    // includeInactive is false.
    return KivFramework::TransformSearchHelper::SiblingsWithPrefix(FindDeepChildWithStartName(trans, startName),
                                                                   startName, includeInactive);
}

int TranformExtensions::GetChildCount(engine::Transform* trans, bool includeInactive) {
    return KivFramework::ExtensionMethods::TranformExtensions::GetChildCount(trans, includeInactive);
}
