#pragma once
// The offline buffer: the events tracked before the installation id is known, oldest first, at
// most MAX_EVENT of them (the oldest goes first). Stored in the preference store as the JSON text
// {"events":[{"normal","eName","pName","types","values"}, ...]}.
#include "engine/core/Json.h"
#include "services/OfflineEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework::Analytics {

class OfflineEventHandler {
public:
    static constexpr size_t MAX_EVENT = 50;
    // A stored text beyond this is not read (the buffer holds 50 events of modest size).
    static constexpr size_t kMaxTextBytes = 4u << 20;

    std::vector<OfflineEvent> events;

    void Add(OfflineEvent e);
    std::string ToText() const;
    // Reads a stored text. Nothing (and a log line) for a text that is not such an object; inside
    // one, an element that is not a well-formed event is dropped alone, and only the newest
    // MAX_EVENT are kept.
    static std::optional<OfflineEventHandler> FromText(std::string_view text);

    static const engine::FieldTable<OfflineEventHandler>& Fields();
};

}  // namespace KivFramework::Analytics
