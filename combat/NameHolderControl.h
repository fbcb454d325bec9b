#pragma once
// The floating name board over a fighter's head: the player's saved name, or a random country's
// flag and name for the computer. It keeps the offset from its anchor (the model's "Head") that
// it had when set up, and follows the anchor by it.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"

#include <string>

class NameHolderControl : public engine::Behaviour {
    ENGINE_COMPONENT(NameHolderControl)
    engine::Ref<engine::GameObject> NameHolder;
    engine::Ref<engine::Text> TextPlayerName;
    // The flag the board shows.
    SpriteHandle Flag;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 offsetPosition{0.f};

    void SetData(bool isNPC, engine::Transform* _parent, float flagOffsetY, float flagOffsetYBonus);
    void SetFlagName(const SpriteHandle& spriteFlag, const std::string& nameCharacter);
    void SetTextPlayer(const std::string& value);
    void UpdatePosition();
    // The same one frame later (after the anchor has moved).
    engine::Routine CRUpdatePosition();
    const std::string& Name() const;

    void OnCloned(const engine::CloneMap& map) override {
        NameHolder.Remap(map);
        TextPlayerName.Remap(map);
        parent.Remap(map);
    }

private:
    std::string name_;
};
