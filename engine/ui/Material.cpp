/*
 * Looks up properties by name in separate float and vector maps; colours share the vector map, so
 * SetColor and SetVector on one name overwrite each other.
 */
#include "engine/ui/Material.h"

#include "engine/ui/UiLayer.h"

namespace engine {

// An unset name reads as 0; HasProperty tells it from a stored zero.
float Material::GetFloat(std::string_view prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}

Vector4 Material::GetVector(std::string_view prop) const {
    auto it = vectors_.find(prop);
    return it == vectors_.end() ? Vector4(0.f) : it->second;
}

Color Material::GetColor(std::string_view prop) const {
    const Vector4 v = GetVector(prop);
    return Color(v.x, v.y, v.z, v.w);
}

bool Material::HasProperty(std::string_view prop) const { return floats_.count(prop) || vectors_.count(prop); }

// Ownership passes to the UI layer, so callers must not delete the result.
Material* Material::Create(std::string n, std::string shader) {
    return static_cast<Material*>(ui::KeepUntilReset(std::make_unique<Material>(std::move(n), std::move(shader))));
}

}  // namespace engine
