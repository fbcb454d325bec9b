/*
 * Checks audio sources as timed state: a source counts as playing for as long as its clip, pitch,
 * delay and pauses say. Tests start a source, step simulated frames and read back two things, the
 * source's own state and the log of actions that AudioRecorder keeps. That log and the listener's
 * volume and pause are shared by the sources, so lookups mostly go by clip name, and Engine::Reset
 * puts the shared state back. Playing time is measured in unscaled seconds.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <fstream>

using namespace engine;
using engine::testing::EngineTest;

namespace {

class AudioTest : public EngineTest {
protected:
    // The clip is set after the component is added, so play-on-awake finds nothing to play at that
    // moment.
    AudioSource* Source(const char* name, AudioClip* clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // Seconds of unscaled time until the source stops playing (capped).
    float PlayTime(AudioSource* s, float cap = 10.f) {
        const double t0 = Time::unscaledTimeAsDouble();
        // A source that does not end gives about `cap`, and the result moves in whole frames.
        RunUntil([&] { return !s->isPlaying(); }, cap);
        return static_cast<float>(Time::unscaledTimeAsDouble() - t0);
    }
    std::vector<std::string> Actions(std::string_view clip) {
        std::vector<std::string> out;
        for (auto& r : AudioRecorder::ForClip(clip)) out.push_back(AudioActionName(r.action));
        return out;
    }
};

TEST_F(AudioTest, PlaysForTheClipLengthOverPitchInRealTime) {
    struct Case {
        const char* name;
        float length, pitch, timeScale, delay;
        // delay + length / |pitch|: 0.75 + 0.5 / 1 = 1.25 and 1 / 0.5 = 2.
        float expected;  // seconds until isPlaying turns false
    };
    const Case cases[] = {
        {"plain", 1.f, 1.f, 1.f, 0.f, 1.f},
        {"double pitch", 1.f, 2.f, 1.f, 0.f, 0.5f},
        {"negative pitch plays at its size", 1.f, -0.5f, 1.f, 0.f, 2.f},
        {"time scale 0 does not hold sounds", 1.f, 1.f, 0.f, 0.f, 1.f},
        {"delayed", 0.5f, 1.f, 1.f, 0.75f, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last case's objects and records; every case plays "click", and the End count
        // below must be 1.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = Source("sfx", AudioClip::Create("click", c.length));
        s->set_pitch(c.pitch);
        if (c.delay > 0) s->PlayDelayed(c.delay);
        else s->Play();
        EXPECT_TRUE(s->isPlaying());
        // A source waiting out its delay already counts as playing; isScheduled tells the two
        // apart.
        EXPECT_EQ(s->isScheduled(), c.delay > 0);
        EXPECT_NEAR(PlayTime(s), c.expected, 1.f / 60 + 1e-4f);
        EXPECT_EQ(AudioRecorder::Count(AudioAction::End, "click"), 1u);
    }
}

TEST_F(AudioTest, LoopsPausesOneShotsAndStops) {
    AudioSource* music = Source("music_0", AudioClip::Create("main_theme", 2.f));
    music->set_loop(true);
    music->Play();
    StepSeconds(5.f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.f, 0.02f);  // 5 s into a 2 s loop
    music->set_loop(false);                   // finishes the lap it is in
    EXPECT_NEAR(PlayTime(music), 1.f, 0.02f);

    AudioSource* s = Source("sound_1", AudioClip::Create("win", 1.f));
    AudioClip* coin = AudioClip::Create("coin", 0.3f);
    s->Play();
    s->PlayOneShot(coin);
    s->PlayOneShot(coin, 0.5f);  // overlaps the first
    EXPECT_EQ(s->activeOneShots(), 2);
    // The coins last 0.3 s and are over, while the clip has 0.6 s left.
    StepSeconds(0.4f);
    EXPECT_EQ(s->activeOneShots(), 0);
    EXPECT_TRUE(s->isPlaying());

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    StepSeconds(2.f);
    s->UnPause();
    EXPECT_NEAR(PlayTime(s), 0.6f, 0.02f);  // the rest of the clip after the pause

    s->Play();
    s->PlayOneShot(coin);
    // Stop also drops the one-shots, without an End record for them: the coin list below finishes
    // with its last PlayOneShot.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->activeOneShots(), 0);
    EXPECT_EQ(s->time(), 0.f);
    s->Stop();  // nothing left: not recorded again
    EXPECT_EQ(Actions("win"), (std::vector<std::string>{"Play", "Pause", "UnPause", "End", "Play", "Stop"}));
    EXPECT_EQ(Actions("coin"), (std::vector<std::string>{"PlayOneShot", "PlayOneShot", "End", "End", "PlayOneShot"}));
    EXPECT_EQ(AudioRecorder::ForClip("coin")[1].volume, 0.5f);
}

TEST_F(AudioTest, RecorderKeepsFrameTimeSourceAndSettings) {
    AudioSource* s = Source("sound_7", AudioClip::Create("SPIN_FIND_ENEMY", 0.5f));
    s->set_volume(0.7f);
    // Looped so that the 0.5 s clip does not end, and add a record, in the second that follows.
    s->set_loop(true);
    Steps(3);
    s->Play();
    StepSeconds(1.f);
    s->set_volume(2.f);  // clamped
    s->mute = true;
    s->Stop();
    const auto& r = AudioRecorder::Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].frame, 3);
    EXPECT_NEAR(r[0].time, 3.0 / 60, 1e-5);
    EXPECT_EQ(r[0].source, "sound_7");
    EXPECT_EQ(r[0].clip, "SPIN_FIND_ENEMY");
    EXPECT_EQ(r[0].action, AudioAction::Play);
    EXPECT_FLOAT_EQ(r[0].volume, 0.7f);
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[1].action, AudioAction::Stop);
    // 3 frames before Play plus 60 in one second.
    EXPECT_EQ(r[1].frame, 63);
    EXPECT_EQ(r[1].volume, 1.f);
    EXPECT_TRUE(r[1].mute);
    // Muting brings the effective volume to 0 and leaves the set one at 1.
    EXPECT_EQ(s->effectiveVolume(), 0.f);

    AudioRecorder::Clear();
    EXPECT_TRUE(AudioRecorder::Records().empty());
}

TEST_F(AudioTest, DisabledSourcesCannotPlayAndStopWhenHidden) {
    AudioClip* clip = AudioClip::Create("fusion", 3.f);
    AudioSource* s = Source("hero", clip);
    s->set_enabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log().Contains("AudioSource 'hero': Play refused: the source is disabled or inactive", LogLevel::Warning));
    s->set_enabled(true);  // playOnAwake: plays its clip when enabled
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // The refused Play left no record; hiding the object recorded the Stop.
    EXPECT_EQ(Actions("fusion"), (std::vector<std::string>{"Play", "Stop"}));

    // Edge clips: no clip plays nothing, a zero-length clip ends at once, even looped.
    AudioSource* t = Source("t", nullptr);
    t->Play();
    t->PlayOneShot(nullptr);
    EXPECT_FALSE(t->isPlaying());
    t->clip = AudioClip::Create("empty", 0.f);
    t->Play();
    EXPECT_FALSE(t->isPlaying());
    t->set_loop(true);
    t->Play();
    Step();
    // Looped, the empty clip still counts as playing after a frame, with its playhead held at 0.
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->time(), 0.f);
}

TEST_F(AudioTest, ListenerPauseFreezesEverySourceAndVolumeIsClamped) {
    AudioSource* s = Source("s", AudioClip::Create("ko", 1.f));
    s->PlayDelayed(0.5f);
    // Half of the delay is used up, so after the pause 0.25 + 1 = 1.25 s remain; the 3 s in
    // between do not count.
    StepSeconds(0.25f);
    AudioListener::set_pause(true);
    StepSeconds(3.f);
    EXPECT_TRUE(s->isScheduled());
    AudioListener::set_pause(false);
    EXPECT_NEAR(PlayTime(s), 1.25f, 0.02f);  // the rest of the delay, then the clip

    AudioListener::set_volume(3.f);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    AudioListener::set_volume(0.25f);
    s->set_volume(0.8f);
    // 0.8 of the source times 0.25 of the listener.
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.2f);
    Engine::Reset();
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

TEST_F(AudioTest, ClipsLoadFromResourceFiles) {
    const auto root = DataDir() / "res";
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds/click.json") << R"({"$class":"AudioClip","length":0.25})";
    // A well-formed number, refused for its size; the next file is refused for its type, a string
    // in place of a number.
    std::ofstream(root / "Sounds/long.json") << R"({"$class":"AudioClip","length":1e9})";
    std::ofstream(root / "Sounds/text.json") << R"({"$class":"AudioClip","length":"1"})";
    Resources::SetRoot(root);

    AudioClip* click = AudioClip::Load("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name, "click");
    EXPECT_FLOAT_EQ(click->length, 0.25f);
    EXPECT_EQ(AudioClip::Load("Sounds/click"), click);  // one shared instance per path
    EXPECT_EQ(AudioClip::Load("Sounds/long"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/text"), nullptr);
    EXPECT_TRUE(Log().Contains("'Sounds/text' has a bad value in field 'length'", LogLevel::Error));
    EXPECT_EQ(AudioClip::Load("Sounds/missing"), nullptr);
    // A path leading out of the root gives null as well.
    EXPECT_EQ(AudioClip::Load("../Sounds/click"), nullptr);
}

}  // namespace
