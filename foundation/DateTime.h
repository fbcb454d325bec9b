#pragma once
// The one date-time type of the game: UTC on the system clock's epoch in 100-nanosecond ticks, so
// every date from 0001-01-01 (which means "not set") to 9999-12-31 is representable.
#include <chrono>
#include <cstdint>

namespace KivFramework {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// The device clock (nanoseconds) in ticks.
inline DateTime ToDateTime(std::chrono::system_clock::time_point t) {
    return std::chrono::time_point_cast<Ticks>(t);
}

}  // namespace KivFramework
