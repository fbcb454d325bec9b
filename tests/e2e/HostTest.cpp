#include "app/Host.h"
#include "tests/e2e/HostRunFixture.h"

#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "foundation/SaveGameManager.h"
#include "tests/services/BackendServer.h"

#include <filesystem>
#include <functional>
#include <sstream>

using engine::testing::LoopbackTcpServer;
using engine::testing::TcpScript;
using KivFramework::SaveGameManager;
namespace fs = std::filesystem;

namespace {

const std::string kSave = SaveGameManager::MANDATORY_SAVE_NAME;

std::string Read(const fs::path& path) {
    std::string s;
    engine::Files::ReadAllBytes(path.string(), s);
    return s;
}

void Write(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(engine::Files::WriteAllBytes(path.string(), bytes)); }

// The preference text with "didu" set to `entry`.
std::string WithDeviceId(const std::string& prefs, const engine::Json& entry) {
    engine::Json j = engine::ParseJson(prefs).value_or(engine::Json::object());
    j["didu"] = entry;
    return j.dump();
}

class HostTest : public HostRunTest {
protected:
    // A player's folder after two runs: the save with its backup, the preferences with theirs.
    fs::path MakePlayer() {
        HostOptions opt = Options("made");
        EXPECT_EQ(Play(opt), 0) << out;
        EXPECT_EQ(Play(opt), 0) << out;
        EXPECT_TRUE(engine::Files::Exists((fs::path(opt.dataDir) / ("_" + kSave)).string()));
        EXPECT_TRUE(engine::Files::Exists((fs::path(opt.dataDir) / "playerprefs.json.bak").string()));
        return opt.dataDir;
    }

};

}  // namespace

TEST_F(HostTest, OfflineBootReportsTheRecordsAndScreensAndWritesTheSave) {
    const HostOptions opt = Options();
    ASSERT_EQ(Play(opt), 0) << out;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["boot_ok"], true);
    EXPECT_EQ(report["records"],
              engine::Json::array({"SaveGameData", "dailyreward", "ads", "remoteconfig", "locallb"}));
    EXPECT_EQ(report["screens_pushed"].at(0), "Menu/FlashScreen");
    const std::string saveFile = report["save_file"].get<std::string>();
    EXPECT_EQ(std::filesystem::path(saveFile).parent_path(), std::filesystem::path(opt.dataDir));
    EXPECT_TRUE(engine::Files::Exists(saveFile));
    EXPECT_EQ(report["server"]["logged_in"], false);
    EXPECT_TRUE(report["server"]["server_time_utc"].is_null());
    EXPECT_EQ(report["server"]["region_allowed"], true);
    // The simulated network runs on its own: the first adverts have loaded by the report.
    EXPECT_EQ(report["ads"], engine::Json::parse(R"({"initialised":true,"interstitial_ready":true,"rewarded_ready":true})"));
    EXPECT_NE(out.find("(new player)"), std::string::npos) << out;
    EXPECT_NE(out.find("content: every check passed"), std::string::npos) << out;
    // The hub is not part of the game yet: the boot still completes and says so, as a notice.
    EXPECT_NE(out.find("notice: screens not built yet, skipped:"), std::string::npos) << out;
    EXPECT_NE(out.find("Menu/ChooseFighterMenuNew"), std::string::npos) << out;
    EXPECT_NE(out.find("the hub screen is not built yet"), std::string::npos) << out;
    EXPECT_EQ(out.find("hub reached"), std::string::npos) << out;
    // A good run logs no error, and the offline run says where its remote values came from.
    EXPECT_EQ(report["errors"], engine::Json::array()) << out;
    EXPECT_EQ(out.find("errors logged"), std::string::npos) << out;
    EXPECT_NE(out.find("(the offline stand-in of the remote-config service)"), std::string::npos) << out;
    EXPECT_NE(out.find("not logged in (offline)"), std::string::npos) << out;

    ASSERT_EQ(Play(Options("again")), 0) << out;
    EXPECT_NE(out.find("(existing player)"), std::string::npos) << out;
}

TEST_F(HostTest, LogsInAndReadsTheServerClockWhenTheEndpointsAreSet) {
    fctest::BackendServer backend;
    LoopbackTcpServer daytime(
        [](int) { return TcpScript::Reply("\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n"); });
    HostOptions opt = Options();
    opt.configFile = (DataDir() / "settings.json").string();
    engine::Json settings = engine::Json::object();
    settings["backend_url"] = backend.BaseUrl();
    settings["daytime_host"] = "127.0.0.1";
    settings["daytime_port"] = daytime.port();
    settings["daytime_timeout_seconds"] = 5;
    settings["geoip_url"] = "";
    ASSERT_TRUE(engine::Files::WriteAllBytes(opt.configFile, settings.dump()));

    ASSERT_EQ(Play(opt), 0) << out;
    EXPECT_NE(out.find("settings: backend configured, time server configured, geo-IP offline"),
              std::string::npos)
        << out;
    EXPECT_EQ(report["boot_ok"], true);
    EXPECT_EQ(report["server"]["logged_in"], true) << out;
    ASSERT_TRUE(report["server"]["server_time_utc"].is_string()) << out;
    // The clock follows the time server from the moment it answered: a few seconds of game time on.
    const std::string time = report["server"]["server_time_utc"].get<std::string>();
    EXPECT_EQ(time.substr(0, 17), "2023-11-14T22:13:") << time;
    EXPECT_EQ(backend.Count("/register"), 1u);
    EXPECT_EQ(daytime.Connections(), 1);
}

TEST_F(HostTest, AMissingTableStopsTheBootWithOneClearErrorAndAFailingExit) {
    const std::filesystem::path packaged = engine::Resources::Root();
    const std::filesystem::path copy = DataDir() / "resources";
    std::filesystem::copy(packaged, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "DataTable" / "ConfigAI.json");
    HostOptions opt = Options();
    opt.resourcesDir = copy.string();

    EXPECT_EQ(Play(opt), 1) << out;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["boot_ok"], false);
    size_t naming = 0;
    for (const auto& e : report["errors"])
        naming += e.get<std::string>().find("DataTable/ConfigAI") != std::string::npos;
    EXPECT_EQ(naming, 1u) << report["errors"].dump();
    EXPECT_NE(out.find("the hub was not reached within 10 s"), std::string::npos) << out;
}

TEST_F(HostTest, TheContentCheckAtStartUpReportsWhatTheBootDoesNotRead) {
    // A fighter asset gone, another of the wrong class, and the prefab catalogue gone: the boot
    // itself reads none of them.
    const std::filesystem::path copy = DataDir() / "resources";
    std::filesystem::copy(engine::Resources::Root(), copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "CharacterInfo" / "Hero_Kael.json");
    std::filesystem::remove(copy / "Catalog" / "Prefabs.json");
    const std::filesystem::path power = copy / "CharacterPower" / "Hero_Kael.json";
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllBytes(power.string(), text));
    auto j = engine::ParseJson(text);
    ASSERT_TRUE(j);
    (*j)["$class"] = "CharacterInfo";
    ASSERT_TRUE(engine::Files::WriteAllBytes(power.string(), engine::DumpJson(*j)));
    HostOptions opt = Options();
    opt.resourcesDir = copy.string();
    EXPECT_EQ(Play(opt), 0) << out;
    EXPECT_NE(out.find("problem(s) in " + copy.string()), std::string::npos) << out;
    const std::string kael = "DataTable/ConfigFighter records[0] (fighter 1).level_data: ";
    for (const std::string& line :
         {kael + "CharacterInfo/Hero_Kael does not load", kael + "CharacterPower/Hero_Kael does not load",
          std::string("Catalog/Prefabs: does not load")}) {
        EXPECT_NE(out.find("  " + line + "\n"), std::string::npos) << line << "\n" << out;
        bool reported = false;
        for (const auto& e : report["errors"]) reported |= e.get<std::string>() == "content check: " + line;
        EXPECT_TRUE(reported) << line << "\n" << report["errors"].dump();
    }
}

TEST_F(HostTest, ARestrictedPlayerStaysOnTheFirstSceneAndTheRunSaysSo) {
    engine::Platform::Facts().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    EXPECT_EQ(Play(Options()), 3) << out;
    EXPECT_EQ(report["boot_ok"], false);
    EXPECT_EQ(report["server"]["region_allowed"], false);
    EXPECT_EQ(report["screens_pushed"], engine::Json::array());
    EXPECT_NE(out.find("this player is restricted"), std::string::npos) << out;
}

TEST_F(HostTest, InsideTheOfficeNetworkTheRunPostsItsEventsToTheCollector) {
    engine::testing::LoopbackHttpServer collector(
        [](const engine::testing::HttpExchange&) { return engine::testing::HttpReply::Text("ok"); });
    HostOptions opt = Options();
    opt.configFile = (DataDir() / "settings.json").string();
    engine::Json settings = engine::Json::object();
    settings["attribution_key"] = "Qw7RtnBp2ZxcLmHs9VdKa";
    settings["office_collector_url"] = collector.BaseUrl() + "/tracking";
    settings["office_network_prefix"] = "127.0.";
    ASSERT_TRUE(engine::Files::WriteAllBytes(opt.configFile, settings.dump()));

    ASSERT_EQ(Play(opt), 0) << out;
    ASSERT_TRUE(report["analytics"].is_object()) << out;
    EXPECT_EQ(report["analytics"]["ready"], true);
    EXPECT_EQ(report["analytics"]["offline_buffered"], 0);
    const int sent = report["analytics"]["events_sent"].get<int>();
    EXPECT_GE(sent, 3) << out;  // the first launch, the hardware and the first remote values
    EXPECT_NE(out.find("analytics: ready, " + std::to_string(sent) + " events sent, 0 buffered"), std::string::npos) << out;

    const auto requests = collector.Requests();
    ASSERT_GE(requests.size(), 2u) << out;
    std::vector<std::string> names;
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& r = requests[i];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/tracking");
        auto body = engine::ParseJson(r.body);
        ASSERT_TRUE(body && body->is_object()) << r.body;
        std::vector<std::string> members;
        for (auto it = body->begin(); it != body->end(); ++it) members.push_back(it.key());
        EXPECT_EQ(members, (std::vector<std::string>{"bundleId", "appVersion", "idfa", "eventName", "params"})) << r.body;
        EXPECT_EQ((*body)["bundleId"], engine::Platform::Facts().packageId);
        EXPECT_EQ((*body)["params"]["eventCount"], static_cast<int64_t>(i)) << r.body;
        names.push_back((*body)["eventName"].get<std::string>());
    }
    EXPECT_EQ(names[0], "FIRST_LAUNCH");
    EXPECT_EQ(names[1], "HARDWAREINFO");
    // The key is a setting that reaches the attribution SDK and nothing else: not the transcript,
    // not the report, not a post.
    EXPECT_EQ(out.find("Qw7RtnBp2ZxcLmHs9VdKa"), std::string::npos);
    EXPECT_EQ(report.dump().find("Qw7RtnBp2ZxcLmHs9VdKa"), std::string::npos);
    for (const auto& r : requests) EXPECT_EQ(r.body.find("Qw7RtnBp2ZxcLmHs9VdKa"), std::string::npos);
}

// A folder damaged in the ways a player's device damages it: the run says what it found, keeps the
// player where any copy still holds it, and never overwrites what it could not read.
TEST_F(HostTest, ADamagedFolderLosesNoPlayerAndTheRunSaysWhatItFound) {
    const fs::path made = MakePlayer();
    const std::string save = Read(made / kSave), backup = Read(made / ("_" + kSave));
    const std::string prefs = Read(made / "playerprefs.json");
    const std::string id = engine::ParseJson(prefs).value()["didu"]["s"].get<std::string>();
    std::string valuesMissing = SaveGameManager::BuildFileText({"SaveGameData", "dailyreward"}, {});
    std::string valuesEmpty = valuesMissing;
    valuesMissing = valuesMissing.substr(0, valuesMissing.find(",\"_values\"")) + "}";
    SaveGameManager::Scramble(valuesMissing, id);
    SaveGameManager::Scramble(valuesEmpty, id);

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* player;  // as the transcript puts it
        const char* error;   // in the report's errors
        std::vector<std::pair<std::string, std::string>> kept;  // file set aside, its bytes
    };
    const std::string other = WithDeviceId(prefs, {{"s", "another-device"}});
    const std::vector<Case> cases = {
        {"the save of another device id",
         [&](const fs::path& d) {
             Write(d / "playerprefs.json", other);
             Write(d / "playerprefs.json.bak", other);
         },
         "new player: the save file could not be read", "is unreadable",
         {{kSave + ".unreadable-1", save}, {"_" + kSave + ".unreadable-1", backup}}},
        {"a save without its values", [&](const fs::path& d) {
             Write(d / kSave, valuesMissing);
             Write(d / ("_" + kSave), valuesMissing);
         },
         "new player: the save file could not be read", "is unreadable",
         {{kSave + ".unreadable-1", valuesMissing}, {"_" + kSave + ".unreadable-1", valuesMissing}}},
        {"a save with no values for its names", [&](const fs::path& d) { Write(d / kSave, valuesEmpty); },
         "existing player, read from the backup: the save file was unreadable", "its backup was used",
         {{kSave + ".unreadable-1", valuesEmpty}}},
        {"a garbage save", [&](const fs::path& d) { Write(d / kSave, "garbage"); },
         "existing player, read from the backup: the save file was unreadable", "its backup was used",
         {{kSave + ".unreadable-1", "garbage"}}},
        {"killed between the two renames",
         [&](const fs::path& d) {
             fs::rename(d / kSave, d / ("_" + kSave));
             Write(d / (kSave + ".tmp"), save);
         },
         "existing player, recovered from the backup: the save file was missing", "recovered from its backup", {}},
        {"garbage preferences", [&](const fs::path& d) { Write(d / "playerprefs.json", "garbage"); },
         "existing player", "preference file is unreadable", {}},
        {"truncated preferences",
         [&](const fs::path& d) { Write(d / "playerprefs.json", prefs.substr(0, prefs.size() / 2)); }, "existing player",
         "preference file is unreadable", {}},
        {"empty preferences", [&](const fs::path& d) { Write(d / "playerprefs.json", ""); }, "existing player",
         "preference file is unreadable", {}},
        {"preferences as an array", [&](const fs::path& d) { Write(d / "playerprefs.json", "[1,2]"); },
         "existing player", "preference file is unreadable", {}},
        {"the id a number", [&](const fs::path& d) { Write(d / "playerprefs.json", WithDeviceId(prefs, 5)); },
         "existing player", "taken from the backup", {}},
        {"the id of another kind",
         [&](const fs::path& d) { Write(d / "playerprefs.json", WithDeviceId(prefs, {{"i", 5}})); }, "existing player",
         "device id was damaged", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = DataDir() / "case";
        fs::remove_all(dir);
        fs::copy(made, dir, fs::copy_options::recursive);
        c.damage(dir);
        HostOptions opt = Options("case");
        opt.dataDir = dir.string();

        ASSERT_EQ(Play(opt), 0) << out;
        EXPECT_NE(out.find(std::string("(") + c.player + ")"), std::string::npos) << out;
        EXPECT_TRUE(ErrorsMention(c.error)) << report["errors"].dump();
        for (const auto& [name, bytes] : c.kept) {
            EXPECT_EQ(Read(dir / name), bytes) << name;
            EXPECT_NE(out.find("kept as " + (dir / name).string()), std::string::npos) << out;
        }
        // The next run finds the files this one wrote, and what was kept aside stays.
        ASSERT_EQ(Play(opt), 0) << out;
        EXPECT_NE(out.find("(existing player)"), std::string::npos) << out;
        EXPECT_FALSE(ErrorsMention("SaveGameManager") || ErrorsMention("PlayerPrefs") || ErrorsMention("device id"))
            << report["errors"].dump();
        for (const auto& [name, bytes] : c.kept) EXPECT_EQ(Read(dir / name), bytes) << name;
    }
}

TEST_F(HostTest, ASaveThatCannotBeWrittenIsReportedAsFailed) {
    const HostOptions opt = Options();
    ASSERT_EQ(Play(opt), 0) << out;
    // A directory where the temporary file goes: no write can succeed, whoever runs the test.
    fs::create_directories(fs::path(opt.dataDir) / (kSave + ".tmp"));
    ASSERT_EQ(Play(opt), 0) << out;
    EXPECT_NE(out.find("save: " + (fs::path(opt.dataDir) / kSave).string() +
                       " could not be written: the folder is not writable"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("unchanged since its last write"), std::string::npos) << out;
    EXPECT_TRUE(ErrorsMention("the save file could not be written")) << report["errors"].dump();
}
