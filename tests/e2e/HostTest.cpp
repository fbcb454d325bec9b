// A whole run of the program in-process: the report and transcript of an offline and an online boot,
// a missing table, the content check, a restricted player and the office collector.
#include "app/Host.h"
#include "tests/e2e/HostRunFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "tests/services/BackendServer.h"

#include <filesystem>

using engine::testing::LoopbackTcpServer;
using engine::testing::TcpScript;

TEST_F(HostTest, OfflineBootReportsTheRecordsAndScreensAndWritesTheSave) {
    const HostOptions opt = Options();
    engine::LogCapture capture;
    ASSERT_EQ(Play(opt), 0) << out;
    // Offline is the default: information, not a warning.
    EXPECT_TRUE(capture.Contains("No backend configured", engine::LogLevel::Info));
    EXPECT_FALSE(capture.Contains("No backend configured", engine::LogLevel::Warning));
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
    // The boot reaches the hub, and every screen it names is built.
    EXPECT_EQ(out.find("notice: screens not built yet"), std::string::npos) << out;
    EXPECT_NE(out.find("hub open"), std::string::npos) << out;
    EXPECT_EQ(out.find("the hub screen is not built yet"), std::string::npos) << out;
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
    EXPECT_NE(out.find(" problems in " + copy.string()), std::string::npos) << out;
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
