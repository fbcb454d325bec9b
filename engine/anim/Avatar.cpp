/*
 * Finds a bone by testing the root's own object before FindDeep, and gives nullptr for an unset
 * root or an empty name.
 */
#include "engine/anim/Avatar.h"

namespace engine {

Transform* Avatar::FindBone(std::string_view boneName) const {
    Transform* r = root.get();
    if (!r || boneName.empty()) return nullptr;
    GameObject* go = r->gameObject();
    if (go->name == boneName) return r;
    GameObject* bone = go->FindDeep(boneName);
    return bone ? bone->transform() : nullptr;
}

}  // namespace engine
