/*
 * Turns a stored material path into a loaded material, and lists the two stored strings of a swap.
 */
#include "data/MaterialInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/MaterialAsset.h"
#include "engine/resources/Resources.h"

const MaterialAsset* MaterialInfo::MaterialSkin() const {
    // No path means no material; without this test the load would ask for the bare folder.
    if (MaterialResourcePath.empty()) return nullptr;
    return engine::Resources::Load<MaterialAsset>("CharMaterials/" + MaterialResourcePath);
}

const engine::FieldTable<MaterialInfo>& MaterialInfo::Fields() {
    static const engine::FieldTable<MaterialInfo> t{
        DX_FIELD(MaterialInfo, NameMaterial),
        DX_FIELD(MaterialInfo, MaterialResourcePath),
    };
    return t;
}
