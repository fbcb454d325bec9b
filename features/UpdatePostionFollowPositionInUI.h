#pragma once
// Keeps a UI rectangle at a followed transform's world position plus an offset, every frame while
// active and following.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
}

class UpdatePostionFollowPositionInUI : public engine::Behaviour {
    ENGINE_COMPONENT(UpdatePostionFollowPositionInUI)

    engine::Ref<engine::Transform> transformFollow;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 offset{0.f, 0.f, 0.f};

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void SetTransformFollow(engine::Transform* t) { transformFollow = t; }
    void SetOffset(engine::Vector3 o) { offset = o; }
    void DeleteTransFollow() {
        transformFollow = nullptr;
        offset = engine::Vector3(0.f, 0.f, 0.f);
    }
};
