#pragma once
// MINIMAL SEAM: the single 3D fighter shown inside menus. The showcase replaces this header.
#include "state/MenuFighterView.h"

#include <string>

class ShowCharacterInUI : public MenuFighterView {
    ENGINE_COMPONENT(ShowCharacterInUI)
    void ShowCharacter(const ConfigFighterRecord& /*config*/, int /*indexSkin*/,
                       const std::string& /*animationIdle*/) override {}
    engine::Transform* GetTransformCharacter() const override { return nullptr; }
};
