#pragma once
// A fighter's own sounds: one audio source per sound (a child "<rig>_sound_<i>"), addressed by
// sound index; the first sound with an index answers it. Volume is 1 or 0 by the sound setting,
// read at every play. Every operation does nothing while muted.
#include "combat/Sound.h"
#include "data/SoundData.h"
#include "data/SoundIndex.h"
#include "engine/core/GameObject.h"

#include <vector>

class AudioHandle : public engine::Behaviour {
    ENGINE_COMPONENT(AudioHandle)

    AudioHandle() = default;
    // A copied rig builds its own sources at InitAudio.
    AudioHandle(const AudioHandle& o) : Behaviour(o), isMute(o.isMute) {}

    std::vector<Sound> sounds;
    bool isMute = false;

    void InitAudio(const std::vector<SoundData>& datas);
    // Re-points source i at entry i (clip, loop, volume); refused when longer than the sources.
    void LoadAudio(const std::vector<SoundData>& datas);
    void PlaySound(SoundIndex index);
    void PlaySoundOneShot(SoundIndex index);
    void PlaySoundDelay(SoundIndex index, float delay);
    void StopSound(SoundIndex index);
    void StopSoundSmooth(SoundIndex index);
    void StopAllSound();
    void PauseSound();
    void ResumeSound();

    // The first sound with that index, or nullptr.
    Sound* Find(SoundIndex index);

private:
    // 1 or 0 by the sound setting.
    static float SettingVolume();
    Sound* ForPlay(SoundIndex index);
};
