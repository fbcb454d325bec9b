#pragma once
// The command line of `fuseclash`: the commands `play`, `battle` and `list` and their options.
// Refused arguments get a message meant for a person and the argument parser's exit code (104 to
// 114).
#include "app/BattleOptions.h"
#include "app/HostOptions.h"
#include "app/ListOptions.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <ostream>

class CommandLine {
public:
    enum class Kind { Play, Battle, List };
    // The command given and its options (only those of `kind` are read).
    struct Command {
        Kind kind = Kind::Play;
        HostOptions play;
        BattleOptions battle;
        ListOptions list;
    };
    // std::nullopt when the program stops here, with `exitCode` set: 0 after --help or --version
    // (printed on `out`), the parser's code after a message on `err`.
    static std::optional<Command> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                        int& exitCode);

    static constexpr const char* kPlayCommand = "play";
    static constexpr const char* kBattleCommand = "battle";
    static constexpr const char* kListCommand = "list";
    static constexpr const char* kVersion = "0.1.0";
    // "YYYY-MM-DDTHH:MM:SSZ", a real UTC date and time from year 1970 to 9999; nullopt otherwise.
    static std::optional<std::chrono::system_clock::time_point> ParseClock(std::string_view text);
};
