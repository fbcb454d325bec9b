/*
 * Turns the program's arguments into a Command with checked options, or into a message and an exit
 * code. Parse first refuses an unknown command word, then builds the parser with the Add
 * functions, refuses switches written with a value, and runs the parser. The options write
 * straight into the Command and the BattleTexts that Parse holds, so both must live until parsing
 * ends; id-or-name texts are split afterwards. Validators return an empty string for a good value
 * and the complaint otherwise, and parser errors pass through Plain to be reworded.
 */
#include "app/CommandLine.h"

#include "engine/core/Settings.h"
#include "engine/resources/Resources.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Parse refuses a first word that is not in this array before the parser sees it, so a new command
// has to be added here as well as to the parser. The texts below repeat the names by hand.
const char* const kCommands[] = {CommandLine::kPlayCommand, CommandLine::kBattleCommand, CommandLine::kListCommand};
constexpr const char* kCommandList = "play, battle and list";
constexpr const char* kTopHint = "Run \"fuseclash --help\" for the commands.";
// The switches: "--realtime=1" is refused, not read as "on".
const char* const kSwitches[] = {"--realtime"};

// An empty text is not a number: without that test find_first_not_of would find nothing wrong with
// it.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number from lo to hi, written in plain digits (no sign, no fraction, no exponent).
template <typename N>
std::string CheckWhole(const std::string& text, N lo, N hi) {
    // from_chars alone is not enough, because it takes a leading minus for signed types; AllDigits
    // rules that out. A value too large for N comes back as an error in res.ec, so it is refused
    // and does not wrap around.
    N n{};
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, n);
    if (!AllDigits(text) || res.ec != std::errc() || res.ptr != end || n < lo || n > hi)
        return "expects a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + "; \"" + text +
               "\" is not one";
    return {};
}

// The bounds are captured by value since the validator is used long after this function has
// returned.
template <typename N>
CLI::Validator WholeNumber(N lo, N hi) {
    return CLI::Validator([lo, hi](std::string& text) { return CheckWhole(text, lo, hi); }, "N");
}

// A number of seconds from lo to hi; "nan", "inf" and exponents are not seconds.
CLI::Validator Seconds(int lo, int hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            double v = 0;
            const char* end = text.data() + text.size();
            // In fixed format "1e3" stops at the "e", so res.ptr falls short of the end and the
            // text is refused. from_chars does accept "inf" and "nan", and NaN compares false with
            // both bounds, so isfinite is needed to keep them out.
            const auto res = std::from_chars(text.data(), end, v, std::chars_format::fixed);
            if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(v) || v < lo || v > hi)
                return "expects a number of seconds from " + std::to_string(lo) + " to " + std::to_string(hi) +
                       "; \"" + text + "\" is not one";
            return {};
        },
        "T");
}

// An id in plain digits, or a name (a letter first, then letters, digits, '_' or '-').
CLI::Validator IdOrName(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            if (AllDigits(text)) {
                // The upper limit also keeps the later std::stoi in SplitIdOrName within int. The
                // range message is swapped for one that mentions names, since a name would have
                // been accepted too.
                std::string bad = CheckWhole(text, 0, 1000000);
                return bad.empty() ? bad : std::string("expects ") + what + " id or name; \"" + text + "\" is not one";
            }
            // Because a name must begin with a letter, a mixed text such as "12ab" is refused and
            // cannot be taken for either an id or a name.
            const bool name = !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
                              std::all_of(text.begin(), text.end(), [](char c) {
                                  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
                              });
            return name ? std::string() : std::string("expects ") + what + " id or name; \"" + text + "\" is not one";
        },
        "ID|NAME");
}

// Digits are an id, anything else a name.
void SplitIdOrName(const std::string& text, std::optional<int>& id, std::string& name) {
    // An option that was not given leaves both outputs untouched, which is how the battle knows to
    // use its default. When text is present exactly one of the two is set.
    if (text.empty()) return;
    if (AllDigits(text)) id = std::stoi(text);
    else name = text;
}

// The word list for the message is joined once here and copied into the validator. Words must
// match exactly, including case.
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
            // With an error_code the file system calls return false on failure and do not throw,
            // so a path that cannot be examined gets the same message as one that does not exist.
            std::error_code ec;
            const bool ok =
                folder ? std::filesystem::is_directory(text, ec) : std::filesystem::is_regular_file(text, ec);
            if (ok) return {};
            return "\"" + text + "\" is not " + (folder ? "a folder" : "a file") + " that can be read";
        },
        folder ? "DIR" : "FILE");
}

// Edits (insert, delete, replace, swap two neighbours) that turn a into b.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. The first
    // column and row are pure deletions and insertions, and the answer ends up in the last cell.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two swapped neighbours cost one edit, not two replacements. For "paly" and "play",
            // at i = 3 and j = 3, the letters cross over, so the cell becomes d[1][1] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The closest of `names` to a mistyped `word`, or "" when none is close.
std::string Closest(std::string_view word, const std::vector<std::string>& names) {
    std::string best;
    // The starting value is the largest distance accepted: a third of the word's length, but at
    // least 1 and at most 2. "paly" (4 letters) allows 1 edit, "--reprot" (8) allows 2.
    size_t bestDistance = std::max<size_t>(1, std::min<size_t>(2, word.size() / 3));
    for (const std::string& n : names) {
        const size_t d = Distance(word, n);
        // An equal distance counts only while nothing has been chosen, which lets in a name
        // exactly at the limit. After that a name must be strictly closer, so the earlier of two
        // equally close names is kept.
        if (d < bestDistance || (d == bestDistance && best.empty())) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

// Uses the same ParseClock that the host calls later, so a time accepted here also parses there.
CLI::Validator UtcTime() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (CommandLine::ParseClock(text)) return {};
            return "expects a UTC time written YYYY-MM-DDTHH:MM:SSZ; \"" + text + "\" is not one";
        },
        "TIME");
}

// What the command did not expect: the first unknown option (with the closest known one), else
// the first argument left over.
std::string Unexpected(const CLI::App& command, const std::vector<std::string>& extras) {
    // Only the long names of the given command are offered, so a suggestion is an option this
    // command really has.
    std::vector<std::string> known;
    for (const CLI::Option* o : command.get_options())
        for (const std::string& n : o->get_lnames()) known.push_back("--" + n);
    for (const std::string& e : extras) {
        // Single characters, plain words and negative numbers such as "-5" are skipped here; they
        // are reported as unexpected arguments if no unknown option is found.
        if (e.size() < 2 || e[0] != '-' || AllDigits(e.substr(1))) continue;
        // Cuts off an attached value, so "--sed=3" is compared as "--sed" and leads to "--seed".
        const std::string name = e.substr(0, e.find('='));
        const std::string near = Closest(name, known);
        return "unknown option " + name + (near.empty() ? "" : " (did you mean " + near + "?)");
    }
    // The question mark only covers an empty list, where front() would be undefined.
    return "unexpected argument: " + (extras.empty() ? std::string("?") : extras.front());
}

// The parser's own texts, reworded where they speak of types and counts.
// `command` is the command given (or the program itself), `extras` what the parser left over.
std::string Plain(const CLI::ParseError& e, const CLI::App& command, const std::vector<std::string>& extras) {
    // The parser's details are available here only as message text, so the cases below search it
    // for fixed phrases. When changing the parser library, check these phrases against its
    // wording; in the conversion and leftover cases an unmatched phrase leaves the original text
    // to be shown.
    const std::string what = e.what();
    const auto after = [&](std::string_view mark) {
        const size_t at = what.find(mark);
        return at == std::string::npos ? std::string() : what.substr(at + mark.size());
    };
    switch (static_cast<CLI::ExitCodes>(e.get_exit_code())) {
        case CLI::ExitCodes::ArgumentMismatch: {
            // The option's name is whatever stands before the first colon.
            const std::string name = what.substr(0, what.find(':'));
            if (what.find("required but received") != std::string::npos)
                return name + " is given more than once; give it once";
            return name + " needs a value";
        }
        case CLI::ExitCodes::ConversionError:
            if (const std::string rest = after("Could not convert: "); !rest.empty()) {
                // A rest of "--realtime = 5" is split at the " = " into the switch and the value
                // given; eq + 3 skips the three separator characters.
                const size_t eq = rest.find(" = ");
                if (eq != std::string::npos)
                    return rest.substr(0, eq) + " is a switch and takes no value; \"" + rest.substr(eq + 3) +
                           "\" was given";
            }
            return what;
        case CLI::ExitCodes::ExtrasError:
            // The leftover arguments are preferred to the message because Unexpected can suggest a
            // close option from them.
            if (!extras.empty()) return Unexpected(command, extras);
            if (const std::string rest = after("expected: "); !rest.empty()) return "unexpected argument: " + rest;
            return what;
        default:
            return what;
    }
}

// The current content of `level` becomes the default, so the value lives in the options struct and
// is not repeated here. The same holds for the other default_val calls.
void AddLogLevel(CLI::App& command, std::string& level) {
    command.add_option("--log-level", level, "Console log threshold: info, warning, error or off")
        ->check(OneOf({"info", "warning", "error", "off"}))
        ->default_val(level);
}

// The options are bound by reference to `opt`, which the parser fills during app.parse. The caller
// has to keep it alive until then.
CLI::App* AddPlay(CLI::App& app, HostOptions& opt) {
    CLI::App* play = app.add_subcommand(
        CommandLine::kPlayCommand,
        "Boot the game headless as a phone would, report what the boot did and write the save "
        "(no match is played yet)");
    play->add_option("--matches", opt.matches,
                     "Matches the automatic player plays through the menus (today it stops after the first; 0: boot, report and exit)")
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
    // The root is read while the options are being built, so the help text shows the folder in
    // force at that moment.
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
    AddLogLevel(*play, opt.logLevel);
    return play;
}

// Holds the raw words of the options that take an id or a name. They cannot be bound to their
// final fields directly, as the text decides which of two fields is filled.
struct BattleTexts {
    std::string p1, p2, map;
};

CLI::App* AddBattle(CLI::App& app, BattleOptions& opt, BattleTexts& texts) {
    CLI::App* b = app.add_subcommand(CommandLine::kBattleCommand,
                                     "Play one battle headless: the automatic player against the game's AI, "
                                     "with a summary, a JSON report and a log of its events");
    // Skin and AI indices start at 0, so they share this check; the story level counts from 1 and
    // has its own range.
    const auto id = WholeNumber<int>(0, 1000000);
    b->add_option("--p1", texts.p1, "The player's fighter, by id or name (default: the saved fighter)")
        ->check(IdOrName("a fighter"));
    b->add_option("--p2", texts.p2, "The enemy's fighter, by id or name (default: the story level's enemy)")
        ->check(IdOrName("a fighter"));
    b->add_option("--skin1", opt.skin1, "The player's skin index (default: the saved skin)")->check(id);
    b->add_option("--skin2", opt.skin2, "The enemy's skin index (default: the story level's)")->check(id);
    b->add_option("--level", opt.level, "Story level (1 = the first) whose enemy, skin, AI, boss flag and "
                                        "scaling to take (default: the player's next level)")
        ->check(WholeNumber<int>(1, 1000000));
    b->add_option("--ai", opt.ai, "AI profile index of the enemy (default: the story level's)")->check(id);
    b->add_option("--mode", opt.mode, "Game mode of the battle")
        ->check(OneOf({"versus", "tournament", "survival", "training", "event"}))
        ->default_val(opt.mode);
    b->add_option("--map", texts.map, "The map, by id or name (default: the hub's choice)")->check(IdOrName("a map"));
    b->add_option("--seed", opt.seed, "Seed of the game's and the automatic player's random draws")
        ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()))
        ->default_val(opt.seed);
    b->add_option("--max-seconds", opt.maxSeconds, "Game time after which the battle is stopped undecided")
        ->check(Seconds(1, 3600))
        ->default_val(opt.maxSeconds);
    b->add_option("--data-dir", opt.dataDir, "Persistent folder (save file, preferences)")->default_val(opt.dataDir);
    b->add_option("--resources", opt.resourcesDir, "Packaged content folder")->check(Existing(true));
    b->add_option("--report", opt.reportFile, "Write a JSON report of the battle to this file");
    b->add_option("--events", opt.eventsFile, "Write every event of the fight to this file, one JSON line each");
    b->add_flag("--realtime", opt.realtime, "Pace frames to the wall clock at 60 fps and show the fight's progress");
    AddLogLevel(*b, opt.logLevel);
    return b;
}

CLI::App* AddList(CLI::App& app, ListOptions& opt) {
    CLI::App* l = app.add_subcommand(CommandLine::kListCommand,
                                     "List what a battle can be given: fighters, maps, levels or ai, with ids and names");
    // Without dashes the name makes this a positional argument. Leaving it out raises
    // RequiredError, which Parse answers with its own text for this command.
    l->add_option("what", opt.what, "fighters, maps, levels or ai")
        ->required()
        ->check(OneOf({"fighters", "maps", "levels", "ai"}));
    l->add_option("--resources", opt.resourcesDir, "Packaged content folder")->check(Existing(true));
    return l;
}

}  // namespace

std::optional<CommandLine::Command> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                                       std::ostream& err, int& exitCode) {
    // A mistyped command is named back before the parser sees it.
    if (argc >= 2 && argv[1][0] != '-' &&
        std::none_of(std::begin(kCommands), std::end(kCommands), [&](const char* c) { return argv[1] == std::string(c); })) {
        // A first word starting with "-" never comes here, so --help and --version reach the
        // parser. "batle" has 5 letters and so allows 1 edit, enough to suggest "battle".
        const std::string near = Closest(argv[1], {std::begin(kCommands), std::end(kCommands)});
        err << "fuseclash: unknown command \"" << argv[1] << "\"" << (near.empty() ? "" : " (did you mean \"" + near + "\"?)")
            << "; the commands are " << kCommandList << ".\n"
            << kTopHint << '\n';
        // The same code the parser gives for leftover arguments, so a script sees one code for
        // both kinds of unexpected word.
        exitCode = static_cast<int>(CLI::ExitCodes::ExtrasError);
        return std::nullopt;
    }

    CLI::App app{"fuseclash: the game logic of a single-player fighting game, run headless", "fuseclash"};
    // Exactly one command is needed; giving none raises the RequiredError handled below.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("fuseclash ") + kVersion, "Print the version and exit");
    app.footer("Run \"fuseclash COMMAND --help\" for the options of a command.");
    Command cmd;
    BattleTexts texts;
    AddPlay(app, cmd.play);
    CLI::App* battle = AddBattle(app, cmd.battle, texts);
    CLI::App* list = AddList(app, cmd.list);

    // A name that is not empty is a known command at this point, since others were refused above.
    // That matters because get_subcommand throws for a name it does not know.
    const std::string name = argc >= 2 && argv[1][0] != '-' ? argv[1] : "";
    CLI::App* command = name.empty() ? nullptr : app.get_subcommand(name);
    const std::string prefix = "fuseclash" + (name.empty() ? std::string() : " " + name) + ": ";
    const std::string hint = name.empty() ? kTopHint : "Run \"fuseclash " + name + " --help\" for the options.";
    // Shared exit for refused input: it writes the message and the hint, sets the exit code and
    // yields the nullopt that Parse returns.
    auto refuse = [&](const std::string& message, CLI::ExitCodes code) {
        err << prefix << message << '\n' << hint << '\n';
        exitCode = static_cast<int>(code);
        return std::nullopt;
    };
    // Done ahead of app.parse, which would accept some of these values. Without a command there is
    // nothing to scan.
    for (int i = 2; i < argc && command; ++i)
        for (const char* sw : kSwitches) {
            const std::string a = argv[i];
            // rfind from position 0 tests only the start of the argument, so a plain "--realtime"
            // passes and "--realtime=1" is caught.
            if (a.rfind(std::string(sw) + "=", 0) == 0)
                return refuse(std::string(sw) + " is a switch and takes no value; \"" + a.substr(std::strlen(sw) + 1) +
                                  "\" was given",
                              CLI::ExitCodes::ConversionError);
        }

    try {
        // The order of the handlers matters: Success and RequiredError both derive from
        // ParseError, so the general handler must stay last or it would take help requests and
        // missing arguments too.
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help, --help-all, --version
        // For help and version requests exit prints the text on `out` and returns 0, although the
        // caller still gets nullopt.
        exitCode = app.exit(e, out, err);
        return std::nullopt;
    } catch (const CLI::RequiredError& e) {
        if (!command)
            return refuse(std::string("no command given; the commands are ") + kCommandList + ".",
                          CLI::ExitCodes::RequiredError);
        if (command == list)
            return refuse("name what to list: fighters, maps, levels or ai", CLI::ExitCodes::RequiredError);
        return refuse(e.what(), CLI::ExitCodes::RequiredError);
    } catch (const CLI::ParseError& e) {
        // The argument true collects leftovers from the subcommands as well, where the unknown
        // options of a command end up.
        return refuse(Plain(e, command ? *command : app, app.remaining(true)),
                      static_cast<CLI::ExitCodes>(e.get_exit_code()));
    }
    // One command is sure to have been parsed by now, so when it is neither battle nor list it
    // must be play.
    if (battle->parsed()) {
        cmd.kind = Kind::Battle;
        SplitIdOrName(texts.p1, cmd.battle.p1, cmd.battle.p1Name);
        SplitIdOrName(texts.p2, cmd.battle.p2, cmd.battle.p2Name);
        SplitIdOrName(texts.map, cmd.battle.map, cmd.battle.mapName);
    } else if (list->parsed()) {
        cmd.kind = Kind::List;
    } else {
        cmd.kind = Kind::Play;
    }
    exitCode = 0;
    return cmd;
}

std::optional<std::chrono::system_clock::time_point> CommandLine::ParseClock(std::string_view text) {
    using namespace std::chrono;
    // 2026-12-25T08:30:00Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // Digits are tested one by one because from_chars would read "-1" as a number. The fixed
    // positions are within the text, whose length of 20 was checked above.
    auto field = [text](size_t at, size_t len, int& out) {
        for (size_t i = at; i < at + len; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return std::from_chars(text.data() + at, text.data() + at + len, out).ec == std::errc();
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return std::nullopt;
    // year_month_day can hold an impossible date without throwing, and ok() is what refuses it:
    // 2024-02-29 passes, 2025-02-29 does not.
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // The lower bounds of the time fields need no test since only digits got through. A leap
    // second, written as 60, is refused.
    if (y < 1970 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // sys_days is midnight UTC of the date, to which the time of day is added:
    // 1970-01-02T00:00:10Z gives 86400 + 10 = 86410 seconds after the epoch.
    return system_clock::time_point(sys_days(date) + hours(h) + minutes(mi) + seconds(s));
}
