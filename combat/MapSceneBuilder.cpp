/*
 * Turns a map's stored layout into a live stage. The hook set by Register receives a scene and a
 * map name and passes them to Build, which creates the root, loads the layout and hangs the stage
 * component, variants, effects and fog under it while it is switched off. Stage materials come
 * from a static cache keyed by map name, and they have to be on the stage component before the
 * variant loop, which hands the first of them to the meshes.
 */
#include "combat/MapSceneBuilder.h"

#include "combat/ChangeMaterialFollowMap.h"
#include "combat/MapFogSetting.h"
#include "combat/MapInfo.h"
#include "data/DataAssets.h"
#include "data/MapSceneData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Material.h"
#include "state/GameScene.h"

#include <unordered_map>
#include <vector>

namespace {

using engine::GameObject;

// Stage materials per map, made once and kept until the engine resets (then made again).
std::vector<engine::Ref<engine::Material>>& Materials(const std::string& nameMap, const MapSceneData& data) {
    static std::unordered_map<std::string, std::vector<engine::Ref<engine::Material>>> cache;
    auto& list = cache[nameMap];
    // A cached list is reused when it has as many entries as the layout and each reference is
    // still alive. One dead reference rebuilds the whole list, so the order keeps matching the
    // layout. A layout without materials counts as live and yields an empty list.
    bool live = list.size() == data.materials.size();
    for (const auto& m : list) live = live && m.get();
    if (!live) {
        list.clear();
        for (const auto& m : data.materials) {
            engine::Material* mat = engine::Material::Create(nameMap + "/" + m.name, "Stage/Lit");
            mat->SetColor(MapInfo::kColorProperty, m.color);
            list.emplace_back(mat);
        }
    }
    return list;
}

GameObject* Child(GameObject* parent, const std::string& name, engine::Vector3 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    return go;
}

// A looping effect object.
GameObject* Effect(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    return go;
}

}  // namespace

void MapSceneBuilder::Register() {
    // Assigning replaces any hook set earlier. The stage Build returns is dropped here, so callers
    // fetch it through MapInfo::Find().
    GameScene::BuildMapScene = [](engine::Scene& scene, const std::string& name) { Build(scene, name); };
}

MapInfo* MapSceneBuilder::Build(engine::Scene& scene, const std::string& nameMap) {
    // The root is made before the layout is loaded, so it remains in the scene even when the load
    // fails.
    GameObject* root = scene.CreateRoot(nameMap);
    const MapSceneData* data = DataAssets::Load<MapSceneData>(MapSceneData::kRoot + nameMap);
    if (!data) {
        engine::Debug::LogErrorf("MapSceneBuilder: map '{}' has no stage layout", nameMap);
        return nullptr;
    }
    // Built inactive, so the stage wakes up with its settings in place.
    root->SetActive(false);
    auto* map = root->AddComponent<MapInfo>();
    map->left = data->left;
    map->right = data->right;
    map->sky = data->sky;
    map->ground = data->ground;
    map->plusPosX = data->plusPosX;
    map->p1SpawnPoint = Child(root, "P1SpawnPoint", data->p1SpawnPoint)->transform();
    map->p2SpawnPoint = Child(root, "P2SpawnPoint", data->p2SpawnPoint)->transform();
    map->p2WaitPoint = Child(root, "P2WaitPoint", data->p2WaitPoint)->transform();
    map->MapGround = Child(root, "MapGround", {0.f, data->ground, 0.f});

    // This copies the list of references, not the materials, so a colour change made on one of
    // them shows in each stage of this map that uses it.
    map->MaterialList = Materials(nameMap, *data);
    for (const MapSceneData::Variant& v : data->variants) {
        GameObject* variant = Child(root, v.name, engine::Vector3(0.f));
        for (const MapSceneData::Prop& p : v.props) {
            // Prop positions are local to the variant, which sits at the root's origin, so they
            // read as positions relative to the stage.
            GameObject* prop = Child(variant, p.name, p.position);
            if (p.stageMesh || p.followMaterial) {
                auto* mesh = prop->AddComponent<engine::MeshRenderer>();
                // The single slot exists even when the map has no materials, so code that writes
                // to index 0 later has a place to write.
                mesh->sharedMaterials.resize(1);
                if (!map->MaterialList.empty()) mesh->sharedMaterials[0] = map->MaterialList[0];
                // The two flags are independent. A prop with followMaterial alone gets a renderer
                // and its follower component but stays out of MeshList; a prop with neither flag
                // gets no renderer and is still listed in mapObjs.
                if (p.stageMesh) map->MeshList.emplace_back(mesh);
                if (p.followMaterial) prop->AddComponent<ChangeMaterialFollowMap>()->meshRenderer = mesh;
            }
            map->mapObjs.emplace_back(prop);
        }
        map->listMap.push_back(DataMap{variant, v.hasRandomColor});
    }
    map->VFX_X2_Damage = Effect(root, "VFX_X2_Damage");
    map->CutsceneEffectUltimate = Effect(root, "CutsceneEffectUltimate");
    for (const std::string& name : data->effects) map->mapEffects.emplace_back(Effect(root, name));

    auto* fog = Child(root, "Fog", engine::Vector3(0.f))->AddComponent<MapFogSetting>();
    fog->fogStatus = data->fogStatus;
    fog->fogColor = data->fogColor;
    // The layout's value is cast without a range check, so it has to match an engine::FogMode
    // enumerator.
    fog->fogMode = static_cast<engine::FogMode>(data->fogMode);
    fog->fogStartDistance = data->fogStartDistance;
    fog->fogEndDistance = data->fogEndDistance;
    fog->fogDensity = data->fogDensity;

    root->SetActive(true);
    return map;
}
