#pragma once
// The single 3D fighter shown inside menus (GameManager::showCharacterUI): one model under
// `contain`, filmed by its own camera.
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "state/MenuFighterView.h"

#include <string>

namespace engine {
class Scene;
}

class ShowCharacterInUI : public MenuFighterView {
    ENGINE_COMPONENT(ShowCharacterInUI)

    engine::Ref<engine::Camera> cameraCurrent;
    engine::Ref<engine::Transform> contain;
    engine::Ref<engine::Animator> animatorItem;
    engine::Ref<engine::GameObject> characterCurrent;

    // Replaces the model with the fighter's, playing `animationIdle`, in skin `indexSkin` when
    // the fighter has it; a fighter without a model leaves the view empty.
    void ShowCharacter(const ConfigFighterRecord& config, int indexSkin, const std::string& animationIdle) override;
    engine::Transform* GetTransformCharacter() const override;

    void OnCloned(const engine::CloneMap& map) override;

    // The view built in code, hidden, with its camera and container.
    static ShowCharacterInUI* CreateInScene(engine::Scene& scene);
};
