#pragma once
// A skill object a move spawns: its template (or the path of one under "SkillNormal/"), when and
// where. tempTemplate is filled when a battle loads the path and cleared when it ends.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string>

class ProjectileData {
public:
    PrefabHandle template_;  // stored as "template"
    engine::Ref<engine::Object> tempTemplate;  // not stored
    std::string templatePath;
    float timeCreate = 0.f;
    engine::Vector3 offset{0.f};

    static const engine::FieldTable<ProjectileData>& Fields() {
        static const engine::FieldTable<ProjectileData> t{
            DataField<ProjectileData>("template", &ProjectileData::template_),
            DX_FIELD(ProjectileData, templatePath),
            DX_FIELD(ProjectileData, timeCreate),
            DX_FIELD(ProjectileData, offset),
        };
        return t;
    }
};
