#include "app/CommandLine.h"

#include "engine/core/Settings.h"
#include "engine/resources/Resources.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr const char* kCommand = "play";

// A whole number from lo to hi, written in plain digits (no sign, no fraction, no exponent).
template <typename N>
CLI::Validator WholeNumber(N lo, N hi) {
    const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            N n{};
            const char* end = text.data() + text.size();
            const auto res = std::from_chars(text.data(), end, n);
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || res.ec != std::errc() || res.ptr != end || n < lo || n > hi)
                return "expects " + range + "; \"" + text + "\" is not one";
            return {};
        },
        "N");
}

CLI::Validator OneOf(std::vector<std::string> words) {
    std::string list;
    for (const auto& w : words) list += (list.empty() ? "" : ", ") + w;
    return CLI::Validator(
        [words, list](std::string& text) -> std::string {
            for (const auto& w : words)
                if (text == w) return {};
            return "expects one of " + list + "; \"" + text + "\" is not one";
        },
        "WORD");
}

CLI::Validator Existing(bool folder) {
    return CLI::Validator(
        [folder](std::string& text) -> std::string {
            std::error_code ec;
            const bool ok =
                folder ? std::filesystem::is_directory(text, ec) : std::filesystem::is_regular_file(text, ec);
            if (ok) return {};
            return "\"" + text + "\" is not " + (folder ? "a folder" : "a file") + " that can be read";
        },
        folder ? "DIR" : "FILE");
}

CLI::Validator UtcTime() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (CommandLine::ParseClock(text)) return {};
            return "expects a UTC time written YYYY-MM-DDTHH:MM:SSZ; \"" + text + "\" is not one";
        },
        "TIME");
}

// The parser's own texts, reworded where they speak of types and counts.
std::string Plain(const CLI::ParseError& e) {
    const std::string what = e.what();
    const auto after = [&](std::string_view mark) {
        const size_t at = what.find(mark);
        return at == std::string::npos ? std::string() : what.substr(at + mark.size());
    };
    switch (static_cast<CLI::ExitCodes>(e.get_exit_code())) {
        case CLI::ExitCodes::ArgumentMismatch: {
            const std::string name = what.substr(0, what.find(':'));
            return name + " needs a value";
        }
        case CLI::ExitCodes::ConversionError:
            if (const std::string rest = after("Could not convert: "); !rest.empty()) {
                const size_t eq = rest.find(" = ");
                if (eq != std::string::npos)
                    return rest.substr(0, eq) + " is a switch and takes no value; \"" + rest.substr(eq + 3) +
                           "\" was given";
            }
            return what;
        case CLI::ExitCodes::ExtrasError:
            if (const std::string rest = after("expected: "); !rest.empty())
                return "unexpected argument: " + rest;
            return what;
        default:
            return what;
    }
}

}  // namespace

namespace {

// Runs the parser; false (with exitCode set and the message written) when the program stops here.
bool RunParser(CLI::App& app, const char* command, int argc, const char* const* argv, std::ostream& out,
               std::ostream& err, int& exitCode) {
    const std::string hint = std::string("Run \"fuseclash ") + command + " --help\" for the options.";
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e, out, err);
        return false;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = app.exit(e, out, err);
        return false;
    } catch (const CLI::ParseError& e) {
        err << "fuseclash " << command << ": " << Plain(e) << '\n' << hint << '\n';
        exitCode = e.get_exit_code();
        return false;
    }
    exitCode = 0;
    return true;
}

}  // namespace

std::optional<BattleOptions> CommandLine::ParseBattle(int argc, const char* const* argv, std::ostream& out,
                                                      std::ostream& err, int& exitCode) {
    CLI::App app{"fuseclash battle: one battle, headless, with a report"};
    app.require_subcommand(1);
    BattleOptions opt;
    CLI::App* b = app.add_subcommand(kBattleCommand, "Play one battle: the automatic player against the game's AI");
    const auto id = WholeNumber<int>(0, 1000000);
    b->add_option("--p1", opt.p1, "The player's fighter id (default: the saved fighter)")->check(id);
    b->add_option("--p2", opt.p2, "The enemy's fighter id (default: the story level's enemy)")->check(id);
    b->add_option("--skin1", opt.skin1, "The player's skin index (default: the saved skin)")->check(id);
    b->add_option("--skin2", opt.skin2, "The enemy's skin index (default: the story level's)")->check(id);
    b->add_option("--level", opt.level, "Story level (1 = the first) whose enemy, skin, AI, boss flag and "
                                        "scaling to take (default: the player's next level)")
        ->check(WholeNumber<int>(1, 1000000));
    b->add_option("--ai", opt.ai, "AI profile index of the enemy (default: the story level's)")->check(id);
    b->add_option("--mode", opt.mode, "Game mode of the battle")
        ->check(OneOf({"versus", "tournament", "survival", "training", "event"}))
        ->default_val(opt.mode);
    b->add_option("--map", opt.map, "Map id (default: the hub's choice)")->check(id);
    b->add_option("--seed", opt.seed, "Seed of the game's and the automatic player's random draws")
        ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()))
        ->default_val(opt.seed);
    b->add_option("--max-seconds", opt.maxSeconds, "Game time after which the battle is stopped undecided")
        ->check(CLI::Range(1.f, 3600.f))
        ->default_val(opt.maxSeconds);
    b->add_option("--data-dir", opt.dataDir, "Persistent folder (save file, preferences)")->default_val(opt.dataDir);
    b->add_option("--resources", opt.resourcesDir, "Packaged content folder")->check(Existing(true));
    b->add_option("--report", opt.reportFile, "Write a JSON report of the battle to this file");
    b->add_flag("--realtime", opt.realtime, "Pace frames to the wall clock at 60 fps");
    b->add_option("--log-level", opt.logLevel, "Console log threshold: info, warning, error or off")
        ->check(OneOf({"info", "warning", "error", "off"}))
        ->default_val(opt.logLevel);
    if (!RunParser(app, kBattleCommand, argc, argv, out, err, exitCode)) return std::nullopt;
    return opt;
}

std::optional<HostOptions> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                              std::ostream& err, int& exitCode) {
    const std::string hint = "Run \"fuseclash play --help\" for the options.";
    // The one command is named here, so a mistyped one is named back.
    if (argc >= 2 && argv[1][0] != '-' && std::string(argv[1]) != kCommand) {
        err << "fuseclash: unknown command \"" << argv[1] << "\"; the command is \"" << kCommand << "\" (or \""
            << kBattleCommand << "\", one battle).\n"
            << hint << '\n';
        exitCode = static_cast<int>(CLI::ExitCodes::ExtrasError);
        return std::nullopt;
    }

    CLI::App app{"fuseclash: a single-player fighting game, run headless"};
    app.require_subcommand(1);
    HostOptions opt;
    CLI::App* play = app.add_subcommand(kCommand, "Boot the game and play matches with the automatic player");
    play->add_option("--matches", opt.matches, "Matches to play (0: boot, report and exit)")
        ->check(WholeNumber<int>(0, std::numeric_limits<int>::max()))
        ->default_val(opt.matches);
    play->add_option("--seed", opt.seed, "Seed of the game's random draws (not the device id)")
        ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()))
        ->default_val(opt.seed);
    play->add_option("--clock", opt.clock,
                     "Start the device's UTC clock at this time (YYYY-MM-DDTHH:MM:SSZ); by default the system clock")
        ->check(UtcTime());
    play->add_option("--data-dir", opt.dataDir, "Persistent folder (save file, preferences)")
        ->default_val(opt.dataDir);
    play->add_option("--resources", opt.resourcesDir,
                     "Packaged content folder; by default " + engine::Resources::Root().string() +
                         ", in the source tree this program was built from")
        ->check(Existing(true));
    play->add_option("--config", opt.configFile,
                     "Settings file; by default " + engine::Settings::DefaultFile().string() +
                         ", in the source tree this program was built from")
        ->check(Existing(false));
    play->add_option("--report", opt.reportFile, "Write a JSON report of the boot to this file");
    play->add_flag("--realtime", opt.realtime, "Pace frames to the wall clock at 60 fps");
    play->add_option("--log-level", opt.logLevel, "Console log threshold: info, warning, error or off")
        ->check(OneOf({"info", "warning", "error", "off"}))
        ->default_val(opt.logLevel);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = app.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::RequiredError& e) {
        err << "fuseclash: no command given; the command is \"" << kCommand << "\" (or \"" << kBattleCommand
            << "\", one battle).\n"
            << hint << '\n';
        exitCode = e.get_exit_code();
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        err << "fuseclash " << kCommand << ": " << Plain(e) << '\n' << hint << '\n';
        exitCode = e.get_exit_code();
        return std::nullopt;
    }
    exitCode = 0;
    return opt;
}

std::optional<std::chrono::system_clock::time_point> CommandLine::ParseClock(std::string_view text) {
    using namespace std::chrono;
    // 2026-12-25T08:30:00Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    auto field = [text](size_t at, size_t len, int& out) {
        for (size_t i = at; i < at + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return std::from_chars(text.data() + at, text.data() + at + len, out).ec == std::errc();
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (y < 1970 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return system_clock::time_point(sys_days(date) + hours(h) + minutes(mi) + seconds(s));
}
