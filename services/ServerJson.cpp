/*
 * Reads time texts as numbers and words the warning for a reply that ServerJson's templates could
 * not read.
 */
#include "services/ServerJson.h"

#include "engine/core/Debug.h"

#include <charconv>
#include <cmath>

namespace KivFramework::Server {

std::optional<double> ServerJson::ParseMilliseconds(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return std::nullopt;
    double v = 0;
    // from_chars ignores the locale: "1e3" gives 1000 everywhere.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The whole text must be used up, so "12abc" gives nothing rather than 12.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void ServerJson::LogBadReply(const JsonReader& r) {
    // An empty path means that no single member is to blame.
    const std::string& at = r.failurePath();
    engine::Debug::LogWarning(at.empty() ? std::string("Server reply is not well-formed JSON")
                                         : "Server reply has a member of the wrong type: " + at);
}

}  // namespace KivFramework::Server
