#pragma once
// Plays the menu sounds and the background music. Each configured sound and track gets its own
// audio source, a child made at the manager's first frame ("sound_<i>", "music_<i>" looping),
// and is addressed by its catalogue index; when two entries share an index the first one answers.
// The player's sound and music switches arrive as volume factors (1 on, 0 off): a muted sound
// still plays, at volume 0.
//
//   AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
//   AudioManager::I()->PlayMusic(MusicIndex::MAIN);
//
// The entries are scene data. A manager whose arrays are still empty at its first frame takes
// the packaged set: one entry per index, with the clip of PackagedClipName from
// "Catalog/AudioClips".
#include "engine/core/Event.h"
#include "foundation/MenuSoundIndex.h"
#include "foundation/MusicIndex.h"
#include "foundation/SingletonComponent.h"
#include "state/MenuSound.h"
#include "state/Music.h"

#include <string_view>
#include <vector>

class AudioManager : public KivFramework::SingletonComponent<AudioManager> {
    ENGINE_COMPONENT(AudioManager)

    std::vector<MenuSound> sounds;
    std::vector<Music> musics;
    MusicIndex currentMusic = MusicIndex::None;
    // Hears every new sound factor (screens with audio of their own follow the switch).
    engine::Event<float> SetVolumeSound;

    // The first entry with the index plays on its source (restarting it), after `delay` seconds
    // when delay > 0. BACK, CLICK and CHOOSE also ask for a light vibration.
    void PlaySound(MenuSoundIndex index, bool loop = false, float delay = 0.f);
    // The same entry plays its clip as a one-shot, so repeated calls overlap.
    void PlaySoundOneShot(MenuSoundIndex index);
    void StopSound(MenuSoundIndex index);
    // Sets the sound factor of every entry (and the volume of its source at once), then tells
    // SetVolumeSound.
    void GetVolumeSound(float factor);
    // Sets the music factor of every track (and the volume of its source at once).
    void GetVolumeMusic(float factor);
    // Switches the background music: nothing when `index` is already the current one (even after
    // StopMusic); else the current track stops and the first track with `index` starts. With no
    // such track only the stop happens and currentMusic stays.
    void PlayMusic(MusicIndex index);
    // Act on the source of the current track; currentMusic does not change.
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();

    // The first entry with the index; nullptr when none.
    MenuSound* FindSound(MenuSoundIndex index);
    Music* FindMusic(MusicIndex index);

    // The clip of an index in the packaged catalogue; "" for None and unknown values.
    static std::string_view PackagedClipName(MenuSoundIndex index);
    static std::string_view PackagedClipName(MusicIndex index);
    static constexpr std::string_view kCatalogPath = "Catalog/AudioClips";
    // Replaces the arrays with the packaged set. A clip missing from the catalogue is logged and
    // its entry keeps no clip (it plays nothing).
    void UsePackagedEntries();

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void CreateSources();
    void Vibrate(MenuSoundIndex index) const;
    Music* CurrentTrack();
};
