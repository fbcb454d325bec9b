/*
 * Keeps a bounded queue of events and converts it to and from JSON text. FromText appends through
 * Add, so a stored list that is too long is cut to the limit while it loads. An unreadable text
 * gives no handler, whereas a readable object without events gives an empty one.
 */
#include "services/OfflineEventHandler.h"

#include "engine/core/Debug.h"

namespace KivFramework::Analytics {

void OfflineEventHandler::Add(OfflineEvent e) {
    // Makes room before appending: with 50 events held, 50 - 50 + 1 = 1 leaves the front; with 53,
    // possible because `events` is public, 4 leave, and the push ends at 50 again.
    if (events.size() >= MAX_EVENT) events.erase(events.begin(), events.begin() + (events.size() - MAX_EVENT + 1));
    events.push_back(std::move(e));
}

std::string OfflineEventHandler::ToText() const { return engine::ToJsonText(*this); }

std::optional<OfflineEventHandler> OfflineEventHandler::FromText(std::string_view text) {
    auto j = engine::ParseJson(text, kMaxTextBytes, 16);
    if (!j || !j->is_object()) {
        engine::Debug::LogWarning("TrackingManager: the stored offline events are not readable; starting empty");
        return std::nullopt;
    }
    OfflineEventHandler out;
    auto it = j->find("events");
    if (it == j->end() || it->is_null()) return out;
    if (!it->is_array()) {
        engine::Debug::LogWarning("TrackingManager: the stored offline events are not a list; starting empty");
        return std::nullopt;
    }
    size_t dropped = 0;
    for (const auto& item : *it) {
        OfflineEvent e;
        // A non-object item gets end() only as a placeholder; the test below rejects it before
        // `name` is compared or dereferenced.
        auto name = item.is_object() ? item.find("eName") : item.end();
        if (!item.is_object() || name == item.end() || !name->is_string() || !engine::FromJson(item, e) ||
            !e.IsConsistent()) {
            ++dropped;
            continue;
        }
        out.Add(std::move(e));
    }
    if (dropped > 0)
        engine::Debug::LogWarning("TrackingManager: " + std::to_string(dropped) +
                                  " stored offline event(s) were malformed and dropped");
    return out;
}

const engine::FieldTable<OfflineEventHandler>& OfflineEventHandler::Fields() {
    static const engine::FieldTable<OfflineEventHandler> t{engine::F("events", &OfflineEventHandler::events)};
    return t;
}

}  // namespace KivFramework::Analytics
