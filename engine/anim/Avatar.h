#pragma once
// The skeleton an animator drives: the root under which its bone names are looked up. An avatar is
// a plain handle, so it can be taken from one animator and given to another, which from then on
// drives that skeleton (a timeline bound to the second animator moves the first model's bones).
#include "engine/core/GameObject.h"

#include <string_view>

namespace engine {

struct Avatar {
    Ref<Transform> root;

    bool isValid() const { return static_cast<bool>(root); }
    // The root itself or its first descendant of that exact name; nullptr when there is none.
    Transform* FindBone(std::string_view boneName) const;
};

}  // namespace engine
