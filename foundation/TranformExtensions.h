#pragma once
// The game's searches and counts over a transform's children. Names compare case-sensitively; the
// search is depth first in pre-order (child 1, child 1's descendants, child 2, ...).
#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class TranformExtensions {
public:
    // The first descendant named exactly `aName`; nullptr when none.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, std::string_view aName);
    // As FindDeepChild with both names lower-cased at every depth.
    static engine::Transform* FindDeepChildToLower(engine::Transform* aParent, std::string_view aName);
    // The first descendant whose name starts with `startName`.
    static engine::Transform* FindDeepChildWithStartName(engine::Transform* aParent,
                                                         std::string_view startName);
    // Every such descendant in search order; a match's own descendants are not searched.
    static std::vector<engine::GameObject*> FindDeepChildsWithStartName(engine::Transform* aParent,
                                                                        std::string_view startName);
    // The children of aParent compare in lower case with the lower-cased prefix; below them the
    // names compare case-sensitively with that lower-cased prefix.
    static engine::Transform* FindDeepChildWithStartNameToLower(engine::Transform* aParent,
                                                                std::string_view startName);
    static std::vector<engine::GameObject*> FindDeepChildsWithStartNameToLower(engine::Transform* aParent,
                                                                               std::string_view startName);
    // The siblings (in order) of the first descendant starting with `startName` whose names start
    // with it too; without `includeInactive` the inactive ones are left out.
    static std::vector<engine::GameObject*> FindChildsSameDeep(engine::Transform* trans,
                                                               std::string_view startName,
                                                               bool includeInactive);
    // All children, or only those whose own objects are active.
    static int GetChildCount(engine::Transform* trans, bool includeInactive);

    // The component T of each direct child that has one, in child order (not `trans` itself).
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenFD(engine::Transform* trans) {
        std::vector<T*> out;
        if (!trans || !trans->gameObject()) return out;
        for (const auto& child : trans->gameObject()->children())
            if (T* c = child->GetComponent<T>()) out.push_back(c);
        return out;
    }
};
