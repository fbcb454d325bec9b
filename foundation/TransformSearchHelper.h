#pragma once
// Depth-first, pre-order walks over a transform's descendants, shared by both families of
// transform helpers. Names are lower-cased in ASCII only: object names are ASCII identifiers and
// the result must not depend on the device locale.
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace KivFramework::TransformSearchHelper {

std::string ToLowerAscii(std::string_view s);

// The first descendant for which pred(name) holds.
template <typename Pred>
engine::Transform* FindFirst(const engine::Transform* parent, const Pred& pred) {
    if (!parent || !parent->gameObject()) return nullptr;
    for (const auto& child : parent->gameObject()->children()) {
        if (pred(child->name)) return child->transform();
        if (engine::Transform* t = FindFirst(child->transform(), pred)) return t;
    }
    return nullptr;
}

// Every descendant for which pred(name) holds, without searching below a match.
template <typename Pred>
void FindAll(const engine::Transform* parent, const Pred& pred, std::vector<engine::GameObject*>& out) {
    if (!parent || !parent->gameObject()) return;
    for (const auto& child : parent->gameObject()->children()) {
        if (pred(child->name))
            out.push_back(child.get());
        else
            FindAll(child->transform(), pred, out);
    }
}

// The siblings of `first` (itself included) whose names start with `prefix`, in hierarchy order.
std::vector<engine::GameObject*> SiblingsWithPrefix(const engine::Transform* first, std::string_view prefix,
                                                    bool includeInactive);

}  // namespace KivFramework::TransformSearchHelper
