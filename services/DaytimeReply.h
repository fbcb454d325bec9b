#pragma once
// The reply of a daytime-protocol time server, e.g. "\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n":
// characters 7 to 23 hold the UTC time as "yy-MM-dd HH:mm:ss"; nothing else is read.
// Two-digit years pivot at 50: 00-49 are 20xx, 50-99 are 19xx. A time before 2020 is no reading
// (a server whose clock was reset), so "19-..." and every 19xx year read as nothing.
#include "services/UtcDateTime.h"

#include <optional>
#include <string_view>

namespace KivFramework::Server {

class DaytimeReply {
public:
    static constexpr int kEarliestYear = 2020;
    static constexpr size_t kTimeStart = 7;
    static constexpr size_t kTimeLength = 17;

    // The time the reply carries; std::nullopt for a reply shorter than 24 characters or whose
    // characters 7 to 23 are not exactly a valid "yy-MM-dd HH:mm:ss" of 2020 or later.
    static std::optional<DateTime> Parse(std::string_view reply);
};

}  // namespace KivFramework::Server
