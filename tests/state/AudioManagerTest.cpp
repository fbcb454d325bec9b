/*
 * Plays sounds and music through an audio manager and checks the result in two places: the state
 * of its audio sources and the list of actions kept by AudioRecorder. The fixture configures a
 * manager and steps one frame, because the sources are created at the first frame and calls before
 * it play nothing. Tests then look at one entry by its position in the list, which is not the
 * value of its index. Further managers are created where a test needs the time before the first
 * frame, the packaged set, or no current track. Volume and vibration depend on switches that are
 * set during the tests.
 */
#include "data/DataAssets.h"
#include "data/HandleCatalog.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/os/Platform.h"
#include "engine/testing/Harness.h"
#include "state/AudioManager.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::AudioAction;
using engine::AudioClip;
using engine::AudioRecorder;
using engine::AudioSource;

namespace {

// Builds an entry without a source; the manager adds that at its first frame. The default volume
// and pitch differ from those given to the first CLICK entry, which lets a test tell the two CLICK
// entries apart.
MenuSound Sound(MenuSoundIndex index, const std::string& clip, float volume = 0.7f, float pitch = 1.f) {
    MenuSound s;
    s.soundIndex = index;
    s.clip = AudioClip::Create(clip, 0.5f);
    s.volume = volume;
    s.pitch = pitch;
    return s;
}

Music Track(MusicIndex index, const std::string& clip, float volume = 1.f) {
    Music m;
    m.musicIndex = index;
    m.clip = AudioClip::Create(clip, 60.f);
    m.volume = volume;
    return m;
}

// True for warnings and for anything more severe.
bool Warned(engine::LogCapture& log) {
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Warning) return true;
    return false;
}

// A manager with a few configured entries, past its first frame, beside a player record.
class AudioManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A static hook, shared by all tests, so TearDown has to clear it again.
        GameData::RemoteVibrationSwitch = [] { return true; };
        data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        // Positions matter to the tests: BACK is 0, the two CLICK entries are 1 and 2, KO is 3 and
        // RANKING_LOOP is 4. The lists must be filled before the step below, since an empty
        // manager would take the packaged set.
        audio->sounds = {Sound(MenuSoundIndex::BACK, "back"), Sound(MenuSoundIndex::CLICK, "click", 0.5f, 1.2f),
                         Sound(MenuSoundIndex::CLICK, "click_second"), Sound(MenuSoundIndex::KO, "ko", 0.9f),
                         Sound(MenuSoundIndex::RANKING_LOOP, "ranking_loop", 0.8f)};
        audio->musics = {Track(MusicIndex::MAIN, "main"), Track(MusicIndex::BATTLE, "battle", 0.6f)};
        Step();
        // Lets each test count its records from zero.
        AudioRecorder::Clear();
    }
    void TearDown() override {
        GameData::RemoteVibrationSwitch = nullptr;
        EngineTest::TearDown();
    }

    // Takes the position in the list: KO is at 3 here although its index value is 5.
    AudioSource* SoundSource(size_t i) const { return audio->sounds.at(i).source.get(); }
    AudioSource* MusicSource(size_t i) const { return audio->musics.at(i).source.get(); }

    GameData* data = nullptr;
    AudioManager* audio = nullptr;
};

TEST(MenuSoundIndexTest, CatalogueValuesAreFixed) {
    // Stored as integers in the tables: a renumbering would change what every record plays.
    const std::vector<std::pair<MenuSoundIndex, int>> sounds = {
        {MenuSoundIndex::None, -1}, {MenuSoundIndex::BACK, 0}, {MenuSoundIndex::CLICK, 1},
        {MenuSoundIndex::CHOOSE, 2}, {MenuSoundIndex::READY, 3}, {MenuSoundIndex::FIGHT, 4},
        {MenuSoundIndex::KO, 5}, {MenuSoundIndex::UPGRADE, 6}, {MenuSoundIndex::WIN_PROGRESS, 7},
        {MenuSoundIndex::FUSION, 8}, {MenuSoundIndex::FUSION_JUMP, 9}, {MenuSoundIndex::SPIN_FIND_ENEMY, 10},
        {MenuSoundIndex::READY_FIGHT, 11}, {MenuSoundIndex::YOU_LOSE, 12}, {MenuSoundIndex::FUSION_VENOM_SPIDER, 13},
        {MenuSoundIndex::FUSION_THANOS_CAPTAIN, 22}, {MenuSoundIndex::CHOOSE_ENEMY, 23},
        {MenuSoundIndex::RANKING_LOOP, 24}, {MenuSoundIndex::RANKING_CONFIRM, 25}, {MenuSoundIndex::MONEY_CLICK, 26},
        {MenuSoundIndex::MONEY_COMPLETE, 27}, {MenuSoundIndex::MONEY_FLY, 28}, {MenuSoundIndex::RANKING_LOOP_2, 29},
        {MenuSoundIndex::RANKING_START, 30}, {MenuSoundIndex::FUSION_SPIDER_IRON, 31},
        {MenuSoundIndex::FUSION_IRON_VENOM, 37}, {MenuSoundIndex::SHOW_CHEST_TOURNAMENT, 38},
        {MenuSoundIndex::OPEN_CHEST_TOURNAMENT, 39}, {MenuSoundIndex::SHOW_VS_TOURNAMENT, 40},
        {MenuSoundIndex::COUNT_TIME_TOURNAMENT, 41}, {MenuSoundIndex::FIGHT_TOURNAMENT, 42},
        {MenuSoundIndex::LOSE_TOURNAMENT, 43}, {MenuSoundIndex::WARNING_BOSS, 44}, {MenuSoundIndex::CLICK_REWARD, 45},
        {MenuSoundIndex::REWARD_OPEN, 46},
    };
    for (const auto& [index, value] : sounds) EXPECT_EQ(static_cast<int>(index), value);
    const std::vector<std::pair<MusicIndex, int>> music = {{MusicIndex::None, -1},  {MusicIndex::MAIN, 0},
                                                           {MusicIndex::ARCADE, 1}, {MusicIndex::VERUS, 2},
                                                           {MusicIndex::PREPARE, 3}, {MusicIndex::CHOOSE_FIGHTER, 4},
                                                           {MusicIndex::BATTLE, 5}};
    for (const auto& [index, value] : music) EXPECT_EQ(static_cast<int>(index), value);

    // The record reader takes exactly the catalogue's range.
    EXPECT_TRUE(engine::EnumTraits<MenuSoundIndex>::IsValid(-1));
    // 46 is the last sound and 5 the last track, so 47 and 6 are the first values to be refused.
    // None, which is -1, is accepted.
    EXPECT_TRUE(engine::EnumTraits<MenuSoundIndex>::IsValid(46));
    EXPECT_FALSE(engine::EnumTraits<MenuSoundIndex>::IsValid(47));
    EXPECT_FALSE(engine::EnumTraits<MusicIndex>::IsValid(6));
    EXPECT_FALSE(engine::EnumTraits<MusicIndex>::IsValid(-2));
}

TEST_F(AudioManagerTest, EveryIndexHasItsOwnPackagedClip) {
    // The catalogue can be loaded only after the loaders are registered.
    DataAssets::RegisterLoaders();
    const auto* catalog = DataAssets::Load<HandleCatalog>(AudioManager::kCatalogPath);
    ASSERT_NE(catalog, nullptr);
    // Shared by both loops, so a clip used for a sound and for a track fails as well. It holds
    // views, not copies, of the names.
    std::set<std::string_view> seen;
    // Goes by number, so it also covers the values 14 to 21 and 32 to 36, which the table of fixed
    // values leaves out.
    for (int v = 0; v <= 46; ++v) {
        const std::string_view clip = AudioManager::PackagedClipName(static_cast<MenuSoundIndex>(v));
        EXPECT_FALSE(clip.empty()) << v;
        // The insertion reports false when the name is already in the set.
        EXPECT_TRUE(seen.insert(clip).second) << "shared clip " << clip;
        EXPECT_TRUE(catalog->Has(clip)) << clip;
    }
    for (int v = 0; v <= 5; ++v) {
        const std::string_view clip = AudioManager::PackagedClipName(static_cast<MusicIndex>(v));
        EXPECT_TRUE(seen.insert(clip).second) << "shared clip " << clip;
        EXPECT_TRUE(catalog->Has(clip)) << clip;
    }
    // None and anything outside the range give an empty name.
    for (int v : {-1, 47, 1000}) EXPECT_TRUE(AudioManager::PackagedClipName(static_cast<MenuSoundIndex>(v)).empty());
    for (int v : {-1, 6}) EXPECT_TRUE(AudioManager::PackagedClipName(static_cast<MusicIndex>(v)).empty());
}

TEST_F(AudioManagerTest, AManagerWithoutEntriesTakesThePackagedSetAtItsFirstFrame) {
    auto* packaged = engine::GameObject::Create("Packaged")->AddComponent<AudioManager>();
    packaged->PlaySound(MenuSoundIndex::KO);  // before the first frame: no sources yet
    EXPECT_EQ(AudioRecorder::Records().size(), 0u);
    Step();
    // One entry for each index without None: 0 to 46 makes 47 sounds, 0 to 5 makes 6 tracks.
    ASSERT_EQ(packaged->sounds.size(), 47u);
    ASSERT_EQ(packaged->musics.size(), 6u);
    EXPECT_FALSE(Warned(Log()));

    struct Case {
        MenuSoundIndex index;
        const char* source;
        const char* clip;
    };
    // In the packaged set position and index value agree, so KO plays from sound_5; in the
    // fixture's short list it would be sound_3.
    for (const Case& c : {Case{MenuSoundIndex::BACK, "sound_0", "Menu/Back"},
                          Case{MenuSoundIndex::KO, "sound_5", "Menu/KO"},
                          Case{MenuSoundIndex::FUSION_SPIDER_HULK, "sound_17", "Menu/FusionPair_17"},
                          Case{MenuSoundIndex::REWARD_OPEN, "sound_46", "Menu/RewardOpen"}}) {
        // Cleared in each round, so that record 0 is the one just made.
        AudioRecorder::Clear();
        packaged->PlaySound(c.index);
        ASSERT_EQ(AudioRecorder::Records().size(), 1u) << c.clip;
        EXPECT_EQ(AudioRecorder::Records()[0].source, c.source);
        EXPECT_EQ(AudioRecorder::Records()[0].clip, c.clip);
        EXPECT_FLOAT_EQ(AudioRecorder::Records()[0].volume, 0.7f);
    }
    AudioRecorder::Clear();
    packaged->PlayMusic(MusicIndex::BATTLE);
    ASSERT_EQ(AudioRecorder::Records().size(), 1u);
    EXPECT_EQ(AudioRecorder::Records()[0].source, "music_5");
    EXPECT_EQ(AudioRecorder::Records()[0].clip, "Music/Battle");
    // Tracks loop without being asked to, while a sound loops only on request.
    EXPECT_TRUE(AudioRecorder::Records()[0].loop);
    EXPECT_FLOAT_EQ(AudioRecorder::Records()[0].volume, 1.f);
}

TEST_F(AudioManagerTest, EachEntryGetsAChildSourceAtTheFirstFrame) {
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<AudioManager>();
    fresh->sounds = {Sound(MenuSoundIndex::CLICK, "c")};
    fresh->musics = {Track(MusicIndex::MAIN, "m")};
    EXPECT_EQ(fresh->gameObject()->childCount(), 0);
    Step();
    // One child for each entry, sounds before music, each kind numbered from 0.
    ASSERT_EQ(fresh->gameObject()->childCount(), 2);
    EXPECT_EQ(fresh->gameObject()->GetChild(0)->name, "sound_0");
    EXPECT_EQ(fresh->gameObject()->GetChild(1)->name, "music_0");
    EXPECT_FALSE(fresh->sounds[0].source->loop());
    EXPECT_TRUE(fresh->musics[0].source->loop());
    EXPECT_FALSE(fresh->sounds[0].source->isPlaying());  // nothing plays by itself
    EXPECT_FALSE(fresh->musics[0].source->isPlaying());
}

TEST_F(AudioManagerTest, PlaySoundUsesTheFirstEntryOfTheIndexWithItsSettings) {
    audio->PlaySound(MenuSoundIndex::CLICK);
    ASSERT_EQ(AudioRecorder::Records().size(), 1u);
    // A copy, since the calls below add more records.
    const auto r = AudioRecorder::Records()[0];
    EXPECT_EQ(r.action, AudioAction::Play);
    EXPECT_EQ(r.clip, "click");
    EXPECT_EQ(r.source, "sound_1");
    // 0.5 and 1.2 belong to the first CLICK entry; the second one would give 0.7 and 1.
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FLOAT_EQ(r.pitch, 1.2f);
    EXPECT_FALSE(r.loop);

    audio->PlaySound(MenuSoundIndex::RANKING_LOOP, true, 0.4f);
    const auto looped = AudioRecorder::Records().back();
    // A delay changes the recorded action, and the source counts as scheduled until the delay has
    // run out.
    EXPECT_EQ(looped.action, AudioAction::PlayDelayed);
    EXPECT_FLOAT_EQ(looped.delay, 0.4f);
    EXPECT_TRUE(looped.loop);
    EXPECT_TRUE(SoundSource(4)->isScheduled());
    // Much longer than the 0.4 s delay and the short clip together, so only a looping source can
    // still be playing.
    StepSeconds(5.f);
    EXPECT_TRUE(SoundSource(4)->isPlaying());  // loops until stopped

    // Playing again restarts the same source, now without the loop.
    audio->PlaySound(MenuSoundIndex::RANKING_LOOP);
    EXPECT_FALSE(SoundSource(4)->loop());
    EXPECT_FLOAT_EQ(SoundSource(4)->time(), 0.f);

    audio->StopSound(MenuSoundIndex::RANKING_LOOP);
    EXPECT_FALSE(SoundSource(4)->isPlaying());

    // Indexes without an entry play and stop nothing.
    const size_t before = AudioRecorder::Records().size();
    audio->PlaySound(MenuSoundIndex::WARNING_BOSS);
    audio->PlaySoundOneShot(MenuSoundIndex::WARNING_BOSS);
    audio->StopSound(MenuSoundIndex::WARNING_BOSS);
    audio->PlaySound(MenuSoundIndex::None);
    EXPECT_EQ(AudioRecorder::Records().size(), before);
}

TEST_F(AudioManagerTest, OneShotsOverlapOnTheEntrySource) {
    // Starts with a loop on purpose, so that the one-shots have a loop flag to clear.
    audio->PlaySound(MenuSoundIndex::KO, true);
    audio->PlaySoundOneShot(MenuSoundIndex::KO);
    audio->PlaySoundOneShot(MenuSoundIndex::KO);
    AudioSource* ko = SoundSource(3);
    // Only the one-shots are counted, not the ordinary play that came before them.
    EXPECT_EQ(ko->activeOneShots(), 2);
    EXPECT_FALSE(ko->loop());
    EXPECT_FLOAT_EQ(ko->volume(), 0.9f);
    EXPECT_EQ(AudioRecorder::Count(AudioAction::PlayOneShot, "ko"), 2u);
}

TEST_F(AudioManagerTest, TheThreeInterfaceSoundsVibrateWhenBothSwitchesAreOn) {
    struct Case {
        MenuSoundIndex index;
        bool oneShot;
        bool playerSwitch;
        bool remoteSwitch;
        bool vibrates;
    };
    // Vibration needs one of BACK, CLICK or CHOOSE and both switches on. KO and READY fail the
    // first condition, and the last two rows turn off one switch each.
    const Case cases[] = {
        {MenuSoundIndex::BACK, false, true, true, true},
        {MenuSoundIndex::CLICK, false, true, true, true},
        {MenuSoundIndex::CHOOSE, false, true, true, true},  // no entry: it vibrates all the same
        {MenuSoundIndex::CLICK, true, true, true, true},
        {MenuSoundIndex::KO, false, true, true, false},
        {MenuSoundIndex::READY, true, true, true, false},
        {MenuSoundIndex::CLICK, false, false, true, false},
        {MenuSoundIndex::BACK, true, true, false, false},
    };
    for (const Case& c : cases) {
        data->SetVibrationStatus(c.playerSwitch);
        // Copied into the hook, which stays in place after this round of the loop is over.
        const bool remote = c.remoteSwitch;
        GameData::RemoteVibrationSwitch = [remote] { return remote; };
        // The counter runs on through all rounds, so only the difference says what this call did.
        const int before = engine::Platform::VibrationCount();
        if (c.oneShot) audio->PlaySoundOneShot(c.index);
        else audio->PlaySound(c.index);
        EXPECT_EQ(engine::Platform::VibrationCount() - before, c.vibrates ? 1 : 0)
            << static_cast<int>(c.index) << (c.oneShot ? " one-shot" : "");
    }
}

TEST_F(AudioManagerTest, TheSoundSwitchAppliesAtOnceAndIsHeardByListeners) {
    std::vector<float> heard;
    // The component only serves as the owner of the listener; it plays nothing.
    auto* listener = engine::GameObject::Create("Hub")->AddComponent<engine::AudioSource>();
    audio->SetVolumeSound.Add(listener, [&heard](float f) { heard.push_back(f); });

    audio->PlaySound(MenuSoundIndex::RANKING_LOOP, true);
    // Sets the factor, despite its name: it reaches every source at once, including one that is
    // playing.
    audio->GetVolumeSound(0.f);
    EXPECT_FLOAT_EQ(SoundSource(4)->volume(), 0.f);
    EXPECT_TRUE(SoundSource(4)->isPlaying());  // muted, not stopped
    EXPECT_FLOAT_EQ(SoundSource(0)->volume(), 0.f);
    for (const auto& s : audio->sounds) EXPECT_FLOAT_EQ(s.valueSoundAdd, 0.f);

    // Off: sounds still play, at volume 0, and the interface sounds still vibrate.
    const int before = engine::Platform::VibrationCount();
    audio->PlaySound(MenuSoundIndex::CLICK);
    EXPECT_FLOAT_EQ(AudioRecorder::Records().back().volume, 0.f);
    EXPECT_EQ(AudioRecorder::Records().back().action, AudioAction::Play);
    EXPECT_EQ(engine::Platform::VibrationCount(), before + 1);

    audio->GetVolumeSound(1.f);
    // Volume is the entry's own value times the switch: 0.8 x 1 here, 0.8 x 0 before. The
    // configured value survives being muted.
    EXPECT_FLOAT_EQ(SoundSource(4)->volume(), 0.8f);
    EXPECT_FLOAT_EQ(SoundSource(1)->volume(), 0.5f);
    // Listeners receive the switch value itself, not the volume of an entry.
    EXPECT_EQ(heard, (std::vector<float>{0.f, 1.f}));

    // The music switch is separate.
    EXPECT_FLOAT_EQ(audio->musics[0].valueAddVolume, 1.f);

    // A listener that died hears nothing more.
    engine::Destroy(listener->gameObject());
    // Gives the destruction a frame to take effect before the next change is announced.
    Step();
    audio->GetVolumeSound(0.f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioManagerTest, PlayMusicSwitchesTracksAndIgnoresTheCurrentOne) {
    EXPECT_EQ(audio->currentMusic, MusicIndex::None);
    audio->PlayMusic(MusicIndex::MAIN);
    EXPECT_EQ(audio->currentMusic, MusicIndex::MAIN);
    EXPECT_TRUE(MusicSource(0)->isPlaying());
    EXPECT_TRUE(MusicSource(0)->loop());
    StepSeconds(2.f);
    // Remembered to show below that a second call does not move the track back to its start.
    const float position = MusicSource(0)->time();
    EXPECT_GT(position, 1.5f);

    // Twice: the track keeps running, not restarted.
    audio->PlayMusic(MusicIndex::MAIN);
    EXPECT_EQ(AudioRecorder::Count(AudioAction::Play, "main"), 1u);
    EXPECT_FLOAT_EQ(MusicSource(0)->time(), position);

    audio->PlayMusic(MusicIndex::BATTLE);
    EXPECT_FALSE(MusicSource(0)->isPlaying());
    EXPECT_TRUE(MusicSource(1)->isPlaying());
    EXPECT_FLOAT_EQ(MusicSource(1)->volume(), 0.6f);
    EXPECT_EQ(audio->currentMusic, MusicIndex::BATTLE);

    // A track without an entry: the current one stops, the current index stays.
    audio->PlayMusic(MusicIndex::ARCADE);
    // The old track is stopped even though nothing replaces it. From here currentMusic names a
    // track that is silent.
    EXPECT_FALSE(MusicSource(1)->isPlaying());
    EXPECT_EQ(audio->currentMusic, MusicIndex::BATTLE);

    // After a stop the same index stays silent until another track has played.
    audio->PlayMusic(MusicIndex::BATTLE);
    // The request is compared with currentMusic, not with what is playing, so asking for BATTLE
    // again does nothing. Playing MAIN in between changes the index and makes BATTLE start again.
    EXPECT_FALSE(MusicSource(1)->isPlaying());
    audio->PlayMusic(MusicIndex::MAIN);
    audio->PlayMusic(MusicIndex::BATTLE);
    EXPECT_TRUE(MusicSource(1)->isPlaying());
}

TEST_F(AudioManagerTest, StopPauseAndResumeActOnTheCurrentTrackOnly) {
    audio->PlayMusic(MusicIndex::MAIN);
    audio->PauseMusic();
    EXPECT_TRUE(MusicSource(0)->isPaused());
    audio->UnPauseMusic();
    EXPECT_TRUE(MusicSource(0)->isPlaying());
    audio->StopMusic();
    EXPECT_FALSE(MusicSource(0)->isPlaying());
    // A stop leaves the index in place, so currentMusic alone does not tell whether music is
    // playing.
    EXPECT_EQ(audio->currentMusic, MusicIndex::MAIN);
    EXPECT_FALSE(MusicSource(1)->isPlaying());

    // With no current track nothing happens.
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<AudioManager>();
    idle->musics = {Track(MusicIndex::MAIN, "idle_main")};
    Step();
    idle->StopMusic();
    idle->PauseMusic();
    idle->UnPauseMusic();
    // Its clip name is used nowhere else, so an empty list means that no action at all reached
    // this track.
    EXPECT_EQ(AudioRecorder::ForClip("idle_main").size(), 0u);
}

TEST_F(AudioManagerTest, TheMusicSwitchSetsEveryTrackAndTheOneToCome) {
    audio->PlayMusic(MusicIndex::MAIN);
    audio->GetVolumeMusic(0.f);
    EXPECT_FLOAT_EQ(MusicSource(0)->volume(), 0.f);
    EXPECT_TRUE(MusicSource(0)->isPlaying());
    audio->PlayMusic(MusicIndex::BATTLE);
    // The switch is remembered, so a track started while it is off begins at volume 0 but still
    // plays.
    EXPECT_FLOAT_EQ(MusicSource(1)->volume(), 0.f);
    audio->GetVolumeMusic(1.f);
    // Back to the entry's own 0.6, multiplied by 1.
    EXPECT_FLOAT_EQ(MusicSource(1)->volume(), 0.6f);
    // The sound switch is separate.
    EXPECT_FLOAT_EQ(audio->sounds[0].valueSoundAdd, 1.f);
}

}  // namespace
