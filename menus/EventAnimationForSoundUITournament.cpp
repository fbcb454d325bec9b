/*
 * Turns two named animation events into the tournament chest sounds, and stays silent when there
 * is no AudioManager.
 */
#include "menus/EventAnimationForSoundUITournament.h"

#include "state/AudioManager.h"

void EventAnimationForSoundUITournament::PlaySoundShowChest() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::SHOW_CHEST_TOURNAMENT);
}

void EventAnimationForSoundUITournament::PlaySoundOpneChest() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::OPEN_CHEST_TOURNAMENT);
}

std::span<const engine::MessageTarget::Entry> EventAnimationForSoundUITournament::MessageHandlers() const {
    using Self = EventAnimationForSoundUITournament;
    // The strings are the names events are matched by, so their spelling must stay as it is. Being
    // static, the table outlives the returned span.
    static const Entry table[] = {{"PlaySoundShowChest", &engine::MessageNoArg<Self, &Self::PlaySoundShowChest>},
                                  {"PlaySoundOpneChest", &engine::MessageNoArg<Self, &Self::PlaySoundOpneChest>}};
    return table;
}
