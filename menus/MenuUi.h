#pragma once
// Small steps the menus' screens share: show or hide an optional part, play a menu sound when the
// audio manager is there.
#include "engine/core/GameObject.h"
#include "state/AudioManager.h"

namespace menu_ui {

inline void SetShown(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* o = go.get()) o->SetActive(show);
}

inline void PlayMenuSound(MenuSoundIndex index) {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(index);
}

}  // namespace menu_ui
