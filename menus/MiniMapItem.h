#pragma once
// One node of the older ten-node mini-map layout, used only when the newer layout is off.
#include "foundation/BaseUIComp.h"
#include "menus/MiniMapType.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class GlobalInfo;

class MiniMapItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(MiniMapItem)

    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Image> BG;
    engine::Ref<engine::Image> ImgMiniMap;
    engine::Ref<engine::GameObject> ImgBoss;
    engine::Ref<engine::GameObject> ImgCash;
    engine::Ref<GlobalInfo> globalInfo;

    void UpdateUI(MiniMapType type, bool isBoss, bool isLevelCash);
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static MiniMapItem* Create(engine::GameObject* parent);
};
