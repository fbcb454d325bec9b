/*
 * Plays sounds as voices without samples: each voice stores a position and the clock time at which
 * it held, and the current position follows from those two and the pitch. Play replaces the single
 * main voice, one-shots are added beside it, and Stop, Pause and UnPause act on the whole list.
 * Starting a sound also puts the source on the audio layer's live list, whose sweep later removes
 * finished voices and records their end. A change of pitch or looping has to rebase the voices
 * first, or the time already played would be worked out again with the new setting.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Sounds are found finished within this much of their end (float clip lengths).
constexpr double kEndSlack = 1e-6;
// Room for the main sound and a few overlapping one-shots, so replaying never grows the list.
constexpr size_t kVoicesReserved = 4;
}  // namespace

// The voices are left out, so a copy starts silent.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), mute(o.mute), playOnAwake(o.playOnAwake), volume_(o.volume_), pitch_(o.pitch_),
      loop_(o.loop_) {}

AudioSource::Voice* AudioSource::Main() {
    // PlayDelayed removes the old main voice before adding one, so there is at most one to find.
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}
const AudioSource::Voice* AudioSource::Main() const {
    for (auto& v : voices_)
        if (!v.oneShot) return &v;
    return nullptr;
}

double AudioSource::Position(const Voice& v, double now) const {
    // A paused voice, or one still waiting out its delay, stands at its stored position.
    if (!v.running || now < v.baseTime) return v.basePos;
    // A negative pitch moves forward at the same rate as a positive one. From position 1 at clock
    // 10 with pitch 2, clock 13 gives 1 + 3 * 2 = 7.
    return v.basePos + (now - v.baseTime) * std::fabs(static_cast<double>(pitch_));
}

bool AudioSource::Sounding(const Voice& v, double now) const {
    // A looping main voice never ends by itself; one-shots ignore the loop flag.
    if (!v.oneShot && loop_) return true;
    return Position(v, now) + kEndSlack < static_cast<double>(v.length);
}

void AudioSource::Rebase(double now) {
    for (auto& v : voices_) {
        // Moving the base time of a voice that has not started yet would cancel the rest of its
        // delay.
        if (!v.running || now < v.baseTime) continue;
        double pos = Position(v, now);
        // A looping 2-second clip at position 7 rebases to 1, leaving 1 second to play.
        if (!v.oneShot && v.length > 0.f) {
            // Keep the position inside the lap being played, so turning looping off ends it there.
            if (loop_) pos = std::fmod(pos, static_cast<double>(v.length));
        }
        v.basePos = pos;
        v.baseTime = now;
    }
}

void AudioSource::set_volume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void AudioSource::set_pitch(float p) {
    audio::EnsureLayer();
    Rebase(audio::Now());
    // Zero is allowed: voices then stand still and do not reach their end until the pitch changes.
    pitch_ = std::isfinite(p) ? std::clamp(p, -3.f, 3.f) : 1.f;
}

void AudioSource::set_loop(bool l) {
    if (l == loop_) return;
    audio::EnsureLayer();
    // Must come before the flag changes, because Rebase wraps the position only while looping is
    // still on.
    Rebase(audio::Now());
    loop_ = l;
}

void AudioSource::Record(AudioAction action, RecordedName clipName, float vol, float delay) const {
    AudioRecord r;
    r.frame = Time::frameCount();
    r.time = Time::unscaledTimeAsDouble();
    r.source = name();
    r.clip = clipName;
    r.action = action;
    r.volume = vol;
    r.pitch = pitch_;
    r.loop = loop_;
    r.mute = mute;
    r.delay = delay;
    AudioRecorder::Add(std::move(r));
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarningf("AudioSource '{}': {} refused: the source is disabled or inactive", name(), what);
    return false;
}

void AudioSource::Play() { PlayDelayed(0.f); }

void AudioSource::PlayDelayed(float delay) {
    audio::EnsureLayer();
    // A refused call, or one without a clip, returns before the old main voice is erased, so a
    // sound already playing goes on.
    if (!CanPlay(delay > 0.f ? "PlayDelayed" : "Play")) return;
    AudioClip* c = clip.get();
    if (!c) return;  // nothing to play, as the engine does
    if (!std::isfinite(delay) || delay < 0.f) delay = 0.f;
    const double now = audio::Now();
    // The replaced sound gets no Stop or End record, and one-shots play on.
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    if (voices_.capacity() < kVoicesReserved) voices_.reserve(kVoicesReserved);
    Voice v;
    v.clip = Ref<AudioClip>(c);
    // Name and length are taken now, so later edits to the clip do not affect this voice or its
    // records.
    v.clipName = c->name;
    v.length = c->length;
    v.basePos = 0.0;
    // A delay is simply a base time in the future; until the clock reaches it, the position stays
    // 0.
    v.baseTime = now + delay;
    voices_.push_back(std::move(v));
    audio::Track(this);
    if (delay > 0.f) Record(AudioAction::PlayDelayed, c->name, volume_, delay);
    else Record(AudioAction::Play, c->name, volume_);
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    audio::EnsureLayer();
    if (!c) {
        Debug::LogWarningf("AudioSource '{}': PlayOneShot without a clip", name());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // There is no upper limit, so a scale above 1 can put the recorded volume above 1.
    if (!std::isfinite(volumeScale) || volumeScale < 0.f) volumeScale = 0.f;
    if (voices_.capacity() < kVoicesReserved) voices_.reserve(kVoicesReserved);
    Voice v;
    v.clip = Ref<AudioClip>(c);
    v.clipName = c->name;
    v.length = c->length;
    v.baseTime = audio::Now();
    v.oneShot = true;
    v.volumeScale = volumeScale;
    voices_.push_back(std::move(v));
    audio::Track(this);
    Record(AudioAction::PlayOneShot, c->name, volume_ * volumeScale);
}

void AudioSource::Stop() {
    if (voices_.empty()) return;
    const Voice* m = Main();
    // One record covers all voices, named after the main one or, without it, the oldest one-shot.
    Record(AudioAction::Stop, m ? m->clipName : voices_.front().clipName, volume_);
    voices_.clear();
}

void AudioSource::Pause() {
    const double now = audio::Now();
    bool any = false;
    for (auto& v : voices_) {
        // Finished voices that await the sweep are passed over; once paused they would never be
        // removed as ended.
        if (!v.running || !Sounding(v, now)) continue;
        // Delay and position are taken while the voice still counts as running, since Position
        // ignores elapsed time afterwards. A 5-second delay paused after 2 seconds keeps 3 and
        // position 0.
        v.delayLeft = std::max(0.0, v.baseTime - now);
        v.basePos = Position(v, now);
        v.running = false;
        any = true;
    }
    if (any) {
        const Voice* m = Main();
        Record(AudioAction::Pause, m ? m->clipName : voices_.front().clipName, volume_);
    }
}

void AudioSource::UnPause() {
    const double now = audio::Now();
    bool any = false;
    for (auto& v : voices_) {
        if (v.running) continue;
        // The remaining delay is put back in front of the stored position; with none left, the
        // voice goes on at once.
        v.baseTime = now + v.delayLeft;
        v.delayLeft = 0.0;
        v.running = true;
        any = true;
    }
    if (any) {
        const Voice* m = Main();
        Record(AudioAction::UnPause, m ? m->clipName : voices_.front().clipName, volume_);
    }
}

bool AudioSource::isPlaying() const {
    const double now = audio::Now();
    // A voice still in its delay counts as playing too, as its position is short of its length.
    for (auto& v : voices_)
        if (v.running && Sounding(v, now)) return true;
    return false;
}

bool AudioSource::isPaused() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.running; });
}

bool AudioSource::isScheduled() const {
    const Voice* m = Main();
    return m && m->running && audio::Now() < m->baseTime;
}

float AudioSource::time() const {
    const Voice* m = Main();
    if (!m) return 0.f;
    const double pos = Position(*m, audio::Now());
    // Also keeps fmod from dividing by zero.
    if (m->length <= 0.f) return 0.f;
    if (loop_) return static_cast<float>(std::fmod(pos, static_cast<double>(m->length)));
    // A finished voice stays in the list until the next sweep, so its position can be past the
    // end.
    return static_cast<float>(std::min(pos, static_cast<double>(m->length)));
}

void AudioSource::set_time(float t) {
    Voice* m = Main();
    if (!m || !std::isfinite(t)) return;
    const double now = audio::Now();
    m->basePos = std::clamp(static_cast<double>(t), 0.0, static_cast<double>(m->length));
    // A voice waiting out its delay keeps its start time and just begins at the new position; a
    // paused one resumes from there.
    if (m->running && now >= m->baseTime) m->baseTime = now;
}

int AudioSource::activeOneShots() const {
    const double now = audio::Now();
    int n = 0;
    // Paused one-shots are counted as well, unlike in isPlaying.
    for (auto& v : voices_)
        if (v.oneShot && Sounding(v, now)) ++n;
    return n;
}

float AudioSource::effectiveVolume() const { return mute ? 0.f : volume_ * AudioListener::volume(); }

void AudioSource::OnEnable() {
    // Runs at every enable, and since disabling drops the voices, the clip starts from the
    // beginning each time.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Sweep() {
    const double now = audio::Now();
    for (size_t i = 0; i < voices_.size();) {
        const Voice& v = voices_[i];
        if (v.running && !Sounding(v, now)) {
            // Copied out first, because the erase invalidates the reference to the voice. The
            // index then stays put, as the next voice has moved into this slot.
            const RecordedName n = v.clipName;
            const float vol = v.oneShot ? volume_ * v.volumeScale : volume_;
            voices_.erase(voices_.begin() + static_cast<long>(i));
            Record(AudioAction::End, n, vol);
            continue;
        }
        ++i;
    }
    // False takes the source off the live list until it plays again; paused voices keep it there.
    return !voices_.empty();
}

void AudioSource::ShiftClock(double s) {
    // Paused voices need no shift, since UnPause gives them a new base time from the clock.
    for (auto& v : voices_)
        if (v.running) v.baseTime += s;
}

}  // namespace engine
