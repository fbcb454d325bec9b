#pragma once
// A material of the package ("CharMaterials/<path>"), as far as the headless game needs one: its
// name and a tint. Served from the material catalogue (see DataAssets).
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"

#include <string>

class MaterialAsset : public engine::ScriptableObject {
public:
    // The path below "CharMaterials/" that names the material.
    std::string resourcePath;
    engine::Color color;
};
