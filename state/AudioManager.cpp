/*
 * Plays menu sounds and music by index, with an audio source for each entry. Start fills the two
 * lists from the packaged tables if nothing was set up before, then creates a child object with a
 * source for each entry. The play, stop and volume methods look up an entry and act on its source,
 * and leave the audio alone when there is none. The volume heard is the entry's own volume times a
 * factor stored on the entry, so a factor set earlier still counts at the next play. The music
 * methods share currentMusic, which names the track they act on.
 */
#include "state/AudioManager.h"

#include "data/DataAssets.h"
#include "data/HandleCatalog.h"
#include "engine/core/Debug.h"
#include "state/GameData.h"

#include <array>
#include <string>
#include <utility>

namespace {

// A table row. The index repeats the row's position so that the check below can compare the two at
// compile time.
struct SoundClip {
    MenuSoundIndex index;
    std::string_view clip;
};

// The packaged clip of every menu sound. Fusion jingles of particular pairs are named by value.
constexpr std::array<SoundClip, 47> kSoundClips{{
    {MenuSoundIndex::BACK, "Menu/Back"},
    {MenuSoundIndex::CLICK, "Menu/Click"},
    {MenuSoundIndex::CHOOSE, "Menu/Choose"},
    {MenuSoundIndex::READY, "Menu/Ready"},
    {MenuSoundIndex::FIGHT, "Menu/Fight"},
    {MenuSoundIndex::KO, "Menu/KO"},
    {MenuSoundIndex::UPGRADE, "Menu/Upgrade"},
    {MenuSoundIndex::WIN_PROGRESS, "Menu/WinProgress"},
    {MenuSoundIndex::FUSION, "Menu/Fusion"},
    {MenuSoundIndex::FUSION_JUMP, "Menu/FusionJump"},
    {MenuSoundIndex::SPIN_FIND_ENEMY, "Menu/SpinFindEnemy"},
    {MenuSoundIndex::READY_FIGHT, "Menu/ReadyFight"},
    {MenuSoundIndex::YOU_LOSE, "Menu/YouLose"},
    {MenuSoundIndex::FUSION_VENOM_SPIDER, "Menu/FusionPair_13"},
    {MenuSoundIndex::FUSION_VENOM_HULK, "Menu/FusionPair_14"},
    {MenuSoundIndex::FUSION_VENOM_THANOS, "Menu/FusionPair_15"},
    {MenuSoundIndex::FUSION_VENOM_CAPTAIN, "Menu/FusionPair_16"},
    {MenuSoundIndex::FUSION_SPIDER_HULK, "Menu/FusionPair_17"},
    {MenuSoundIndex::FUSION_SPIDER_THANOS, "Menu/FusionPair_18"},
    {MenuSoundIndex::FUSION_SPIDER_CAPTAIN, "Menu/FusionPair_19"},
    {MenuSoundIndex::FUSION_HULK_THANOS, "Menu/FusionPair_20"},
    {MenuSoundIndex::FUSION_HULK_CAPTAIN, "Menu/FusionPair_21"},
    {MenuSoundIndex::FUSION_THANOS_CAPTAIN, "Menu/FusionPair_22"},
    {MenuSoundIndex::CHOOSE_ENEMY, "Menu/ChooseEnemy"},
    {MenuSoundIndex::RANKING_LOOP, "Menu/RankingLoop"},
    {MenuSoundIndex::RANKING_CONFIRM, "Menu/RankingConfirm"},
    {MenuSoundIndex::MONEY_CLICK, "Menu/MoneyClick"},
    {MenuSoundIndex::MONEY_COMPLETE, "Menu/MoneyComplete"},
    {MenuSoundIndex::MONEY_FLY, "Menu/MoneyFly"},
    {MenuSoundIndex::RANKING_LOOP_2, "Menu/RankingLoop2"},
    {MenuSoundIndex::RANKING_START, "Menu/RankingStart"},
    {MenuSoundIndex::FUSION_SPIDER_IRON, "Menu/FusionPair_31"},
    {MenuSoundIndex::FUSION_CAPTAIN_BATMAN, "Menu/FusionPair_32"},
    {MenuSoundIndex::FUSION_BATMAN_FLASH, "Menu/FusionPair_33"},
    {MenuSoundIndex::FUSION_BATMAN_THOR, "Menu/FusionPair_34"},
    {MenuSoundIndex::FUSION_SUPER_IRON, "Menu/FusionPair_35"},
    {MenuSoundIndex::FUSION_FLASH_THOR, "Menu/FusionPair_36"},
    {MenuSoundIndex::FUSION_IRON_VENOM, "Menu/FusionPair_37"},
    {MenuSoundIndex::SHOW_CHEST_TOURNAMENT, "Menu/ShowChestTournament"},
    {MenuSoundIndex::OPEN_CHEST_TOURNAMENT, "Menu/OpenChestTournament"},
    {MenuSoundIndex::SHOW_VS_TOURNAMENT, "Menu/ShowVsTournament"},
    {MenuSoundIndex::COUNT_TIME_TOURNAMENT, "Menu/CountTimeTournament"},
    {MenuSoundIndex::FIGHT_TOURNAMENT, "Menu/FightTournament"},
    {MenuSoundIndex::LOSE_TOURNAMENT, "Menu/LoseTournament"},
    {MenuSoundIndex::WARNING_BOSS, "Menu/WarningBoss"},
    {MenuSoundIndex::CLICK_REWARD, "Menu/ClickReward"},
    {MenuSoundIndex::REWARD_OPEN, "Menu/RewardOpen"},
}};

struct MusicClip {
    MusicIndex index;
    std::string_view clip;
};

// A new track needs its row at the position equal to its enum value, and the array size raised to
// match.
constexpr std::array<MusicClip, 6> kMusicClips{{
    {MusicIndex::MAIN, "Music/Main"},
    {MusicIndex::ARCADE, "Music/Arcade"},
    {MusicIndex::VERUS, "Music/Versus"},
    {MusicIndex::PREPARE, "Music/Prepare"},
    {MusicIndex::CHOOSE_FIGHTER, "Music/ChooseFighter"},
    {MusicIndex::BATTLE, "Music/Battle"},
}};

// PackagedClipName indexes the tables by value.
template <typename Table>
constexpr bool InValueOrder(const Table& table) {
    // A row with value 4 at position 3 gives false. So does a row left out at the end: the array
    // fills it with index 0, which does not match its position.
    for (size_t i = 0; i < table.size(); ++i)
        if (static_cast<size_t>(table[i].index) != i) return false;
    return true;
}
// Stops the build when a table and its enum order drift apart; otherwise a lookup by value would
// quietly return another sound's clip.
static_assert(InValueOrder(kSoundClips) && InValueOrder(kMusicClips));

// A missing catalog and a missing entry are treated alike: one warning for each clip and a null
// result. The caller still adds its list entry, which then has no clip to play.
engine::AudioClip* PackagedClip(const HandleCatalog* catalog, std::string_view name) {
    const HandleEntry* entry = catalog ? catalog->Find(name) : nullptr;
    if (!entry) {
        engine::Debug::LogWarning("AudioManager: the clip '" + std::string(name) + "' is not in " +
                                  std::string(AudioManager::kCatalogPath));
        return nullptr;
    }
    return engine::AudioClip::Create(entry->name, entry->length);
}

}  // namespace

std::string_view AudioManager::PackagedClipName(MenuSoundIndex index) {
    const int i = static_cast<int>(index);
    // Compared as a signed int, so a negative index is turned away before the cast to size_t could
    // make it huge. With 47 rows, 0 to 46 are valid; anything else gives an empty name.
    if (i < 0 || i >= static_cast<int>(kSoundClips.size())) return {};
    return kSoundClips[static_cast<size_t>(i)].clip;
}

std::string_view AudioManager::PackagedClipName(MusicIndex index) {
    const int i = static_cast<int>(index);
    if (i < 0 || i >= static_cast<int>(kMusicClips.size())) return {};
    return kMusicClips[static_cast<size_t>(i)].clip;
}

// Replaces both lists with one entry for each table row, in table order. The new entries have no
// audio source yet, so CreateSources has to run afterwards, as it does in Start.
void AudioManager::UsePackagedEntries() {
    DataAssets::RegisterLoaders();
    const auto* catalog = DataAssets::Load<HandleCatalog>(kCatalogPath);
    // Cleared first so that a repeated call does not leave every index in the lists twice.
    sounds.clear();
    musics.clear();
    for (const auto& s : kSoundClips) {
        MenuSound entry;
        entry.soundIndex = s.index;
        entry.clip = PackagedClip(catalog, s.clip);
        sounds.push_back(std::move(entry));
    }
    for (const auto& m : kMusicClips) {
        Music entry;
        entry.musicIndex = m.index;
        entry.clip = PackagedClip(catalog, m.clip);
        musics.push_back(std::move(entry));
    }
}

void AudioManager::Start() {
    // Entries in either list are enough to keep the packaged ones out: with sounds set and no
    // musics, the music list stays empty.
    if (sounds.empty() && musics.empty()) UsePackagedEntries();
    CreateSources();
}

// Separate sources let different sounds overlap, each with its own volume, pitch and loop setting.
// Each run adds new children without removing earlier ones, so it should run once for a filled
// list.
void AudioManager::CreateSources() {
    for (size_t i = 0; i < sounds.size(); ++i) {
        engine::GameObject* child = engine::GameObject::Create("sound_" + std::to_string(i), gameObject());
        auto* source = child->AddComponent<engine::AudioSource>();
        // Keeps the source silent until a play method asks for it.
        source->playOnAwake = false;
        source->clip = sounds[i].clip;
        sounds[i].source = source;
    }
    for (size_t i = 0; i < musics.size(); ++i) {
        engine::GameObject* child = engine::GameObject::Create("music_" + std::to_string(i), gameObject());
        auto* source = child->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        // Tracks loop from here on, since PlayMusic does not set it; for sounds, the loop flag is
        // set at each play instead.
        source->set_loop(true);
        source->clip = musics[i].clip;
        musics[i].source = source;
    }
}

// Copied entries still refer to the original's sources. Remapping points them at the clone's own
// children, so that the clone does not control the original's audio.
void AudioManager::OnCloned(const engine::CloneMap& map) {
    for (auto& s : sounds) s.source.Remap(map);
    for (auto& m : musics) m.source.Remap(map);
}

// A linear search in which the first match wins if an index appears twice. The pointer leads into
// the vector, so it must not be kept across a change to the list.
MenuSound* AudioManager::FindSound(MenuSoundIndex index) {
    for (auto& s : sounds)
        if (s.soundIndex == index) return &s;
    return nullptr;
}

Music* AudioManager::FindMusic(MusicIndex index) {
    for (auto& m : musics)
        if (m.musicIndex == index) return &m;
    return nullptr;
}

// Null when no entry has the current index, which the stop and pause methods check for.
Music* AudioManager::CurrentTrack() { return FindMusic(currentMusic); }

// Only the three basic navigation sounds vibrate. The play methods call this before their lookup,
// so the vibration comes even when the sound has no entry or source.
void AudioManager::Vibrate(MenuSoundIndex index) const {
    if (index != MenuSoundIndex::BACK && index != MenuSoundIndex::CLICK && index != MenuSoundIndex::CHOOSE) return;
    if (const GameData* data = GameData::I()) data->DoVibration(true);
}

// Volume, pitch and loop are set again at each play, so a changed entry takes effect without new
// sources. With a factor of 0.5 and an entry volume of 0.8, the source plays at 0.4. A delay of
// zero or less starts at once.
void AudioManager::PlaySound(MenuSoundIndex index, bool loop, float delay) {
    Vibrate(index);
    MenuSound* s = FindSound(index);
    engine::AudioSource* source = s ? s->source.get() : nullptr;
    if (!source) return;
    source->set_volume(s->valueSoundAdd * s->volume);
    source->set_pitch(s->pitch);
    source->set_loop(loop);
    if (delay > 0.f) source->PlayDelayed(delay);
    else source->Play();
}

void AudioManager::PlaySoundOneShot(MenuSoundIndex index) {
    Vibrate(index);
    MenuSound* s = FindSound(index);
    engine::AudioSource* source = s ? s->source.get() : nullptr;
    if (!source) return;
    source->set_volume(s->valueSoundAdd * s->volume);
    source->set_pitch(s->pitch);
    // An earlier PlaySound may have left this same source looping.
    source->set_loop(false);
    if (engine::AudioClip* clip = s->clip.get()) source->PlayOneShot(clip);
}

void AudioManager::StopSound(MenuSoundIndex index) {
    MenuSound* s = FindSound(index);
    if (engine::AudioSource* source = s ? s->source.get() : nullptr) source->Stop();
}

// Sets the volume, despite its name. The factor is stored on each entry for later plays and
// applied at once to sources that exist; the event then passes it on to listeners outside the
// lists.
void AudioManager::GetVolumeSound(float factor) {
    for (auto& s : sounds) {
        s.valueSoundAdd = factor;
        if (engine::AudioSource* source = s.source.get()) source->set_volume(s.volume * factor);
    }
    SetVolumeSound.Invoke(factor);
}

// The music counterpart of GetVolumeSound, but it raises no event.
void AudioManager::GetVolumeMusic(float factor) {
    for (auto& m : musics) {
        m.valueAddVolume = factor;
        if (engine::AudioSource* source = m.source.get()) source->set_volume(m.volume * factor);
    }
}

void AudioManager::PlayMusic(MusicIndex index) {
    // Asking again for the current track does not restart it while it plays.
    if (index == currentMusic) return;
    // Has to run before currentMusic changes, because StopMusic finds the old track through it.
    StopMusic();
    Music* next = FindMusic(index);
    if (!next) return;
    if (engine::AudioSource* source = next->source.get()) {
        source->set_volume(next->valueAddVolume * next->volume);
        source->set_pitch(next->pitch);
        source->Play();
    }
    currentMusic = index;
}

void AudioManager::StopMusic() {
    Music* m = CurrentTrack();
    if (engine::AudioSource* source = m ? m->source.get() : nullptr) source->Stop();
}

// Leaves currentMusic as it is, so UnPauseMusic finds the same track and resumes it.
void AudioManager::PauseMusic() {
    Music* m = CurrentTrack();
    if (engine::AudioSource* source = m ? m->source.get() : nullptr) source->Pause();
}

void AudioManager::UnPauseMusic() {
    Music* m = CurrentTrack();
    if (engine::AudioSource* source = m ? m->source.get() : nullptr) source->UnPause();
}
