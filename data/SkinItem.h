#pragma once
// One skin of a fighter: a set of material swaps on the fighter's model, its avatars and price.
#include "data/AssetHandle.h"
#include "data/MaterialInfo.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

class SkinItem {
public:
    std::string Name;      // "<fighter name>_<position + 1>", see ConfigFighter::UpdateNameSkin
    std::string NameSkin;  // display or lookup name; "Default" for plain skins
    SpriteHandle AvatarSkin;
    SpriteHandle AvatarSkinFlip;
    int UnlockSkin_price = 0;
    std::vector<MaterialInfo> MaterialPart;
    bool changeAllMaterial = false;
    bool IsEventSkin = false;
    std::string EventPart;
    float FlagOffsetBonus = 0.f;

    // Applies the skin's materials to the meshes under the named children of a fighter model: every
    // slot when changeAllMaterial is set, else only the last slot of each mesh. A part whose child
    // is missing is skipped; so is one whose material the package lacks (logged).
    void ChangeSkin(engine::Transform* fighter) const;

    static const engine::FieldTable<SkinItem>& Fields();
};
