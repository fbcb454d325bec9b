/*
 * Gives a fighter one child audio source per sound entry and plays them by sound index. InitAudio
 * builds the sources and must come before LoadAudio, which only reuses them. Play calls pass
 * through ForPlay, which refreshes the volume from the setting, while stop calls look the sound up
 * directly. Clips come from a map shared by all instances and filled from the audio catalogue on
 * demand.
 */
#include "combat/AudioHandle.h"

#include "data/HandleCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "state/GameData.h"

#include <string>
#include <unordered_map>

namespace {

// One clip per packaged name, made from the audio catalogue.
engine::AudioClip* PackagedClip(const std::string& name) {
    if (name.empty()) return nullptr;
    static std::unordered_map<std::string, engine::Ref<engine::AudioClip>> made;
    // A reference whose clip is gone tests false, and the clip is then made again and replaces the
    // stale entry.
    if (auto it = made.find(name); it != made.end() && it->second) return it->second.get();
    const auto* catalog = engine::Resources::Load<HandleCatalog>("Catalog/AudioClips");
    const HandleEntry* entry = catalog ? catalog->Find(name) : nullptr;
    if (!entry) {
        engine::Debug::LogWarning("AudioHandle: the clip '" + name + "' is not in the audio catalogue");
        return nullptr;
    }
    engine::AudioClip* clip = engine::AudioClip::Create(entry->name, entry->length);
    made[name] = clip;
    return clip;
}

}  // namespace

float AudioHandle::SettingVolume() {
    const GameData* data = GameData::I();
    // Without game data the sound counts as on.
    return (!data || data->GetSoundStatus()) ? 1.f : 0.f;
}

void AudioHandle::InitAudio(const std::vector<SoundData>& datas) {
    if (isMute) return;
    // Sources of an earlier fighter on this rig go first.
    for (auto& s : sounds)
        if (engine::AudioSource* src = s.source.get()) engine::DestroyImmediate(src->gameObject());
    sounds.clear();
    sounds.resize(datas.size());
    const std::string base = gameObject()->name + "_sound_";
    for (size_t i = 0; i < datas.size(); ++i) {
        Sound& s = sounds[i];
        s.SetSoundData(datas[i]);
        engine::GameObject* child = engine::GameObject::Create(base + std::to_string(i), gameObject());
        // Set after SetSoundData, which brings the entry's own volume, and before SetSource, so
        // the source gets the volume of the setting.
        s.soundData.volume = SettingVolume();
        auto* src = child->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        s.SetSource(src, PackagedClip(s.soundData.clip.name));
    }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& datas) {
    if (isMute) return;
    // Tested before any entry is touched, so a refused list changes nothing. A shorter list leaves
    // the surplus sources with their old sounds.
    if (datas.size() > sounds.size()) {
        engine::Debug::LogError("AudioHandle: " + std::to_string(datas.size()) + " sounds for " +
                                std::to_string(sounds.size()) + " sources");
        return;
    }
    for (size_t i = 0; i < datas.size(); ++i) {
        sounds[i].SetSoundData(datas[i]);
        sounds[i].SetSource(sounds[i].source.get(), PackagedClip(datas[i].clip.name));
    }
}

Sound* AudioHandle::Find(SoundIndex index) {
    for (auto& s : sounds)
        if (s.soundData.soundIndex == index) return &s;
    return nullptr;
}

Sound* AudioHandle::ForPlay(SoundIndex index) {
    if (isMute) return nullptr;
    Sound* s = Find(index);
    // A change of the setting therefore reaches a sound at its next play, not while it is already
    // sounding.
    if (s) s->soundData.volume = SettingVolume();
    return s;
}

void AudioHandle::PlaySound(SoundIndex index) {
    if (Sound* s = ForPlay(index)) s->Play();
}

void AudioHandle::PlaySoundOneShot(SoundIndex index) {
    if (Sound* s = ForPlay(index)) s->PlayOneshot();
}

void AudioHandle::PlaySoundDelay(SoundIndex index, float delay) {
    if (Sound* s = ForPlay(index)) s->PlayDelay(delay);
}

void AudioHandle::StopSound(SoundIndex index) {
    if (isMute) return;
    // Uses Find and not ForPlay, as stopping needs no new volume.
    if (Sound* s = Find(index)) s->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
    if (isMute) return;
    if (Sound* s = Find(index)) s->StopSmooth();
}

void AudioHandle::StopAllSound() {
    if (isMute) return;
    for (auto& s : sounds)
        if (s.IsPlay()) s.Stop();
}

void AudioHandle::PauseSound() {
    if (isMute) return;
    for (auto& s : sounds) s.Pause();
}

void AudioHandle::ResumeSound() {
    if (isMute) return;
    for (auto& s : sounds) s.Resume();
}
