#include "data/MaterialInfo.h"

#include "data/MaterialAsset.h"
#include "engine/resources/Resources.h"

const MaterialAsset* MaterialInfo::MaterialSkin() const {
    if (MaterialResourcePath.empty()) return nullptr;
    return engine::Resources::Load<MaterialAsset>("CharMaterials/" + MaterialResourcePath);
}
