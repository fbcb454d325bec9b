#include "combat/MapInfo.h"

#include "combat/FighterAssets.h"
#include "engine/physics/Collider2D.h"

namespace {

void Box(engine::GameObject* parent, const char* name, int layer, engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->layer = layer;
    go->transform()->localPosition = engine::Vector3(center, 0.f);
    go->AddComponent<engine::BoxCollider2D>()->size = size;
}

}  // namespace

void MapInfo::Awake() {
    engine::GameObject* self = gameObject();
    if (!p1SpawnPoint || !p2SpawnPoint) {
        for (auto [name, x, ref] : {std::tuple{"p1SpawnPoint", -3.f, &p1SpawnPoint},
                                    std::tuple{"p2SpawnPoint", 3.f, &p2SpawnPoint}}) {
            engine::GameObject* point = engine::GameObject::Create(name);
            point->transform()->SetParent(self->transform(), false);
            point->transform()->localPosition = engine::Vector3(x, ground, 0.f);
            *ref = point->transform();
        }
    }
    engine::GameObject* colliders = engine::GameObject::Create("MapCollider");
    colliders->transform()->SetParent(self->transform(), false);
    const float width = right - left;
    Box(colliders, "bottom", FighterAssets::kLayerMap, {0.f, ground - 5.f}, {width + 1000.f, 10.f});
    Box(colliders, "top", FighterAssets::kLayerMap, {0.f, sky + 5.f}, {width + 1000.f, 10.f});
    Box(colliders, "left", FighterAssets::kLayerWall, {left - 5.f, (sky + ground) * 0.5f}, {10.f, sky - ground + 500.f});
    Box(colliders, "right", FighterAssets::kLayerWall, {right + 5.f, (sky + ground) * 0.5f}, {10.f, sky - ground + 500.f});
}

void MapInfo::OnCloned(const engine::CloneMap& map) {
    p1SpawnPoint.Remap(map);
    p2SpawnPoint.Remap(map);
}
