#pragma once
// The three switches of music, sound effects and vibration. Each button has two direct children
// "On" and "Off", one shown for the saved flag; the switches re-read their flags whenever the group
// is enabled.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Button;
}
class AudioManager;
class GameData;
class GlobalInfo;

class SettingGroup : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(SettingGroup)

    engine::Ref<engine::Button> MusicButton;
    engine::Ref<engine::Button> SoundButton;
    engine::Ref<engine::Button> HapticButton;
    engine::Ref<GameData> gameData;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<AudioManager> audioManager;

    void UpdateUI();
    void UpdateMusicUI();
    void UpdateSoundUI();
    void UpdateChangeHaptic();
    void ChangeMusic();
    void ChangeSound();
    void ChangeHaptic();

    void Awake() override;
    void OnEnable() override { UpdateUI(); }
    void OnCloned(const engine::CloneMap& map) override;

    // A switch button with its "On" and "Off" children under `parent`.
    static engine::Button* CreateSwitch(const char* name, engine::GameObject* parent);
};
