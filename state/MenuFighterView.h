#pragma once
// The single 3D fighter shown inside menus, as the game manager reaches it. The view itself is a
// menu (menus/ShowCharacterInUI) and implements this.
#include "engine/core/GameObject.h"

#include <string>

class ConfigFighterRecord;

class MenuFighterView : public engine::Behaviour {
public:
    // Shows the fighter with that skin playing that idle animation.
    virtual void ShowCharacter(const ConfigFighterRecord& config, int indexSkin,
                               const std::string& animationIdle) = 0;
    // The shown model's transform; none while no model is shown.
    virtual engine::Transform* GetTransformCharacter() const = 0;
};
