/*
 * Runs a stage: its bounds and colliders, its random variant and colour, and the temporary tints
 * and blackout during a fight. Update moves the side walls with the camera inside MapBound.
 * SetRandomMap picks the variant and caches the fog, material and camera colours;
 * ChangeToTempColor tweens away from them on a working copy, and RestoreToMapColor returns to
 * them. Both tint methods do nothing unless the chosen variant has hasRandomColor set.
 */
#include "combat/MapInfo.h"

#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "state/GameRemoteConfig.h"

#include <cmath>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

engine::BoxCollider2D* MakeBox(engine::GameObject* parent, const char* name, Vector3 pos, Vector2 size, Vector2 offset,
                               const char* layer) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    go->layer = engine::LayerMask::NameToLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    return box;
}

// Prefers the battle camera's own camera; the engine's main camera is the fallback when there is
// none.
engine::Camera* MainCamera() {
    if (BattleCamera::IsInstanceValid())
        if (engine::Camera* c = BattleCamera::I()->mMainCamera.get()) return c;
    return engine::Camera::main();
}

// A colour tween of a material's main colour, bound to the material.
engine::Tween TweenMaterialColor(const std::shared_ptr<engine::Material>& m, Color end) {
    // The tween holds the material weakly, so it does not keep a dropped material alive; once it
    // is gone, reads give white and writes are skipped.
    std::weak_ptr<engine::Material> w = m;
    return engine::Tween::To(
               [w] {
                   auto s = w.lock();
                   return s ? s->GetColor(MapInfo::kColorProperty) : Color::white();
               },
               [w](Color c) {
                   if (auto s = w.lock()) s->SetColor(MapInfo::kColorProperty, c);
               },
               end, MapInfo::kTintSeconds)
        .SetTarget(m.get());
}

}  // namespace

MapInfo* MapInfo::Find() {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (MapInfo* m = root->GetComponentInChildren<MapInfo>()) return m;
    return nullptr;
}

void MapInfo::Awake() {
    engine::RenderSettings::HookReset();
    // OnDestroy writes this colour back, so it needs a value even if SetRandomMap is never called.
    cacheFogColor = engine::RenderSettings::fogColor;
    UpdateBoundMap();
}

void MapInfo::Start() {
    if (engine::GameObject* vfx = VFX_X2_Damage.get()) vfx->SetActive(false);
    if (engine::GameObject* fx = CutsceneEffectUltimate.get()) fx->SetActive(false);
    BuildColliders();
    UpdateBoundMap();
}

void MapInfo::BuildColliders() {
    engine::GameObject* holder = engine::GameObject::Create("MapCollider", gameObject());
    holder->transform()->localPosition = Vector3(0.f);
    // The floor and ceiling reach 500 past the stage on each side: edges at -20 and 20 give a
    // width of 1040.
    const float width = right - left + 1000.f;
    const float midY = (ground + sky) * 0.5f;
    const float wallH = sky - ground + 500.f;
    // The centre lies half a thickness below the ground, so the top face is exactly at `ground`;
    // the ceiling mirrors this at `sky`.
    botCollider = MakeBox(holder, "bottom", {0.f, ground - 5.f, 0.f}, {width, 10.f}, {0.f, 0.f}, "MAP");
    topCollider = MakeBox(holder, "top", {0.f, sky + 5.f, 0.f}, {width, 10.f}, {0.f, 0.f}, "MAP");
    // The offset of -5 on a 10 wide box puts the inner face at the object's x, so PlaceWalls can
    // position that face directly. The walls wait far outside until Update first places them.
    leftCollider = MakeBox(holder, "left", {-9999.f, midY, 0.f}, {10.f, wallH}, {-5.f, 0.f}, "WALL");
    rightCollider = MakeBox(holder, "right", {9999.f, midY, 0.f}, {10.f, wallH}, {5.f, 0.f}, "WALL");
}

void MapInfo::OnEnable() {
    subX2_ = BattleMenu::EventUpdateX2Damge.Add(this, [this] { UpdateX2Damge(); });
    subBlack_ = BattleMenu::EventUpdateBlackSceen.Add(
        this, [this](bool status, engine::Transform* parent) { UpdateBlackSceen(status, parent); });
}

void MapInfo::OnDisable() {
    BattleMenu::EventUpdateX2Damge.Remove(subX2_);
    BattleMenu::EventUpdateBlackSceen.Remove(subBlack_);
    // The ids are kept from OnEnable because Remove needs them; zero marks that nothing is
    // subscribed.
    subX2_ = subBlack_ = 0;
}

void MapInfo::OnDestroy() {
    // Tints are stopped first, since a fog tween still running could overwrite the colour restored
    // on the next line.
    KillTints();
    engine::RenderSettings::fogColor = cacheFogColor;
}

void MapInfo::OnCloned(const engine::CloneMap& map) {
    p1SpawnPoint.Remap(map);
    p2SpawnPoint.Remap(map);
    p2WaitPoint.Remap(map);
    MapGround.Remap(map);
    VFX_X2_Damage.Remap(map);
    engine::RemapAll(mapObjs, map);
    engine::RemapAll(mapEffects, map);
    CutsceneEffectUltimate.Remap(map);
    for (DataMap& d : listMap) d.mapObject.Remap(map);
    engine::RemapAll(MeshList, map);
    botCollider.Remap(map);
    topCollider.Remap(map);
    leftCollider.Remap(map);
    rightCollider.Remap(map);
    currentDataMap.mapObject.Remap(map);
    // Working materials belong to the original stage.
    tempMaterial.reset();
    fogMaterial.reset();
}

void MapInfo::Update() {
    if (!BattleCamera::IsInstanceValid()) return;
    const BattleCamera* cam = BattleCamera::I();
    PlaceWalls(cam->GetLeft(), cam->GetRight());
}

// Each wall takes the tighter of the camera edge and the stage edge: with the camera's left at -30
// and the stage's at -20 the wall stands at -20, and with the camera at -12 it stands at -12.
void MapInfo::PlaceWalls(float camLeft, float camRight) {
    const float midY = (ground + sky) * 0.5f;
    if (engine::BoxCollider2D* l = leftCollider.get())
        l->transform()->set_position(Vector3(std::fmax(camLeft, MapBound.min().x), midY, 0.f));
    if (engine::BoxCollider2D* r = rightCollider.get())
        r->transform()->set_position(Vector3(std::fmin(camRight, MapBound.max().x), midY, 0.f));
}

void MapInfo::SetLeft(float value) {
    left = value;
    UpdateBoundMap();
}

void MapInfo::SetRight(float value) {
    right = value;
    UpdateBoundMap();
}

// Must be called after either edge changes. The extents add absolute values, so the bounds match
// the edges when zero lies between them: -20 and 30 give centre 5 and half width 25, which is -20
// to 30 again.
void MapInfo::UpdateBoundMap() {
    MapBound.center = Vector2((left + right) * 0.5f, (sky + ground) * 0.5f);
    MapBound.extents = Vector2(std::fabs(left) + std::fabs(right), std::fabs(sky) + std::fabs(ground)) * 0.5f;
}

// ---- Variant and colour ----

void MapInfo::SetRandomMap() {
    const int n = static_cast<int>(listMap.size());
    if (n > 0) {
        // The upper limit is exclusive, so the index always fits the list. Only the chosen
        // variant's object is left active.
        const int i = engine::Random::Range(0, n);
        currentDataMap = listMap[static_cast<size_t>(i)];
        for (int k = 0; k < n; ++k)
            if (engine::GameObject* go = listMap[static_cast<size_t>(k)].mapObject.get()) go->SetActive(k == i);
    }
    // The colour is cached before the fog turns white; in the other order the stage's own colour
    // would be lost. BackToNormalFogColorMap puts it back.
    cacheFogColor = engine::RenderSettings::fogColor;
    engine::RenderSettings::fogColor = Color::white();
    if (currentDataMap.hasRandomColor) ChangeMapMaterial();
}

void MapInfo::ChangeMapMaterial() {
    const int n = static_cast<int>(MaterialList.size());
    if (!MeshList.empty() && n > 0) {
        // A negative index, also used when there is no remote config, means a random choice.
        const int r = GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I()->IndexColorBackground() : -1;
        int k;
        if (r < 0) {
            k = engine::Random::Range(0, n);
            // Avoids the same material twice in a row: with three materials, drawing 2 after 2
            // gives 0. With a single one the result stays 0.
            if (k == lastMaterialIndex) k = (k + 1) % n;
        } else {
            // An index past the end takes the last material: 7 of 4 becomes 3.
            k = std::min(r, n - 1);
        }
        lastMaterialIndex = k;
        cacheMaterial = MaterialList[static_cast<size_t>(k)];
        ApplyMaterial(cacheMaterial.get());
    }
    if (const engine::Material* m = cacheMaterial.get()) {
        // This copy is not put on any mesh. It just carries a colour that a material tween can
        // drive and TweenFogColor can copy to the fog.
        fogMaterial = std::make_shared<engine::Material>(*m);
        fogMaterial->SetColor(kColorProperty, cacheFogColor);
    }
    // Kept as the colour RestoreToMapColor tweens the camera back to.
    if (const engine::Camera* cam = MainCamera()) cacheCameraColor = cam->backgroundColor;
}

void MapInfo::ApplyMaterial(engine::Material* m) {
    // The manager and the meshes receive a raw pointer, so the material must stay alive until
    // another one is applied.
    if (BattleManager::IsInstanceValid()) BattleManager::I()->materialMap = m;
    for (const auto& ref : MeshList)
        if (engine::MeshRenderer* mesh = ref.get()) mesh->SetAllMaterials(m);
}

void MapInfo::BackToNormalFogColorMap() { engine::RenderSettings::fogColor = cacheFogColor; }

void MapInfo::KillTints() {
    // A new tint or restore takes over from one still running, so its end cannot undo the new one.
    if (tempMaterial) engine::Tween::KillTarget(tempMaterial.get());
    if (fogMaterial) engine::Tween::KillTarget(fogMaterial.get());
    if (engine::Camera* cam = MainCamera()) engine::Tween::KillTarget(cam);
}

void MapInfo::TweenCameraColor(Color end) {
    engine::Camera* cam = MainCamera();
    if (!cam) return;
    // The camera may be destroyed while the tween runs, so both callbacks test the reference
    // first.
    engine::Ref<engine::Camera> ref = cam;
    engine::Tween::To([ref] { return ref ? ref->backgroundColor : Color::black(); },
                      [ref](Color c) {
                          if (ref) ref->backgroundColor = c;
                      },
                      end, kTintSeconds)
        .SetTarget(cam);
}

// The fog follows its proxy material's colour on every step.
void MapInfo::TweenFogColor(Color end) {
    if (!fogMaterial) return;
    std::weak_ptr<engine::Material> w = fogMaterial;
    auto copyFog = [w] {
        if (auto m = w.lock()) engine::RenderSettings::fogColor = m->GetColor(kColorProperty);
    };
    // Copying on completion as well makes sure the fog ends on the final colour.
    TweenMaterialColor(fogMaterial, end).OnUpdate(copyFog).OnComplete(copyFog);
}

void MapInfo::ChangeToTempColor(Color mapColor, Color fogColor, Color cameraColor) {
    if (!currentDataMap.hasRandomColor) return;
    KillTints();
    if (const engine::Material* base = cacheMaterial.get()) {
        // The tint works on a fresh copy, so the shared material in MaterialList keeps its colour.
        // Each tint therefore starts from the base colour, even when it interrupts another.
        tempMaterial = std::make_shared<engine::Material>(*base);
        ApplyMaterial(tempMaterial.get());
        TweenMaterialColor(tempMaterial, mapColor);
    }
    // The proxy takes the fog colour shown now, for example the white from SetRandomMap, so the
    // tween starts without a jump.
    if (fogMaterial) fogMaterial->SetColor(kColorProperty, engine::RenderSettings::fogColor);
    TweenFogColor(fogColor);
    TweenCameraColor(cameraColor);
}

void MapInfo::RestoreToMapColor() {
    if (!currentDataMap.hasRandomColor) return;
    KillTints();
    TweenCameraColor(cacheCameraColor);
    TweenFogColor(cacheFogColor);
    if (tempMaterial) {
        const engine::Material* base = cacheMaterial.get();
        // Without a cached material the end colour is the current one, so nothing visibly changes.
        const Color end = base ? base->GetColor(kColorProperty) : tempMaterial->GetColor(kColorProperty);
        engine::Ref<MapInfo> self = this;
        // The meshes go back to the shared material before the working copy is released. KillTints
        // cancels this step if a new tint starts first, and the Ref covers a stage destroyed
        // meanwhile.
        TweenMaterialColor(tempMaterial, end).OnComplete([self] {
            MapInfo* m = self.get();
            if (!m) return;
            m->ApplyMaterial(m->cacheMaterial.get());
            m->tempMaterial.reset();
        });
    }
}

// ---- Battle signals ----

void MapInfo::UpdateX2Damge() {
    if (engine::GameObject* vfx = VFX_X2_Damage.get()) vfx->SetActive(true);
}

void MapInfo::UpdateBlackSceen(bool status, engine::Transform* parent) {
    // A true status hides the stage and its effects and shows the backdrop in their place; false
    // reverses this.
    if (engine::GameObject* shown = currentDataMap.mapObject.get()) shown->SetActive(!status);
    for (const auto& ref : mapEffects)
        if (engine::GameObject* fx = ref.get()) fx->SetActive(!status);
    engine::GameObject* backdrop = CutsceneEffectUltimate.get();
    if (!backdrop) return;
    backdrop->SetActive(status);
    // Placement matters just while the backdrop is shown, and it needs the parent's scale.
    if (!status || !parent) return;
    backdrop->transform()->localScale = parent->localScale;
    Vector3 cam(0.f);
    if (BattleCamera::IsInstanceValid()) cam = BattleCamera::I()->CameraTransform()->position();
    // The shift follows the way the parent faces: with plusPosX 2 and the camera at 10, a positive
    // x scale gives 12, otherwise 8.
    const float dx = parent->localScale.x > 0.f ? plusPosX : -plusPosX;
    backdrop->transform()->localPosition = Vector3(cam.x + dx, cam.y, 0.f);
}
