#pragma once
// Alpha and input switches for a subtree. Groups combine down the hierarchy (alpha multiplies,
// interactable and blocksRaycasts must hold in every group) until a group that ignores its
// parents. A disabled group has no effect.
#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup)

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to [0, 1]

    // The combined values of the groups above and on `go` (1 / true without groups).
    static float CombinedAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1.f;
};

}  // namespace engine
