#pragma once
// One node of the five-node mini-map: passed, current or next, with the boss or cash mark.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "menus/MiniMapType.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
}  // namespace engine

class MiniMapItemNew : public engine::Behaviour {
    ENGINE_COMPONENT(MiniMapItemNew)

    engine::Ref<engine::Animator> animatorItem;
    engine::Ref<engine::GameObject> _passObject;
    engine::Ref<engine::RectTransform> _rectTransformPassImage;
    engine::Ref<engine::RectTransform> _rectTransformPassObject;
    engine::Ref<engine::GameObject> _currentObject;
    engine::Ref<engine::RectTransform> _rectTransformCurrentIcon;
    engine::Ref<engine::GameObject> _nextObject;
    engine::Ref<engine::Image> _imageBackgroundNextObject;
    engine::Ref<engine::RectTransform> _rectTransformNextObject;
    engine::Ref<engine::GameObject> _iconObject;
    engine::Ref<engine::GameObject> _iconBossObject;
    engine::Ref<engine::GameObject> _iconCashObject;
    engine::Ref<engine::RectTransform> _rectTransformIconObject;
    engine::Vector3 scaleDefaultPassObject{1.f};
    engine::Vector3 scaleDefaultCurrentIcon{1.f};
    engine::Vector3 scaleDefaultNextObject{1.f};
    engine::Vector3 scaleDefaultIconObject{1.f};

    // What UpdateUI last showed (read by tests and the strip).
    MiniMapType type = MiniMapType::Next;
    bool isBoss = false;

    void UpdateUI(MiniMapType nodeType, bool boss, bool isLevelCash);
    void PlayAnimationWay();
    // Puts the scaled parts back to their default scales, the animator off for one frame.
    void BackScaleDefault();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The node template under `parent`.
    static MiniMapItemNew* Create(engine::GameObject* parent);

private:
    engine::Routine EnableAnimatorNextFrame();
};
