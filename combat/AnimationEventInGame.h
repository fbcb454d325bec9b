#pragma once
// Receives the camera-shake animation events of a fighter model and passes them to the battle.
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"

#include <string>

class AnimationEventInGame : public engine::Behaviour, public engine::MessageTarget {
    ENGINE_COMPONENT(AnimationEventInGame)
    // Raises GlobalInfo.actionVibrateCamera with the shake's name.
    void RunVibrateCamera(const std::string& nameVibrate);
    std::span<const Entry> MessageHandlers() const override;
};
