#pragma once
// The framework's searches over a transform's descendants: every name comparison is in lower case
// on both sides, at every depth; depth first in pre-order. (The game has its own, case-sensitive
// TranformExtensions at global scope.)
#include "engine/core/GameObject.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace KivFramework::ExtensionMethods {

class TranformExtensions {
public:
    // The first descendant whose lower-cased name equals the lower-cased `aName`; nullptr when none.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, std::string_view aName);
    static engine::Transform* FindDeepChildLower(engine::Transform* aParent, std::string_view aName);
    // First / all descendants whose lower-cased names start with the lower-cased prefix; a match's
    // own descendants are not searched.
    static engine::Transform* FindDeepChildWithStartName(engine::Transform* aParent,
                                                         std::string_view startName);
    static std::vector<engine::GameObject*> FindDeepChildsWithStartName(engine::Transform* aParent,
                                                                        std::string_view startName);
    // The first descendant whose lower-cased name contains the lower-cased text.
    static engine::Transform* FindDeepChildWithContainName(engine::Transform* aParent,
                                                           std::string_view startName);
    // Finds the first descendant in lower case, then takes its siblings (in order) whose names start
    // with `startName` case-sensitively; without `includeInactive` the inactive ones are left out.
    static std::vector<engine::GameObject*> FindChildsSameDeep(engine::Transform* trans,
                                                               std::string_view startName,
                                                               bool includeInactive);
    static void SetActiveChilds(engine::Transform* trans, bool value);
    // All children, or only those whose own objects are active.
    static int GetChildCount(engine::Transform* trans, bool includeInactive);
    // Destroys every child at once, so the transform has none when this returns.
    static void DeleteAllChilds(engine::Transform* t);

    // The rectangle's size becomes (size, size * aspect) / (size / aspect, size); an aspect of 0
    // leaves it as it is.
    static void SetSizeByWidth(engine::RectTransform* img, float size, float aspect);
    static void SetSizeByHeight(engine::RectTransform* img, float size, float aspect);
    // Active in the hierarchy, and its world rectangle overlaps the UI stack's root and every mask
    // (null masks are skipped). False while there is no UI stack.
    static bool IsVisible(engine::RectTransform* target, std::span<engine::RectTransform* const> masks = {});
};

}  // namespace KivFramework::ExtensionMethods
