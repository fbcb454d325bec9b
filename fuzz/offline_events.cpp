// The stored offline events are outside input (a preference file): any text reads as a buffer of at
// most 50 well-formed events or as nothing, and what is read writes back and reads again the same.
#include "services/OfflineEventHandler.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using KivFramework::Analytics::OfflineEventHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto buffer = OfflineEventHandler::FromText(text);
    if (!buffer) return 0;
    if (buffer->events.size() > OfflineEventHandler::MAX_EVENT) std::abort();
    for (const auto& e : buffer->events) {
        if (!e.IsConsistent()) std::abort();
        if (e.GetParameters().size() > e.pName.size()) std::abort();
    }
    const auto again = OfflineEventHandler::FromText(buffer->ToText());
    if (!again || again->events.size() != buffer->events.size()) std::abort();
    for (size_t i = 0; i < again->events.size(); ++i)
        if (again->events[i].eName != buffer->events[i].eName || again->events[i].values != buffer->events[i].values)
            std::abort();
    return 0;
}
