// `fuseclash battle`: its options, its exit codes and report, the same battle for the same seed,
// and every fighter of the table fought to an end against a boss and against an ordinary fighter.
#include "app/BattleRun.h"
#include "app/ChoiceList.h"
#include "app/CommandLine.h"
#include "app/Host.h"
#include "app/Wording.h"
#include "data/ConfigFighter.h"
#include "engine/core/Json.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/FolderLock.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/SaveGameManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <sstream>

namespace {

// Runs the battle command in-process and keeps what it left behind: the transcript in `out` and
// the parsed report in `report`. Both are overwritten by each Run, so a test that compares two
// battles must copy the first report before starting the second.
class BattleCommandTest : public engine::testing::EngineTest {
protected:
    // The name picks only the report file. The data folder is the same for every name, so later
    // battles of a test continue from the progress that earlier ones saved, unless the test
    // changes dataDir.
    BattleOptions Options(const std::string& name = "battle") {
        BattleOptions opt;
        opt.dataDir = (DataDir() / "data").string();
        opt.reportFile = (DataDir() / (name + ".json")).string();
        opt.logLevel = "off";
        opt.maxSeconds = 60.f;
        return opt;
    }
    int Run(const BattleOptions& opt) {
        std::ostringstream text;
        const int code = Host::Battle(opt, text);
        out = text.str();
        std::string body;
        // A report that cannot be read or parsed becomes JSON null, so callers check is_object()
        // before they index into it.
        report = engine::Files::ReadAllBytes(opt.reportFile, body) ? engine::ParseJson(body).value_or(nullptr)
                                                                   : engine::Json(nullptr);
        return code;
    }
    std::string out;
    engine::Json report;
};

// The outcome of one parse. The code starts at -1, which differs from every exit code expected
// below, and the options stay empty unless a battle command was recognised.
struct Parsed {
    int code = -1;
    std::string err;
    std::optional<BattleOptions> options;
};

// Parses the arguments as if typed after `fuseclash battle`. The two leading words are inserted
// before the pointers are collected, because argv borrows the strings of `args` and a later
// insertion could move them.
Parsed ParseBattle(std::vector<std::string> args) {
    args.insert(args.begin(), {"fuseclash", "battle"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Parsed p;
    const auto cmd = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, err, p.code);
    if (cmd && cmd->kind == CommandLine::Kind::Battle) p.options = cmd->battle;
    p.err = err.str();
    return p;
}

TEST(BattleCommandLine, OptionsAreReadAndRefusedValuesNamed) {
    // The exit code tells the kind of refusal: 105 for a value out of range or of the wrong form,
    // 109 for an unknown option, 114 for a repeated one and 104 for a switch given a value. "nan",
    // "inf" and "1e3" are refused although common number parsers accept them, so only plain
    // decimal notation passes.
    const std::tuple<std::vector<std::string>, int, const char*> refused[] = {
        {{"--mode", "arcade"}, 105, "expects one of versus, tournament, survival, training, event"},
        {{"--level", "0"}, 105, "--level: expects a whole number from 1 to 1000000"},
        {{"--p1", "3.5"}, 105, "--p1: expects a fighter id or name; \"3.5\" is not one"},
        {{"--map", "Map Temple"}, 105, "--map: expects a map id or name; \"Map Temple\" is not one"},
        {{"--max-seconds", "0"}, 105, "--max-seconds: expects a number of seconds from 1 to 3600; \"0\" is not one"},
        {{"--max-seconds", "nan"}, 105, "expects a number of seconds from 1 to 3600; \"nan\" is not one"},
        {{"--max-seconds", "inf"}, 105, "\"inf\" is not one"},
        {{"--max-seconds", "1e3"}, 105, "\"1e3\" is not one"},
        {{"--frobnicate"}, 109, "fuseclash battle: unknown option --frobnicate"},
        {{"--levle", "3"}, 109, "fuseclash battle: unknown option --levle (did you mean --level?)"},
        {{"--p1", "1", "--p1", "2"}, 114, "--p1 is given more than once; give it once"},
        {{"--realtime=1"}, 104, "--realtime is a switch and takes no value; \"1\" was given"},
    };
    for (const auto& [args, code, message] : refused) {
        const Parsed p = ParseBattle(args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.code, code) << p.err;
        EXPECT_NE(p.err.find(message), std::string::npos) << p.err;
        // Whatever the refusal, the message also points to the help of this subcommand.
        EXPECT_NE(p.err.find("fuseclash battle --help"), std::string::npos) << p.err;
    }
    // Fighters and maps by name.
    const Parsed named = ParseBattle({"--p1", "Kael", "--p2", "26", "--map", "Map_Temple", "--max-seconds", "2.5"});
    ASSERT_TRUE(named.options) << named.err;
    EXPECT_EQ(named.options->p1Name, "Kael");
    // An argument fills one of two fields: "Kael" goes to p1Name and leaves p1 empty, while "26"
    // goes to p2 and leaves p2Name empty.
    EXPECT_FALSE(named.options->p1);
    EXPECT_EQ(*named.options->p2, 26);
    EXPECT_TRUE(named.options->p2Name.empty());
    EXPECT_EQ(named.options->mapName, "Map_Temple");
    EXPECT_FLOAT_EQ(named.options->maxSeconds, 2.5f);
    const Parsed ok = ParseBattle({"--p1", "3", "--p2", "26", "--skin2", "1", "--level", "16", "--ai", "4", "--mode",
                                   "event", "--map", "1", "--seed", "9", "--max-seconds", "30", "--realtime"});
    ASSERT_TRUE(ok.options) << ok.err;
    EXPECT_EQ(*ok.options->p1, 3);
    EXPECT_EQ(*ok.options->p2, 26);
    EXPECT_EQ(*ok.options->skin2, 1);
    // An option that was not given stays empty, which keeps it distinct from an explicit 0.
    EXPECT_FALSE(ok.options->skin1);
    EXPECT_EQ(*ok.options->level, 16);
    EXPECT_EQ(*ok.options->ai, 4);
    EXPECT_EQ(ok.options->mode, "event");
    EXPECT_EQ(ok.options->seed, 9u);
    EXPECT_FLOAT_EQ(ok.options->maxSeconds, 30.f);
    EXPECT_TRUE(ok.options->realtime);
}

TEST_F(BattleCommandTest, ABattleEndsWithItsReportAndTheSameSeedReplaysIt) {
    BattleOptions opt = Options("first");
    opt.level = 3;
    opt.seed = 7;
    ASSERT_EQ(Run(opt), 0) << out;
    const engine::Json first = report;
    ASSERT_TRUE(first.is_object()) << out;
    for (const char* key : {"p1", "p2", "winner", "ko", "match_time", "frames", "end_screen", "errors"})
        EXPECT_TRUE(first.contains(key)) << key;
    for (const char* key : {"id", "hp", "max_hp", "mp", "hits", "specials", "ultimates"})
        EXPECT_TRUE(first["p1"].contains(key)) << key;
    EXPECT_EQ(first["p1"]["id"], 1);
    EXPECT_EQ(first["p2"]["id"], 11);  // level 3's enemy
    // More than 180 frames rules out a battle that stopped almost as soon as it began, which the
    // checks on the keys alone would let through.
    EXPECT_GT(first["frames"].get<int>(), 180);
    EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();
    EXPECT_NE(out.find("battle: "), std::string::npos);
    // Both endings are accepted, as the outcome depends on the simulated fight. After a knock-out
    // there must be a winner and an end screen, and the side that did not win must stand at
    // exactly 0 HP.
    if (first["ko"].get<bool>()) {
        EXPECT_FALSE(first["winner"].is_null());
        EXPECT_FALSE(first["end_screen"].is_null());
        const bool p1Won = first["winner"] == "p1";
        EXPECT_EQ((p1Won ? first["p2"] : first["p1"])["hp"], 0);
    }

    // What was asked and why it ended. A fresh folder's first battle is the tutorial.
    EXPECT_EQ(first["inputs"], engine::Json::parse(R"({"seed":7,"level":3,"mode":"versus","map":0,
        "map_name":"Map_Dojo","ai":0,"boss":false,"p1":{"id":1,"name":"Kael","skin":0},
        "p2":{"id":11,"name":"Zeph","skin":0}})"));
    EXPECT_EQ(first["tutorial"], true);
    EXPECT_NE(out.find("battle: the tutorial"), std::string::npos) << out;
    EXPECT_EQ(first["end"], first["ko"].get<bool>() ? "ko" : "time_limit");
    // The match clock starts after the intro; the game clock with the battle menu.
    EXPECT_GT(first["match_time"].get<double>(), 0.);
    EXPECT_GT(first["game_time"].get<double>(), first["match_time"].get<double>());

    // The replay needs a data folder of its own. The first one now holds the progress of a
    // finished battle, so a second run there would no longer be the tutorial and the reports would
    // differ even with the same seed.
    opt.reportFile = (DataDir() / "second.json").string();
    opt.dataDir = (DataDir() / "data2").string();
    ASSERT_EQ(Run(opt), 0) << out;
    // The reports are compared whole, so any value added to them that varies between runs, such as
    // a path or the time of day, would break this test.
    EXPECT_EQ(report, first);
}

// Every event of a fight, one JSON line each, adds up to the report.
TEST_F(BattleCommandTest, TheEventsOfABattleAddUpToItsReport) {
    // This run only uses up the tutorial. The one after it keeps the data folder, level and seed
    // and changes just the output files, so its events come from an ordinary battle.
    BattleOptions opt = Options("tutorial");
    opt.level = 3;
    opt.seed = 5;
    ASSERT_EQ(Run(opt), 0) << out;
    // Past the tutorial; the next battle is an ordinary one.
    opt.reportFile = (DataDir() / "fight.json").string();
    opt.eventsFile = (DataDir() / "fight.jsonl").string();
    ASSERT_EQ(Run(opt), 0) << out;
    EXPECT_EQ(report["tutorial"], false);
    EXPECT_EQ(out.find("the tutorial"), std::string::npos) << out;

    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllBytes(opt.eventsFile, text));
    std::istringstream lines(text);
    std::map<std::string, std::map<std::string, int>> counted;  // side -> kind -> events
    // Each side's HP is rebuilt from the events, starting at the maximum, and must agree with the
    // value in every damaging event and with the report at the end.
    std::map<std::string, int> hp = {{"p1", report["p1"]["max_hp"].get<int>()},
                                     {"p2", report["p2"]["max_hp"].get<int>()}};
    int lastFrame = 0, events = 0;
    engine::Json last;
    for (std::string line; std::getline(lines, line); ++events) {
        const engine::Json e = engine::ParseJson(line).value_or(nullptr);
        ASSERT_TRUE(e.is_object()) << line;
        for (const char* key : {"frame", "match_time", "side", "kind", "damage", "p1", "p2"})
            ASSERT_TRUE(e.contains(key)) << key << " in " << line;
        const std::string side = e["side"], kind = e["kind"];
        const std::string other = side == "p1" ? "p2" : "p1";
        EXPECT_TRUE(side == "p1" || side == "p2") << line;
        // Equal frame numbers are allowed, because several events can fall in one frame; only
        // going backwards is wrong.
        EXPECT_GE(e["frame"].get<int>(), lastFrame) << line;
        lastFrame = e["frame"];
        ++counted[side][kind];
        if (kind == "hit" || kind == "guard break") {
            // The damage is what the other side lost.
            EXPECT_GT(e["damage"].get<int>(), 0) << line;
            // `side` is the one who struck, so the loss is taken from `other`. The floor at 0
            // matters for the final blow: a hit of 45 on a fighter with 30 left gives 0, not -15.
            // The event's own HP is therefore the value after the hit.
            hp[other] = std::max(0, hp[other] - e["damage"].get<int>());
            EXPECT_EQ(e[other]["hp"], hp[other]) << line;
        } else {
            EXPECT_TRUE(kind == "blocked" || kind == "special" || kind == "ultimate" || kind == "knock-out") << line;
            EXPECT_EQ(e["damage"], 0) << line;
        }
        last = e;
    }
    // Without this, an empty events file would skip the loop and leave few of its checks to fail.
    ASSERT_GT(events, 10) << text;
    EXPECT_NE(out.find("events: " + std::to_string(events) + " events in " + opt.eventsFile), std::string::npos) << out;
    for (const std::string side : {"p1", "p2"}) {
        SCOPED_TRACE(side);
        // A guard break counts as a hit in the report, whereas a blocked blow does not. Reading an
        // absent kind from the map yields 0, so a side that used no special still compares
        // correctly.
        EXPECT_EQ(counted[side]["hit"] + counted[side]["guard break"], report[side]["hits"]);
        EXPECT_EQ(counted[side]["special"], report[side]["specials"]);
        EXPECT_EQ(counted[side]["ultimate"], report[side]["ultimates"]);
        EXPECT_EQ(hp[side], report[side]["hp"]);
        // Energy is not summed up like HP; the state carried by the last event must already equal
        // the report's mp.
        EXPECT_EQ(last[side]["energy"], report[side]["mp"]);
    }
    if (report["ko"].get<bool>()) {
        // A knock-out must close the list, with the winner as its side, so nothing may be recorded
        // after it.
        EXPECT_EQ(last["kind"], "knock-out");
        EXPECT_EQ(last["side"], report["winner"]);
    }
}

TEST_F(BattleCommandTest, ABattleThatCannotBeBuiltExitsOneWithTheCauseAndAnUnwritableReportTwo) {
    // The names come last and have defaults, so rows that test an id can end at the cause. Each
    // row sets one bad value and leaves the others unset, so the cause reported can only stem from
    // that value.
    struct Case {
        std::optional<int> p1, p2, level, map, ai;
        const char* cause;
        const char* p1Name = "";
        const char* mapName = "";
    } cases[] = {
        {std::nullopt, 4242, std::nullopt, std::nullopt, std::nullopt, "unknown enemy fighter id 4242"},
        {999, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "unknown player fighter id 999"},
        {std::nullopt, std::nullopt, 100000, std::nullopt, std::nullopt, "unknown story level 100000"},
        {std::nullopt, std::nullopt, std::nullopt, 77, std::nullopt, "unknown map 77"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "unknown fighter name \"Nobody\" (\"fuseclash list fighters\" prints them)", "Nobody"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "unknown map name \"Map_Nowhere\" (\"fuseclash list maps\" prints them)", "", "Map_Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        BattleOptions opt = Options();
        opt.p1 = c.p1, opt.p2 = c.p2, opt.level = c.level, opt.map = c.map, opt.ai = c.ai;
        opt.p1Name = c.p1Name, opt.mapName = c.mapName;
        EXPECT_EQ(Run(opt), 1) << out;
        ASSERT_TRUE(report.is_object());
        // The cause once, in the transcript and in the report; there is no hub to go back to.
        EXPECT_NE(out.find(std::string("battle: could not be built: ") + c.cause), std::string::npos) << out;
        // The first and the last occurrence being at the same position proves that the transcript
        // gives the cause exactly once.
        EXPECT_EQ(out.find(c.cause), out.rfind(c.cause)) << out;
        int named = 0;
        // Each comparison adds 0 or 1, so `named` counts the error entries that contain the cause.
        // Printing it twice or losing it both fail the check below.
        for (const auto& e : report["errors"]) named += e.get<std::string>().find(c.cause) != std::string::npos;
        EXPECT_EQ(named, 1) << report.dump();
        EXPECT_EQ(report.dump().find("back to the hub"), std::string::npos) << report.dump();
        EXPECT_TRUE(report["winner"].is_null());
        EXPECT_EQ(report["end"], "error");
    }
    // Names are matched without regard to case; a battle stopped by --max-seconds says so; one
    // paced to the wall clock shows its progress.
    BattleOptions opt = Options("short");
    // 5.5 seconds is long enough to pass the progress line at 5.0. As the run is paced to the wall
    // clock, this part of the test takes real time.
    opt.maxSeconds = 5.5f;
    opt.realtime = true;
    opt.p1Name = "kael";
    opt.mapName = "map_temple";
    ASSERT_EQ(Run(opt), 0) << out;
    EXPECT_NE(out.find("\n  at 5.0"), std::string::npos) << out;
    EXPECT_NE(out.find(" s): p1 HP "), std::string::npos) << out;
    EXPECT_EQ(report["inputs"]["p1"], engine::Json::parse(R"({"id":1,"name":"Kael","skin":0})"));
    EXPECT_EQ(report["inputs"]["map"], 2);
    EXPECT_EQ(report["inputs"]["map_name"], "Map_Temple");
    EXPECT_EQ(report["end"], "time_limit");
    EXPECT_TRUE(report["winner"].is_null());
    // The limit applies to the game clock, with a tolerance of 0.05 s for stopping on a whole
    // frame.
    EXPECT_NEAR(report["game_time"].get<double>(), 5.5, 0.05);

    // The report and the events file are made unwritable in turn, by a parent folder that does not
    // exist. The options are rebuilt each time so that the other output stays valid and the exit
    // code of 2 has a single cause.
    for (const bool events : {false, true}) {
        opt = Options();
        opt.maxSeconds = 2.f;
        const std::string unwritable = (DataDir() / "no-such-folder" / "r.json").string();
        (events ? opt.eventsFile : opt.reportFile) = unwritable;
        EXPECT_EQ(Run(opt), 2) << out;
        EXPECT_NE(out.find((events ? "events: could not write " : "report: could not write ") + unwritable),
                  std::string::npos)
            << out;
    }
}

TEST_F(BattleCommandTest, AFolderInUseStopsWithFourAndAFailedFinalSaveEndsWithFive) {
    BattleOptions opt = Options();
    opt.maxSeconds = 1.f;
    std::filesystem::create_directories(opt.dataDir);
    {
        // The lock lives only in this block. It has to be released before the second run, which
        // must get past it to reach the save.
        engine::FolderLock other(opt.dataDir, Host::kLockFile);
        ASSERT_EQ(other.state(), engine::FolderLock::State::Held);
        EXPECT_EQ(Run(opt), Host::kStartUpFailed) << out;
        EXPECT_NE(out.find("is in use by another run of fuseclash"), std::string::npos) << out;
        // The lock file is still the only file in the folder, so the refused run stopped before it
        // wrote anything there.
        EXPECT_EQ(engine::Files::ListFiles(opt.dataDir),
                  std::vector<std::string>{(std::filesystem::path(opt.dataDir) / Host::kLockFile).string()});
    }
    const std::string save = KivFramework::SaveGameManager::MANDATORY_SAVE_NAME;
    // A directory placed under the save's temporary name makes opening that file for writing fail,
    // which is the EISDIR expected in the transcript. The battle itself still runs; only its final
    // save fails.
    std::filesystem::create_directories(std::filesystem::path(opt.dataDir) / (save + ".tmp"));
    EXPECT_EQ(Run(opt), Host::kSaveFailed) << out;
    EXPECT_NE(out.find(" could not be written: Is a directory (EISDIR) while writing "), std::string::npos) << out;
    EXPECT_NE(out.find("; the previous save stays"), std::string::npos) << out;
}

TEST(ChoiceList, ListsWhatABattleCanBeGivenWithIdsAndNames) {
    // The line breaks inside the fragments tie them to the start of a line, and to its end where
    // one closes the fragment. So "  1  Kael" cannot be found by accident within a row such as "
    // 11  ...".
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"fighters", {"fighters (--p1, --p2: id or name):\n", "\n  1  Kael, ", "\n  26  Grimjaw  (boss), "}},
        {"maps", {"maps (--map: id or name):\n", "\n  0  Map_Dojo\n", "\n  2  Map_Temple\n"}},
        {"levels", {"story levels (--level):\n", "\n  3  normal, enemy 11 Zeph, AI profile 0\n"}},
        {"ai", {"AI profiles (--ai):\n", "\n  0  difficulty ", "\n  14  difficulty "}},
    };
    for (const auto& [what, lines] : cases) {
        SCOPED_TRACE(what);
        std::ostringstream out, err;
        EXPECT_EQ(ChoiceList::Print({what, ""}, out, err), 0) << err.str();
        for (const char* line : lines) EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

TEST(Wording, OneTakesTheSingular) {
    // Only exactly 1 takes the singular; zero and negative counts take the plural, -1 included.
    const std::pair<long long, const char*> cases[] = {{0, "0 hits"}, {1, "1 hit"}, {2, "2 hits"}, {-1, "-1 hits"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(Counted(n, "hit", "hits"), text);
}

// Every fighter of the table, in shards that run side by side.
class EveryFighterTest : public BattleCommandTest, public testing::WithParamInterface<int> {};
// Shard n takes the records n, n + 8, n + 16 and so on: shard 3 fights with records 3, 11, 19.
// Each record thus falls into exactly one shard, however many the table holds.
constexpr int kShards = 8;

// Reads the ids straight from the JSON, without the table loader. An unreadable or malformed file
// gives an empty list, and a record without an id gives 0.
std::vector<int> FighterIds() {
    std::ifstream in(engine::Resources::Root() / "DataTable" / "ConfigFighter.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<int> ids;
    if (auto j = engine::ParseJson(text.str()))
        for (const auto& r : (*j)["records"]) ids.push_back(r.value("id", 0));
    return ids;
}

TEST_P(EveryFighterTest, PlaysAgainstABossAndAnOrdinaryFighterToAnEndWithoutAnError) {
    const std::vector<int> ids = FighterIds();
    // An empty list would make every shard pass without a fight, so the size is checked before the
    // loop.
    ASSERT_GT(ids.size(), 30u);
    for (size_t i = static_cast<size_t>(GetParam()); i < ids.size(); i += kShards) {
        // 26 is the boss and 2 the ordinary fighter. Both are given explicitly and must win over
        // whatever enemy level 2 would choose, as the check on the report's p2 shows.
        for (int enemy : {26, 2}) {
            SCOPED_TRACE(testing::Message() << ids[i] << " against " << enemy);
            BattleOptions opt = Options(std::to_string(ids[i]) + "-" + std::to_string(enemy));
            opt.p1 = ids[i];
            opt.p2 = enemy;
            opt.level = 2;
            opt.maxSeconds = 40.f;
            // The seed depends only on the fighter, so a failing pair can be run again with the
            // same random sequence.
            opt.seed = static_cast<uint64_t>(ids[i]);
            ASSERT_EQ(Run(opt), 0) << out;
            EXPECT_EQ(report["p1"]["id"], ids[i]);
            EXPECT_EQ(report["p2"]["id"], enemy);
            EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
            EXPECT_GT(report["frames"].get<int>(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryFighterTest, testing::Range(0, kShards));

}  // namespace

TEST_F(BattleCommandTest, AnExplicitAiProfileTheTableLacksIsARefusedValue) {
    BattleOptions opt = Options();
    opt.ai = 9999;
    // The number itself is well formed, so the refusal can come only after the table is consulted.
    // It still exits with the code of a refused value, 105, unlike an unknown fighter or map,
    // which exits with 1.
    EXPECT_EQ(Run(opt), 105) << out;
    EXPECT_NE(out.find("--ai 9999: no such AI profile in DataTable/ConfigAI"), std::string::npos) << out;
}
