#pragma once
// The stage a battle is fought on, reduced for the fight to a strip between four limits: the
// spawn points, the invisible floor, ceiling and side walls the fighters collide with (the walls
// follow the camera's edges every frame), the visual variant and material colour of the battle,
// the ultimate's dimming and backdrop, the double-damage effect and the cut-scene tints.
//
// Use from a battle:
//   MapInfo* map = MapInfo::Find();           // the stage of the loaded map scene (MapSceneBuilder)
//   map->SetRandomMap();                      // variant, white fog, material for a new battle
//   map->p1SpawnPoint->position(), map->p2SpawnPoint->position();
//   map->MapBound;                            // the strip: min/max x (left/right), y (ground/sky)
//   BattleCamera::I()->Init(map);             // the walls follow that camera from then on
//   map->BackToNormalFogColorMap();           // when the fight menu opens
//   map->RestoreToMapColor();                 // at unload
// The colliders are built on the stage's first frame (Start). Main thread only.
#include "combat/DataMap.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Material.h"
#include "foundation/BaseUIComp.h"

#include <cstdint>
#include <memory>
#include <vector>

class MapInfo : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(MapInfo)

    float left = -10.f;
    float right = 10.f;
    float sky = 10.f;
    float ground = 0.f;
    engine::Ref<engine::Transform> p1SpawnPoint;
    engine::Ref<engine::Transform> p2SpawnPoint;
    engine::Ref<engine::Transform> p2WaitPoint;
    engine::Ref<engine::GameObject> MapGround;
    engine::Ref<engine::GameObject> VFX_X2_Damage;
    std::vector<engine::Ref<engine::GameObject>> mapObjs;
    std::vector<engine::Ref<engine::GameObject>> mapEffects;
    engine::Ref<engine::GameObject> CutsceneEffectUltimate;
    std::vector<DataMap> listMap;
    std::vector<engine::Ref<engine::Material>> MaterialList;
    std::vector<engine::Ref<engine::MeshRenderer>> MeshList;
    int lastMaterialIndex = 0;
    float plusPosX = 5.f;
    engine::Bounds2D MapBound;
    engine::Ref<engine::BoxCollider2D> botCollider;
    engine::Ref<engine::BoxCollider2D> topCollider;
    engine::Ref<engine::BoxCollider2D> leftCollider;
    engine::Ref<engine::BoxCollider2D> rightCollider;
    float ColliderSize = 10.f;
    engine::Ref<engine::Material> cacheMaterial;
    engine::Color cacheFogColor{0.5f, 0.5f, 0.5f, 1.f};
    engine::Color cacheCameraColor = engine::Color::black();
    DataMap currentDataMap;
    // Working copies the stage owns (the tint's material, the fog's tween proxy).
    std::shared_ptr<engine::Material> tempMaterial;
    std::shared_ptr<engine::Material> fogMaterial;

    // The stage of the loaded scenes (an active one); nullptr without a map scene.
    static MapInfo* Find();

    void SetRandomMap();
    void ChangeMapMaterial();
    void BackToNormalFogColorMap();
    void ChangeToTempColor(engine::Color mapColor, engine::Color fogColor, engine::Color cameraColor);
    void RestoreToMapColor();
    void UpdateX2Damge();
    void UpdateBlackSceen(bool status, engine::Transform* parent);
    void SetLeft(float value);
    void SetRight(float value);
    void UpdateBoundMap();
    engine::BoxCollider2D* GetBotCollider() const { return botCollider.get(); }
    engine::BoxCollider2D* GetTopCollider() const { return topCollider.get(); }
    engine::BoxCollider2D* GetLeftCollider() const { return leftCollider.get(); }
    engine::BoxCollider2D* GetRightCollider() const { return rightCollider.get(); }

    // The walls' x for the camera edges `camLeft` and `camRight`, kept inside MapBound.
    void PlaceWalls(float camLeft, float camRight);

    static constexpr float kTintSeconds = 0.8f;
    static constexpr const char* kColorProperty = "_Color";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void BuildColliders();
    void ApplyMaterial(engine::Material* m);
    void KillTints();
    void TweenCameraColor(engine::Color end);
    void TweenFogColor(engine::Color end);
    uint64_t subX2_ = 0, subBlack_ = 0;
};
