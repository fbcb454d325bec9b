#pragma once
// Puts a skin on a fighter model: its materials, and its event part shown only for event skins.
#include "data/SkinItem.h"

namespace engine {
class Transform;
}

class ChangeFighterItem {
public:
    // Nothing for no skin or no model.
    static void ChangeSkin(engine::Transform* model, const SkinItem* skin);
    // Shows the skin's event part (a child of the model named by the skin) for an event skin and
    // hides every event part the model's skins name otherwise.
    static void CheckEventPart(engine::Transform* model, const SkinItem* skin, const std::vector<SkinItem>& allSkins);
};
