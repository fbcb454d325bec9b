/*
 * Exposes RunVibrateCamera under its message name, so that an animation event can reach it and its
 * text argument is forwarded to GlobalInfo::actionVibrateCamera.
 */
#include "combat/AnimationEventInGame.h"

#include "state/GlobalInfo.h"

void AnimationEventInGame::RunVibrateCamera(const std::string& nameVibrate) {
    GlobalInfo::actionVibrateCamera.Invoke(nameVibrate);
}

std::span<const engine::MessageTarget::Entry> AnimationEventInGame::MessageHandlers() const {
    static const Entry table[] = {
        {"RunVibrateCamera", &engine::MessageArg<AnimationEventInGame, &AnimationEventInGame::RunVibrateCamera>}};
    return table;
}
