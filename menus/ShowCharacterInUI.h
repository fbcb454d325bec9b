#pragma once
// MINIMAL SEAM: the single 3D fighter shown inside menus. The showcase replaces this header.
#include "engine/core/GameObject.h"

#include <string>

class ConfigFighterRecord;

class ShowCharacterInUI : public engine::Behaviour {
    ENGINE_COMPONENT(ShowCharacterInUI)
    // Shows the fighter with that skin playing that idle animation.
    virtual void ShowCharacter(const ConfigFighterRecord& /*config*/, int /*indexSkin*/,
                               const std::string& /*animationIdle*/) {}
    // The shown model's transform; none while no model is shown.
    virtual engine::Transform* GetTransformCharacter() const { return nullptr; }
};
