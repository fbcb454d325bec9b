#pragma once
// One material swap of a skin: the model child whose meshes get the material, and the material.
#include "engine/core/JsonFwd.h"

#include <string>

class MaterialAsset;

class MaterialInfo {
public:
    std::string NameMaterial;
    std::string MaterialResourcePath;

    // The material at "CharMaterials/" + MaterialResourcePath, read from the package at each access;
    // nullptr when the package has none.
    const MaterialAsset* MaterialSkin() const;

    static const engine::FieldTable<MaterialInfo>& Fields();
};
