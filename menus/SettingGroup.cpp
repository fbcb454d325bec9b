/*
 * Connects three buttons to the saved music, sound and vibration flags. Awake fetches the managers
 * and attaches the handlers; each handler flips its flag in GameData, applies the change, then
 * redraws its switch from the saved flag. The display therefore follows GameData and keeps no
 * state of its own. Without GameData a press only plays the click.
 */
#include "menus/SettingGroup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

namespace {

// Looks the children up by name, so they must be called exactly "On" and "Off", as CreateSwitch
// names them. A missing child is skipped.
void ShowSwitch(engine::Button* button, bool on) {
    if (!button) return;
    engine::Transform* t = button->transform();
    if (engine::Transform* o = t->Find("On")) o->gameObject()->SetActive(on);
    if (engine::Transform* o = t->Find("Off")) o->gameObject()->SetActive(!on);
}

}  // namespace

void SettingGroup::OnCloned(const engine::CloneMap& map) {
    MusicButton.Remap(map);
    SoundButton.Remap(map);
    HapticButton.Remap(map);
}

// Has to run before UpdateUI can show anything, since the update methods do nothing until gameData
// is set.
void SettingGroup::Awake() {
    gameData = GameData::I();
    globalInfo = GlobalInfo::I();
    audioManager = AudioManager::I();
    engine::Ref<SettingGroup> self(this);
    // One helper for the three buttons: it binds a member function and calls it through a Ref
    // checked at click time.
    auto connect = [this, self](engine::Button* button, void (SettingGroup::*handler)()) {
        if (!button) return;
        button->onClick.AddListener(this, [self, handler] {
            if (SettingGroup* g = self.get()) (g->*handler)();
        });
    };
    connect(MusicButton.get(), &SettingGroup::ChangeMusic);
    connect(SoundButton.get(), &SettingGroup::ChangeSound);
    connect(HapticButton.get(), &SettingGroup::ChangeHaptic);
}

void SettingGroup::UpdateUI() {
    UpdateMusicUI();
    UpdateSoundUI();
    UpdateChangeHaptic();
}

void SettingGroup::UpdateMusicUI() {
    if (const GameData* data = gameData.get()) ShowSwitch(MusicButton.get(), data->GetMusicStatus());
}

void SettingGroup::UpdateSoundUI() {
    if (const GameData* data = gameData.get()) ShowSwitch(SoundButton.get(), data->GetSoundStatus());
}

void SettingGroup::UpdateChangeHaptic() {
    if (const GameData* data = gameData.get()) ShowSwitch(HapticButton.get(), data->GetVibrationStatus());
}

void SettingGroup::ChangeMusic() {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::CLICK);
    GameData* data = gameData.get();
    if (!data) return;
    data->SetMusicStatus(!data->GetMusicStatus());
    // The flag is read back after the flip, so switching music on passes 1 and switching it off
    // passes 0.
    if (AudioManager* audio = audioManager.get()) audio->GetVolumeMusic(data->GetMusicStatus() ? 1.f : 0.f);
    UpdateMusicUI();
}

void SettingGroup::ChangeSound() {
    // The click sounds at the volume before the switch.
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::CLICK);
    GameData* data = gameData.get();
    if (!data) return;
    data->SetSoundStatus(!data->GetSoundStatus());
    if (AudioManager* audio = audioManager.get()) audio->GetVolumeSound(data->GetSoundStatus() ? 1.f : 0.f);
    UpdateSoundUI();
}

void SettingGroup::ChangeHaptic() {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::CLICK);
    GameData* data = gameData.get();
    if (!data) return;
    data->SetVibrationStatus(!data->GetVibrationStatus());
    // Called after the new flag is stored, and for both directions of the switch.
    data->DoVibration(true);
    UpdateChangeHaptic();
}

// The children are left out of raycasts, so a press lands on the button's own Image whichever of
// them is showing.
engine::Button* SettingGroup::CreateSwitch(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::ui::CreateObject(name, parent);
    go->AddComponent<engine::Image>();
    for (const char* state : {"On", "Off"}) {
        engine::GameObject* child = engine::ui::CreateObject(state, go);
        child->AddComponent<engine::Image>()->raycastTarget = false;
    }
    return go->AddComponent<engine::Button>();
}
