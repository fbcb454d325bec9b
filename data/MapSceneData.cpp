/*
 * Describes a map layout for storage and checks that it can make a stage. The field tables nest as
 * the data does: the map's table reaches its variants and materials, and a variant's table reaches
 * its props. Validate works on values already in the object, stops at the first problem and names
 * the field or group at fault.
 */
#include "data/MapSceneData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <cmath>

const engine::FieldTable<MapSceneData::Prop>& MapSceneData::Prop::Fields() {
    using R = Prop;
    static const engine::FieldTable<R> t{DX_FIELD(R, name), DX_FIELD(R, position), DX_FIELD(R, stageMesh),
                                         DX_FIELD(R, followMaterial)};
    return t;
}

const engine::FieldTable<MapSceneData::Variant>& MapSceneData::Variant::Fields() {
    using R = Variant;
    static const engine::FieldTable<R> t{DX_FIELD(R, name), DX_FIELD(R, hasRandomColor), DX_FIELD(R, props)};
    return t;
}

const engine::FieldTable<MapSceneData::StageMaterial>& MapSceneData::StageMaterial::Fields() {
    using R = StageMaterial;
    static const engine::FieldTable<R> t{DX_FIELD(R, name), DX_FIELD(R, color)};
    return t;
}

const engine::FieldTable<MapSceneData>& MapSceneData::Fields() {
    using R = MapSceneData;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, left),        DX_FIELD(R, right),           DX_FIELD(R, sky),
        DX_FIELD(R, ground),      DX_FIELD(R, p1SpawnPoint),    DX_FIELD(R, p2SpawnPoint),
        DX_FIELD(R, p2WaitPoint), DX_FIELD(R, plusPosX),        DX_FIELD(R, variants),
        DX_FIELD(R, materials),   DX_FIELD(R, effects),         DX_FIELD(R, fogStatus),
        DX_FIELD(R, fogColor),    DX_FIELD(R, fogMode),         DX_FIELD(R, fogStartDistance),
        DX_FIELD(R, fogEndDistance), DX_FIELD(R, fogDensity)};
    return t;
}

// why may be null and is written only on failure. A default-built layout fails with "variants":
// its limits and spawn points pass, but its variant list is empty.
bool MapSceneData::Validate(std::string* why) const {
    auto fail = [why](const char* what) {
        if (why) *why = what;
        return false;
    };
    // Limits far past any stage let fighters drift where the camera and the fight never meet.
    for (float v : {left, right, sky, ground})
        if (!std::isfinite(v) || std::fabs(v) > kMaxLimit) return fail("limits");
    // Zero must lie strictly between the side limits, so a strip from 0 to 10 is refused.
    if (!(left < 0.f && right > 0.f)) return fail("left/right");
    if (!(sky > ground)) return fail("sky/ground");
    // Points on the edge pass, as the default y of 0 does with ground at 0. The negated test also
    // refuses NaN, for which every comparison is false.
    for (const engine::Vector3& p : {p1SpawnPoint, p2SpawnPoint})
        if (!(p.x >= left && p.x <= right && p.y >= ground && p.y <= sky)) return fail("spawn point");
    if (variants.empty()) return fail("variants");
    for (const Variant& v : variants) {
        if (v.name.empty()) return fail("variants.name");
        bool meshes = false;
        for (const Prop& p : v.props) meshes = meshes || p.stageMesh;
        // A random colour needs at least one stage mesh to wear it and one material to choose.
        if (v.hasRandomColor && (!meshes || materials.empty())) return fail("variants.hasRandomColor");
    }
    if (fogMode < 1 || fogMode > 3) return fail("fogMode");
    return true;
}
