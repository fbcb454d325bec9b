/*
 * Describes the name-list asset to the loader and reads the names back by path; RegisterLoader has
 * to run before Names can load such an asset.
 */
#include "foundation/AnimationNameConfig.h"

#include "engine/core/Json.h"

const engine::FieldTable<AnimationNameConfig>& AnimationNameConfig::Fields() {
    // Built once, on the first call, so the returned reference stays valid.
    static const engine::FieldTable<AnimationNameConfig> t{engine::F("listNames", &AnimationNameConfig::listNames)};
    return t;
}

void AnimationNameConfig::RegisterLoader() {
    engine::Resources::RegisterFieldAsset<AnimationNameConfig>("AnimationNameConfig");
}

std::vector<std::string> AnimationNameConfig::Names(const char* path) {
    const auto* config = engine::Resources::Load<AnimationNameConfig>(path);
    return config ? config->listNames : std::vector<std::string>();
}
