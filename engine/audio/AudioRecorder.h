#pragma once
// What the audio layer did, for tests and the transcript: one record per call on a source (and
// one when a sound ends by itself), with the frame, the unscaled time and the source's settings.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioAction { Play = 0, PlayDelayed = 1, PlayOneShot = 2, Stop = 3, Pause = 4, UnPause = 5, End = 6 };

const char* AudioActionName(AudioAction a);

// A name kept once for the whole run: a record costs no allocation once its names were seen.
class RecordedName {
public:
    RecordedName() = default;
    RecordedName(std::string_view text);  // NOLINT: implicit, names are assigned from text
    RecordedName(const std::string& text) : RecordedName(std::string_view(text)) {}
    RecordedName(const char* text) : RecordedName(std::string_view(text)) {}

    std::string_view view() const { return view_; }
    operator std::string_view() const { return view_; }
    std::string str() const { return std::string(view_); }
    bool empty() const { return view_.empty(); }

    friend bool operator==(const RecordedName& a, const RecordedName& b) { return a.view_ == b.view_; }
    friend bool operator==(const RecordedName& a, std::string_view b) { return a.view_ == b; }
    friend bool operator==(const RecordedName& a, const std::string& b) { return a.view_ == b; }
    friend bool operator==(const RecordedName& a, const char* b) { return a.view_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const RecordedName& n) { return out << n.view_; }

private:
    std::string_view view_;
};

struct AudioRecord {
    int frame = 0;
    double time = 0.0;  // unscaled seconds
    RecordedName source; // the source's object name
    RecordedName clip;   // "" when none
    AudioAction action = AudioAction::Play;
    float volume = 1.f; // the source's volume (one-shots: times their scale)
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    float delay = 0.f;  // PlayDelayed
};

class AudioRecorder {
public:
    static const std::vector<AudioRecord>& Records();
    static void Clear();
    // Records of `action`, of `clip` when given.
    static size_t Count(AudioAction action, std::string_view clip = {});
    static std::vector<AudioRecord> ForClip(std::string_view clip);
    // Records beyond this many drop the oldest (long host runs).
    static constexpr size_t kMaxRecords = 100000;

    static void Add(AudioRecord r);
};

}  // namespace engine
