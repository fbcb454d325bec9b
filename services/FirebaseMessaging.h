#pragma once
// The messaging component the game scene carries beside the remote configuration. Push messages
// are not used by the game, so it has no behaviour of its own.
#include "engine/core/GameObject.h"

namespace KivFramework::FirebaseService {

class FirebaseMessaging : public engine::Behaviour {
    ENGINE_COMPONENT(FirebaseMessaging)
};

}  // namespace KivFramework::FirebaseService
