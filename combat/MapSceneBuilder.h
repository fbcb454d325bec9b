#pragma once
// Builds a battle map's scene from its layout "Maps/<nameMap>" (MapSceneData): the root named
// after the map carrying the MapInfo, the spawn points, each visual variant with its props (stage
// meshes take the stage material), the double-damage effect, the ultimate backdrop, the stage
// effects and the fog. The stage materials are made once per map and shared by its loads.
//
// Use: MapSceneBuilder::Register() once (it hooks the map scenes the game registers from the map
// table); then GameManager::GetConfigMapItem(id) + GameManager::LoadScene() loads the map scene
// additively, and MapInfo::Find() gives its stage.
#include <string>

namespace engine {
class Scene;
}
class MapInfo;

class MapSceneBuilder {
public:
    // Hooks the map scenes the game registers (layouts load through DataAssets::RegisterLoaders).
    static void Register();
    // The stage of map `nameMap` as a new root of `scene`; without a usable layout the root
    // stays bare (an error names the map) and nullptr is returned.
    static MapInfo* Build(engine::Scene& scene, const std::string& nameMap);
};
