/*
 * Keeps a bounded log of audio calls and, apart from it, a set of the names seen. Records hold
 * views into that set instead of strings, so clearing the log leaves the names valid. Add is the
 * one place that appends, and the queries scan the log from oldest to newest.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/audio/AudioLayer.h"
#include "engine/core/TextHash.h"

#include <string>

namespace engine {
namespace {
std::vector<AudioRecord>& Log() {
    static std::vector<AudioRecord> records;
    return records;
}

// Nodes never move or go away, so the views handed out stay valid for the whole run.
TextSet& Names() {
    static TextSet names;
    return names;
}
}  // namespace

RecordedName::RecordedName(std::string_view text) {
    // An empty name keeps the default empty view and takes no place in the set.
    if (text.empty()) return;
    auto& names = Names();
    auto it = names.find(text);
    if (it == names.end()) it = names.emplace(text).first;
    view_ = *it;
}

const char* AudioActionName(AudioAction a) {
    switch (a) {
        case AudioAction::Play: return "Play";
        case AudioAction::PlayDelayed: return "PlayDelayed";
        case AudioAction::PlayOneShot: return "PlayOneShot";
        case AudioAction::Stop: return "Stop";
        case AudioAction::Pause: return "Pause";
        case AudioAction::UnPause: return "UnPause";
        case AudioAction::End: return "End";
    }
    return "?";
}

const std::vector<AudioRecord>& AudioRecorder::Records() { return Log(); }
void AudioRecorder::Clear() { Log().clear(); }

// An empty clip name matches records of any clip here, whereas ForClip with an empty name returns
// just the records that have none.
size_t AudioRecorder::Count(AudioAction action, std::string_view clip) {
    size_t n = 0;
    for (auto& r : Log())
        if (r.action == action && (clip.empty() || r.clip == clip)) ++n;
    return n;
}

std::vector<AudioRecord> AudioRecorder::ForClip(std::string_view clip) {
    std::vector<AudioRecord> out;
    for (auto& r : Log())
        if (r.clip == clip) out.push_back(r);
    return out;
}

void AudioRecorder::Add(AudioRecord r) {
    auto& log = Log();
    // Reserved whole once, so a long run never reallocates the log mid-frame.
    if (log.capacity() < kMaxRecords) log.reserve(kMaxRecords);
    // Dropping a tenth at once keeps the costly shift rare: at 100000 records the oldest 10000 go,
    // and the next 10000 calls append without moving anything.
    if (log.size() >= kMaxRecords) log.erase(log.begin(), log.begin() + static_cast<long>(kMaxRecords / 10));
    log.push_back(std::move(r));
}

}  // namespace engine
