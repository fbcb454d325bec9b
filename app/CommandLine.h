#pragma once
// The command line of `fuseclash`: the commands `play` and `battle` and their options. Refused arguments get a
// message meant for a person and the argument parser's exit code (104 to 114).
#include "app/BattleOptions.h"
#include "app/HostOptions.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <ostream>

class CommandLine {
public:
    // The options of `fuseclash play`; std::nullopt when the program stops here, with `exitCode`
    // set: 0 after --help (printed on `out`), the parser's code after a message on `err`.
    static std::optional<HostOptions> Parse(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err, int& exitCode);
    // The same for `fuseclash battle`.
    static std::optional<BattleOptions> ParseBattle(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err, int& exitCode);
    static constexpr const char* kBattleCommand = "battle";
    // "YYYY-MM-DDTHH:MM:SSZ", a real UTC date and time from year 1970 to 9999; nullopt otherwise.
    static std::optional<std::chrono::system_clock::time_point> ParseClock(std::string_view text);
};
