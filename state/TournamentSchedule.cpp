#include "state/TournamentSchedule.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <chrono>

int TournamentSchedule::ConverStringToDayWeek(std::string_view code) {
    if (code == "CN") return 0;
    if (code == "T2") return 1;
    if (code == "T3") return 2;
    if (code == "T4") return 3;
    if (code == "T5") return 4;
    if (code == "T6") return 5;
    if (code == "T7") return 6;
    return 0;
}

TournamentSchedule::Windows TournamentSchedule::Build(const std::vector<std::string>& dayCodes, DateTime serverTime) {
    using namespace std::chrono;
    Windows out;
    if (dayCodes.empty()) return out;
    if (dayCodes.size() > kMaxDayCodes)
        engine::Debug::LogWarning("tournament_timeopen: only the first " + std::to_string(kMaxDayCodes) +
                                  " day codes are read");
    std::vector<int> codes;
    for (size_t i = 0; i < dayCodes.size() && i < kMaxDayCodes; ++i) codes.push_back(ConverStringToDayWeek(dayCodes[i]));

    const sys_days today = floor<days>(serverTime);
    const int dayOfWeek = static_cast<int>(weekday(today).c_encoding());
    // The Sunday that begins the previous week.
    const sys_days base = today - std::chrono::days(7 + dayOfWeek);

    auto add = [&](int offset, int fromDay, int toDay) {
        const DateTime from = DateTime(base + std::chrono::days(offset + fromDay));
        const DateTime to = DateTime(base + std::chrono::days(offset + toDay));
        const bool taken = std::any_of(out.begin(), out.end(), [&](const auto& w) { return w.first == from; });
        if (!taken) out.emplace_back(from, to);
    };

    for (int offset : {0, 7, 14}) {
        if (codes.size() == 1) {
            add(offset, codes[0], codes[0] + 1);
            continue;
        }
        int first = codes[0], last = codes[0], extra = 0;
        for (size_t i = 1; i < codes.size(); ++i) {
            const int h = codes[i];
            if (h == last) continue;
            if (h == last + 1) {
                last = h;
                ++extra;
            } else if (h > last + 1) {
                add(offset, first, first + extra + 1);
                first = last = h;
                extra = 0;
            } else if (h == 0 && last >= first) {
                // Sunday after a later day: the run reaches through the following Sunday.
                extra = last - first + 1;
                last = 0;
            } else {
                // An earlier day, or a second Sunday once the run has already passed one: the run
                // ends here. Its end counts from its first day, so a run past Sunday stays whole.
                add(offset, first, first + extra + 1);
                first = last = h;
                extra = 0;
            }
        }
        add(offset, first, first + extra + 1);
    }
    return out;
}
