#pragma once
// Plays the chest sounds of the tournament result popup's animations (their events call it).
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"

class EventAnimationForSoundUITournament : public engine::Behaviour, public engine::MessageTarget {
    ENGINE_COMPONENT(EventAnimationForSoundUITournament)

    void PlaySoundShowChest();
    void PlaySoundOpneChest();
    // "PlaySoundShowChest" and "PlaySoundOpneChest".
    std::span<const Entry> MessageHandlers() const override;
};
