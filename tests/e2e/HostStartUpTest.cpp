// `fuseclash play` as a user starts it: the command line, unusable folders and settings, and peers
// that accept a request and never answer.
#include "app/CommandLine.h"
#include "app/Host.h"
#include "tests/e2e/HostRunFixture.h"

#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/FolderLock.h"
#include "engine/testing/Gate.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

using engine::testing::Gate;
using engine::testing::HttpExchange;
using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;

namespace {

// Checks how the program accepts or refuses a start, from the raw command line to a run that has
// to wait for a silent peer. The parser tests go through ParseArgs, which gathers the exit code,
// both output streams and the play options without starting a run. The host tests take fresh
// Options, usually point configFile at a file made by WriteSettings, and call Play. They then
// compare its exit code, the transcript in out and the parsed report, because a failure has to be
// visible in more than one of these. Peers are loopback servers whose replies are held by a gate
// until the test opens it.
class HostStartUpTest : public HostRunTest {
protected:
    // Starts from three blank endpoints and lays the given values over them, so a test contacts a
    // backend, time server or geo-IP service only by naming it; a key given in values replaces the
    // blank one. The file name is fixed, so a second call in the same test overwrites the first
    // file. The write is checked with EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::string WriteSettings(const engine::Json& values) {
        const std::string file = (DataDir() / "settings.json").string();
        engine::Json all = {{"backend_url", ""}, {"daytime_host", ""}, {"geoip_url", ""}};
        for (auto it = values.begin(); it != values.end(); ++it) all[it.key()] = it.value();
        EXPECT_TRUE(engine::Files::WriteAllBytes(file, all.dump()));
        return file;
    }
};

struct Parsed {
    // Starts at a value that no test expects, so the checks for code 0 pass only if the parser
    // really sets the code on success and on help.
    int code = -1;
    std::string out, err;
    std::optional<HostOptions> options;
};

// Runs the parser as main would. The vector is taken by value so that this function owns the
// strings argv points into.
Parsed ParseArgs(std::vector<std::string> args) {
    // The program name takes the place of argv[0]. It has to go in before the pointers are
    // collected, since inserting moves the strings and would leave earlier c_str() pointers
    // dangling.
    args.insert(args.begin(), "fuseclash");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Parsed p;
    const auto cmd = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, err, p.code);
    // Options stay empty unless the parse yields a play command, so a refusal and a help request
    // look alike here and are told apart by the code.
    if (cmd && cmd->kind == CommandLine::Kind::Play) p.options = cmd->play;
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

TEST(CommandLine, RefusedArgumentsAreNamedInPlainWordsWithTheParsersCode) {
    struct Case {
        std::vector<std::string> args;
        int code;
        // A part of the expected error text, looked up with find, so a row may give just the words
        // that matter to it.
        const char* message;
    };
    // Number rows sit just outside the range or are no number at all: 99999999999 is above the int
    // maximum 2147483647, and 18446744073709551616 is one more than the largest 64-bit unsigned
    // value. The clock rows have nearly the right form: 30 February does not exist, a space
    // replaces the T, hour 24 is past 23, and an offset stands where Z is required.
    const Case cases[] = {
        {{"play", "--matches", "-1"},
         105,
         "--matches: expects a whole number from 0 to 2147483647; \"-1\" is not one"},
        {{"play", "--matches", "99999999999"}, 105, "\"99999999999\" is not one"},
        {{"play", "--matches", "two"}, 105, "\"two\" is not one"},
        {{"play", "--seed", "-1"},
         105,
         "--seed: expects a whole number from 0 to 18446744073709551615; \"-1\" is not one"},
        {{"play", "--seed", "18446744073709551616"}, 105, "is not one"},
        {{"play", "--log-level", "debug"}, 105, "expects one of info, warning, error, off; \"debug\""},
        {{"play", "--resources", "/nonexistent/content"}, 105, "\"/nonexistent/content\" is not a folder"},
        {{"play", "--config", "/nonexistent/settings.json"}, 105, "is not a file that can be read"},
        {{"plya"}, 109, "fuseclash: unknown command \"plya\" (did you mean \"play\"?); the commands are play, battle and list"},
        {{"frobnicate"}, 109, "unknown command \"frobnicate\"; the commands are play, battle and list"},
        {{}, 106, "fuseclash: no command given; the commands are play, battle and list"},
        {{"play", "--frobnicate"}, 109, "fuseclash play: unknown option --frobnicate\n"},
        {{"play", "--matchs", "0"}, 109, "fuseclash play: unknown option --matchs (did you mean --matches?)"},
        {{"play", "--seed", "1", "2"}, 109, "unexpected argument: 2"},
        {{"play", "--matches"}, 114, "fuseclash play: --matches needs a value"},
        {{"play", "--seed", "1", "--seed", "2"}, 114, "fuseclash play: --seed is given more than once; give it once"},
        {{"play", "--realtime=maybe"}, 104, "--realtime is a switch and takes no value; \"maybe\" was given"},
        {{"play", "--realtime=1"}, 104, "--realtime is a switch and takes no value; \"1\" was given"},
        {{"play", "--clock", "2026-02-30T00:00:00Z"},
         105,
         "--clock: expects a UTC time written YYYY-MM-DDTHH:MM:SSZ; \"2026-02-30T00:00:00Z\" is not one"},
        {{"play", "--clock", "2026-12-24 09:00:00"}, 105, "\"2026-12-24 09:00:00\" is not one"},
        {{"play", "--clock", "2026-12-24T24:00:00Z"}, 105, "is not one"},
        {{"play", "--clock", "2026-12-24T09:00:00+01:00"}, 105, "is not one"},
    };
    for (const Case& c : cases) {
        const Parsed p = ParseArgs(c.args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.code, c.code) << p.err;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
        // A refusal within a command points to its options, one before any to the commands.
        const bool inPlay = !c.args.empty() && c.args[0] == "play";
        // The two hints cannot be mistaken for each other, as neither text contains the other. The
        // misspelt "plya" and the empty command line expect the general one, while "play
        // --matches" expects the one for play.
        EXPECT_NE(p.err.find(inPlay ? "fuseclash play --help" : "fuseclash --help"), std::string::npos) << p.err;
    }

    // Both values lie on the edge of their ranges and must be accepted: zero matches, and the
    // largest seed, which would not survive a pass through a signed or floating-point type.
    const Parsed ok = ParseArgs({"play", "--matches", "0", "--seed", "18446744073709551615"});
    ASSERT_TRUE(ok.options) << ok.err;
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.options->matches, 0);
    EXPECT_EQ(ok.options->seed, 18446744073709551615ull);
    EXPECT_TRUE(ok.options->clock.empty());
    // 2028 is a leap year, so 29 February is valid here while 30 February was refused above. The
    // options keep the clock as text and ParseClock turns it into midnight of that day plus 23 h
    // 59 min 59 s.
    const Parsed clock = ParseArgs({"play", "--clock", "2028-02-29T23:59:59Z"});
    ASSERT_TRUE(clock.options) << clock.err;
    using namespace std::chrono;
    EXPECT_EQ(CommandLine::ParseClock(clock.options->clock),
              system_clock::time_point(sys_days(year(2028) / 2 / 29) + hours(23) + minutes(59) + seconds(59)));

    // Help gives no options and still code 0, so a caller must not take a zero code to mean that
    // there is a run to start.
    const Parsed help = ParseArgs({"play", "--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.code, 0);
    // The defaults that point into the source tree say so.
    EXPECT_NE(help.out.find("in the source tree this program was built from"), std::string::npos) << help.out;
}

TEST(CommandLine, TheProgramsHelpListsEveryCommandAndVersionPrintsTheVersion) {
    const Parsed help = ParseArgs({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* line : {"play", "no match is played yet", "battle", "the automatic player against the game's AI",
                             "list", "fighters, maps, levels or ai", "--version", "fuseclash COMMAND --help"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n" << help.out;
    // The help has just said that no match is played yet, so a promise that play plays matches
    // would contradict it.
    EXPECT_EQ(help.out.find("play matches"), std::string::npos) << help.out;

    const Parsed version = ParseArgs({"--version"});
    EXPECT_EQ(version.code, 0);
    // Compares the whole output, so an extra line or a missing newline fails, and a script can
    // read the version from it.
    EXPECT_EQ(version.out, std::string("fuseclash ") + CommandLine::kVersion + "\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
}

TEST_F(HostStartUpTest, AnUnusableDataFolderEndsInAClearMessageAndCodeFour) {
    const std::filesystem::path file = DataDir() / "a-file";
    ASSERT_TRUE(engine::Files::WriteAllBytes(file.string(), "x"));
    // Four ways to be unusable: a regular file, a device, an empty path, and a path below a
    // regular file, which cannot be created because its parent is not a folder.
    const std::pair<std::string, std::string> cases[] = {
        {file.string(), "exists but is not a folder"},
        {"/dev/null", "exists but is not a folder"},
        {"", "is empty"},
        {(file / "below").string(), "cannot be created"},
    };
    for (const auto& [dir, message] : cases) {
        HostOptions opt = Options();
        opt.dataDir = dir;
        EXPECT_EQ(Play(opt), Host::kStartUpFailed) << dir << "\n" << out;
        EXPECT_NE(out.find("start-up: the data folder"), std::string::npos) << out;
        EXPECT_NE(out.find(message), std::string::npos) << out;
        // The refusal has to reach the report as well, although the data folder named in the
        // options cannot be used.
        EXPECT_TRUE(ErrorsMention(message)) << report.dump();
    }
}

TEST_F(HostStartUpTest, SettingsThatCannotBeUsedAreRefusedAndReachTheReport) {
    // The port rows miss in different ways: 99999 is above 65535, "abc" is text, and 13.5 is a
    // number but not a whole one. The time-out row is a whole number on the wrong side of zero.
    const std::pair<engine::Json, std::string> cases[] = {
        {{{"daytime_port", 99999}}, "\"daytime_port\" must be a whole number from 1 to 65535, not \"99999\""},
        {{{"daytime_port", "abc"}}, "\"daytime_port\" must be a whole number from 1 to 65535, not \"abc\""},
        {{{"daytime_port", 13.5}}, "not \"13.5\""},
        {{{"backend_timeout_seconds", -1}},
         "\"backend_timeout_seconds\" must be a number of seconds above 0"},
    };
    for (const auto& [values, message] : cases) {
        // Settings are shared by the whole process, so they are cleared before each run to keep a
        // value from the previous case out of this one.
        engine::Settings::Clear();
        HostOptions opt = Options();
        opt.configFile = WriteSettings(values);
        EXPECT_EQ(Play(opt), Host::kStartUpFailed) << out;
        EXPECT_NE(out.find(message), std::string::npos) << out;
        EXPECT_TRUE(ErrorsMention(message)) << report.dump();
        // The refusal has to come before analytics writes its first event into the data folder.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(opt.dataDir) / "analytics.jsonl"));
    }

    // A settings file that is not JSON: its own error line reaches the report too.
    engine::Settings::Clear();
    HostOptions opt = Options();
    opt.configFile = (DataDir() / "broken.json").string();
    // The text breaks off after the colon, so the parser reaches the end of the file where a value
    // should be.
    ASSERT_TRUE(engine::Files::WriteAllBytes(opt.configFile, "{\"backend_url\": "));
    EXPECT_EQ(Play(opt), Host::kStartUpFailed) << out;
    EXPECT_NE(out.find("cannot be read as a JSON object"), std::string::npos) << out;
    EXPECT_TRUE(ErrorsMention("Settings: " + opt.configFile + " is not a JSON object")) << report.dump();
}

TEST_F(HostStartUpTest, ABootWaitingOnASilentPeerEndsOnTimeAndNamesTheRequest) {
    // The handler's reply carries this gate and stays unsent until Open, so the request is
    // accepted and then hangs. The lambda holds its own copy of the handle.
    auto gate = Gate::Make();
    LoopbackHttpServer geoip([gate](const HttpExchange&) {
        HttpReply r = HttpReply::Json(R"({"country_code":"VN"})");
        r.gate = gate;
        return r;
    });
    HostOptions opt = Options();
    opt.configFile =
        WriteSettings({{"geoip_url", geoip.BaseUrl() + "/json/?key=k"}, {"geoip_timeout_seconds", 60}});
    // Far below the 60 s geo-IP time-out, so a run that ends in a few seconds was stopped by the
    // boot limit and not by the request giving up.
    opt.bootLimitSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Play(opt), 1) << out;
    // Game time went on while the request was open: the limit passed in about its own wall time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_NE(out.find("the hub was not reached within 1 s"), std::string::npos) << out;
    EXPECT_NE(
        out.find("cause: request still waiting for its reply: GET " + geoip.BaseUrl() + "/json/, open for"),
        std::string::npos)
        << out;
    // The query string of the pending request may carry a key, so the transcript names the address
    // up to "/json/" and leaves out "?key=k".
    EXPECT_EQ(out.find("key=k"), std::string::npos) << out;
    // Releases the held reply while the server still exists, as it is destroyed at the end of this
    // scope.
    gate->Open();
}

TEST_F(HostStartUpTest, ASilentBackendFailsItsTriesAndTheStartUpSaysWhatIsPending) {
    auto gate = Gate::Make();
    LoopbackHttpServer backend([gate](const HttpExchange&) {
        HttpReply r = HttpReply::Json("{}");
        r.gate = gate;
        return r;
    });
    HostOptions opt = Options();
    opt.configFile = WriteSettings({{"backend_url", backend.BaseUrl()}, {"backend_timeout_seconds", 0.3}});
    // Leaves room for several tries: three silences of 0.3 s take 0.9 s, and the rest of the 3 s
    // covers pauses between them.
    opt.settleLimitSeconds = 3;
    // A backend that stays silent does not fail the boot; the player goes on without being logged
    // in.
    EXPECT_EQ(Play(opt), 0) << out;
    EXPECT_EQ(report["boot_ok"], true);
    EXPECT_EQ(report["server"]["logged_in"], false);
    // Each try gave up after 0.3 s of silence and the wrapper tried again.
    EXPECT_GE(backend.RequestCount(), 3u) << out;
    EXPECT_NE(out.find("start-up work still under way after 3 s"), std::string::npos) << out;
    gate->Open();
}

TEST_F(HostStartUpTest, ACollectorThatNeverAnswersHoldsTheExitTwoSecondsAndWhatIsDroppedIsNamed) {
    auto gate = Gate::Make();
    LoopbackHttpServer collector([gate](const HttpExchange&) {
        HttpReply r = HttpReply::Json("{}");
        r.gate = gate;
        return r;
    });
    HostOptions opt = Options();
    // The loopback address is one of this machine's, so the office prefix matches.
    opt.configFile = WriteSettings({{"office_collector_url", collector.BaseUrl() + "/tracking"},
                                    {"office_network_prefix", "127."}});
    const auto started = std::chrono::steady_clock::now();
    // Undelivered events are reported as dropped, but they do not turn a good run into a failing
    // exit.
    EXPECT_EQ(Play(opt), 0) << out;
    // Not the post's 30 s time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << out;
    EXPECT_NE(out.find("analytics: the office collector did not answer within 2 s; "), std::string::npos) << out;
    EXPECT_NE(out.find(" event(s) not posted to it are dropped: "), std::string::npos) << out;

    // The post carries this folder's own advertising id.
    ASSERT_GE(collector.RequestCount(), 1u);
    std::string device;
    // Read after the run has ended, so the id compared below is the one the run left in its data
    // folder.
    ASSERT_TRUE(engine::Files::ReadAllBytes((std::filesystem::path(opt.dataDir) / "device.json").string(), device));
    const auto ids = engine::ParseJson(device);
    const auto body = engine::ParseJson(collector.Requests()[0].body);
    ASSERT_TRUE(ids && body);
    EXPECT_EQ((*body)["idfa"], (*ids)["advertisingId"]);
    EXPECT_NE((*body)["idfa"], "00000000-0000-0000-0000-000000000000");
    gate->Open();
}

TEST_F(HostStartUpTest, TheRemoteValuesFileGoesWithTheSettingsAndARefusedOneIsReportedAsSuch) {
    HostOptions opt = Options();
    opt.configFile = WriteSettings({});
    const std::filesystem::path beside = DataDir() / "remote_config.json";
    // Valid JSON but an array, so the refusal is about its shape and not its syntax. No setting
    // names this file; it is found by its name beside the settings file, and the run still exits
    // with 0.
    ASSERT_TRUE(engine::Files::WriteAllBytes(beside.string(), "[1,2]"));
    EXPECT_EQ(Play(opt), 0) << out;
    EXPECT_NE(out.find("remote values: " + beside.string() + " is not a JSON object; nothing taken from it"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("and applied"), std::string::npos) << out;

    // A setting names another file, relative to the settings file.
    std::filesystem::create_directories(DataDir() / "values");
    ASSERT_TRUE(engine::Files::WriteAllBytes((DataDir() / "values/rc.json").string(), R"({"vibration":"true"})"));
    // Replaces the settings file in place. The refused remote_config.json still lies beside it, so
    // this run also shows that the named file is taken in its stead.
    opt.configFile = WriteSettings({{"remote_values_file", "values/rc.json"}});
    EXPECT_EQ(Play(opt), 0) << out;
    EXPECT_NE(out.find("remote values: fetched from " + (DataDir() / "values/rc.json").string()), std::string::npos)
        << out;
    EXPECT_NE(out.find("and applied"), std::string::npos) << out;
}

TEST_F(HostStartUpTest, ASecondRunOnAFolderInUseStopsWithCodeFourAndWritesNothing) {
    HostOptions opt = Options();
    ASSERT_EQ(Play(opt), 0) << out;
    namespace fs = std::filesystem;
    // Pairs each path with its bytes and its last write time, so even a file rewritten with the
    // same content counts as a change.
    auto snapshot = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& f : engine::Files::ListFiles(opt.dataDir)) {
            std::string bytes;
            engine::Files::ReadAllBytes(f, bytes);
            files.emplace_back(f, bytes + "@" + std::to_string(fs::last_write_time(f).time_since_epoch().count()));
        }
        return files;
    };
    // Taken before the lock below, so neither holding the lock nor the refused run may alter the
    // listed files.
    const auto before = snapshot();
    {
        // The other run, holding the folder.
        engine::FolderLock other(opt.dataDir, Host::kLockFile);
        // Without a held lock the next run would simply be let in and the checks on its refusal
        // would mean nothing.
        ASSERT_EQ(other.state(), engine::FolderLock::State::Held);
        EXPECT_EQ(Play(opt), Host::kStartUpFailed) << out;
        EXPECT_NE(out.find("start-up: the data folder " + opt.dataDir + " is in use by another run of fuseclash"),
                  std::string::npos)
            << out;
        EXPECT_TRUE(ErrorsMention("is in use")) << report.dump();
        EXPECT_EQ(snapshot(), before);
    }
    // Once the other run has ended, the folder is free again.
    EXPECT_EQ(Play(opt), 0) << out;
}
