#pragma once
// The time texts of the backend records: milliseconds since 1970-01-01 UTC as decimal text.
#include "services/ServerJson.h"
#include "services/UtcDateTime.h"

#include <string_view>

namespace KivFramework::Server {

// Read invariant ("." as the decimal separator, whatever the device's locale); the earliest date
// when the text is absent, not a number, or outside the calendar.
inline DateTime TimeFromText(std::string_view text) {
    auto ms = ServerJson::ParseMilliseconds(text);
    if (!ms) return UtcDateTime::MinValue();
    return UtcDateTime::FromUnixMilliseconds(*ms).value_or(UtcDateTime::MinValue());
}

}  // namespace KivFramework::Server
