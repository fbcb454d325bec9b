// `fuseclash battle`: its options, its exit codes and report, the same battle for the same seed,
// and every fighter of the table fought to an end against a boss and against an ordinary fighter.
#include "app/BattleRun.h"
#include "app/CommandLine.h"
#include "app/Host.h"
#include "data/ConfigFighter.h"
#include "engine/core/Json.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

#include <fstream>
#include <sstream>

namespace {

class BattleCommandTest : public engine::testing::EngineTest {
protected:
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
        report = engine::Files::ReadAllBytes(opt.reportFile, body) ? engine::ParseJson(body).value_or(nullptr)
                                                                   : engine::Json(nullptr);
        return code;
    }
    std::string out;
    engine::Json report;
};

struct Parsed {
    int code = -1;
    std::string err;
    std::optional<BattleOptions> options;
};

Parsed ParseBattle(std::vector<std::string> args) {
    args.insert(args.begin(), {"fuseclash", "battle"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Parsed p;
    p.options = CommandLine::ParseBattle(static_cast<int>(argv.size()), argv.data(), out, err, p.code);
    p.err = err.str();
    return p;
}

TEST(BattleCommandLine, OptionsAreReadAndRefusedValuesNamed) {
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--mode", "arcade"}, "expects one of versus, tournament, survival, training, event"},
        {{"--level", "0"}, "--level: expects a whole number from 1 to 1000000"},
        {{"--p1", "kael"}, "\"kael\" is not one"},
        {{"--max-seconds", "0"}, "--max-seconds"},
        {{"--frobnicate"}, "unexpected argument: --frobnicate"},
    };
    for (const auto& [args, message] : refused) {
        const Parsed p = ParseBattle(args);
        EXPECT_FALSE(p.options);
        EXPECT_NE(p.code, 0);
        EXPECT_NE(p.err.find(message), std::string::npos) << p.err;
        EXPECT_NE(p.err.find("fuseclash battle --help"), std::string::npos) << p.err;
    }
    const Parsed ok = ParseBattle({"--p1", "3", "--p2", "26", "--skin2", "1", "--level", "16", "--ai", "4", "--mode",
                                   "event", "--map", "1", "--seed", "9", "--max-seconds", "30", "--realtime"});
    ASSERT_TRUE(ok.options) << ok.err;
    EXPECT_EQ(*ok.options->p1, 3);
    EXPECT_EQ(*ok.options->p2, 26);
    EXPECT_EQ(*ok.options->skin2, 1);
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
    EXPECT_GT(first["frames"].get<int>(), 180);
    EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();
    EXPECT_NE(out.find("battle: "), std::string::npos);
    if (first["ko"].get<bool>()) {
        EXPECT_FALSE(first["winner"].is_null());
        EXPECT_FALSE(first["end_screen"].is_null());
        const bool p1Won = first["winner"] == "p1";
        EXPECT_EQ((p1Won ? first["p2"] : first["p1"])["hp"], 0);
    }

    opt.reportFile = (DataDir() / "second.json").string();
    opt.dataDir = (DataDir() / "data2").string();
    ASSERT_EQ(Run(opt), 0) << out;
    EXPECT_EQ(report, first);
}

TEST_F(BattleCommandTest, ABattleThatCannotBeBuiltExitsOneWithTheCauseAndAnUnwritableReportTwo) {
    struct Case {
        std::optional<int> p1, p2, level, map, ai;
        const char* cause;
    } cases[] = {
        {std::nullopt, 4242, std::nullopt, std::nullopt, std::nullopt, "unknown enemy fighter id 4242"},
        {999, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "unknown player fighter id 999"},
        {std::nullopt, std::nullopt, 100000, std::nullopt, std::nullopt, "unknown story level 100000"},
        {std::nullopt, std::nullopt, std::nullopt, 77, std::nullopt, "unknown map 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        BattleOptions opt = Options();
        opt.p1 = c.p1, opt.p2 = c.p2, opt.level = c.level, opt.map = c.map, opt.ai = c.ai;
        EXPECT_EQ(Run(opt), 1) << out;
        EXPECT_NE(out.find(c.cause), std::string::npos) << out;
        ASSERT_TRUE(report.is_object());
        bool named = false;
        for (const auto& e : report["errors"]) named = named || e.get<std::string>().find(c.cause) != std::string::npos;
        EXPECT_TRUE(named) << report.dump();
        EXPECT_TRUE(report["winner"].is_null());
    }
    // An explicit AI profile the table lacks is a refused value, as the parser's are.
    {
        BattleOptions opt = Options();
        opt.ai = 9999;
        EXPECT_EQ(Run(opt), 105) << out;
        EXPECT_NE(out.find("--ai 9999: no such AI profile in DataTable/ConfigAI"), std::string::npos) << out;
    }
    BattleOptions opt = Options();
    opt.maxSeconds = 2.f;
    opt.reportFile = (DataDir() / "no-such-folder" / "r.json").string();
    EXPECT_EQ(Run(opt), 2) << out;
    EXPECT_NE(out.find("report: could not write"), std::string::npos) << out;
}

// Every fighter of the table, in shards that run side by side.
class EveryFighterTest : public BattleCommandTest, public testing::WithParamInterface<int> {};
constexpr int kShards = 8;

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
    ASSERT_GT(ids.size(), 30u);
    for (size_t i = static_cast<size_t>(GetParam()); i < ids.size(); i += kShards) {
        for (int enemy : {26, 2}) {
            SCOPED_TRACE(testing::Message() << ids[i] << " against " << enemy);
            BattleOptions opt = Options(std::to_string(ids[i]) + "-" + std::to_string(enemy));
            opt.p1 = ids[i];
            opt.p2 = enemy;
            opt.level = 2;
            opt.maxSeconds = 40.f;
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
