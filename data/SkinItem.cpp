/*
 * Dresses a fighter model in a skin by writing material names into the mesh slots below the
 * children the skin lists, and describes the skin's stored members in a table built once.
 */
#include "data/SkinItem.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/MaterialAsset.h"
#include "data/SkinnedMeshRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

void SkinItem::ChangeSkin(engine::Transform* fighter) const {
    if (!fighter) return;
    // Parts apply in list order, so where two parts reach the same mesh slot the later one wins.
    for (const MaterialInfo& part : MaterialPart) {
        engine::GameObject* child = fighter->gameObject()->FindDeep(part.NameMaterial);
        if (!child) continue;
        // Loaded only to prove that the material exists; the slots receive its path as a handle,
        // not this pointer.
        const MaterialAsset* material = part.MaterialSkin();
        if (!material) {
            engine::Debug::LogWarning("SkinItem: skin '" + Name + "' names the missing material 'CharMaterials/" +
                                      part.MaterialResourcePath + "'");
            continue;
        }
        const MaterialHandle handle(part.MaterialResourcePath);
        for (SkinnedMeshRenderer* mesh : child->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            auto& slots = mesh->materials;
            // With three slots and changeAllMaterial off, only index 2 changes. Comparing i + 1
            // with the size avoids subtracting from an unsigned zero.
            for (size_t i = 0; i < slots.size(); ++i)
                if (changeAllMaterial || i + 1 == slots.size()) slots[i] = handle;
        }
    }
}

const engine::FieldTable<SkinItem>& SkinItem::Fields() {
    static const engine::FieldTable<SkinItem> t{
        DX_FIELD(SkinItem, Name),
        DX_FIELD(SkinItem, NameSkin),
        DX_FIELD(SkinItem, AvatarSkin),
        DX_FIELD(SkinItem, AvatarSkinFlip),
        DX_FIELD(SkinItem, UnlockSkin_price),
        DX_FIELD(SkinItem, MaterialPart),
        DX_FIELD(SkinItem, changeAllMaterial),
        DX_FIELD(SkinItem, IsEventSkin),
        DX_FIELD(SkinItem, EventPart),
        DX_FIELD(SkinItem, FlagOffsetBonus),
    };
    return t;
}
