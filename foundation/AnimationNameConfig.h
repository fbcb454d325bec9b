#pragma once
// A configuration asset listing animation state names ("AnimationNameConfig",
// "AnimationCameraNameConfig"), read by the editor's choice-list attributes.
#include "engine/core/JsonFwd.h"
#include "engine/resources/Resources.h"

#include <string>
#include <vector>

class AnimationNameConfig : public engine::ScriptableObject {
public:
    std::vector<std::string> listNames;

    static const engine::FieldTable<AnimationNameConfig>& Fields();
    // Registers the asset class with Resources (again after a resources reset).
    static void RegisterLoader();
    // The names of the asset at `path`; empty when it is missing.
    static std::vector<std::string> Names(const char* path);
};
