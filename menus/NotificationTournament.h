#pragma once
// The tournament button's badge: it hides when its button is pressed.
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

class NotificationTournament : public engine::Behaviour {
    ENGINE_COMPONENT(NotificationTournament)

    engine::Ref<engine::Button> buttonTournament;
    engine::Ref<engine::GameObject> notifyObject;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};
