#include "app/Host.h"

#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "tests/services/BackendServer.h"

#include <filesystem>
#include <sstream>

using engine::testing::LoopbackTcpServer;
using engine::testing::TcpScript;

namespace {

class HostTest : public engine::testing::EngineTest {
protected:
    HostOptions Options(const std::string& name = "run") {
        HostOptions opt;
        opt.matches = 0;
        opt.dataDir = (DataDir() / "data").string();
        opt.reportFile = (DataDir() / (name + ".json")).string();
        opt.logLevel = "off";
        return opt;
    }
    // Plays once; the exit code, the transcript in `out` and the report in `report`.
    int Play(const HostOptions& opt) {
        std::ostringstream text;
        Host host(opt, text);
        const int code = host.Play();
        out = text.str();
        std::string body;
        report = engine::Files::ReadAllBytes(opt.reportFile, body) ? engine::ParseJson(body).value_or(nullptr)
                                                                   : engine::Json(nullptr);
        return code;
    }

    std::string out;
    engine::Json report;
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
    // The hub is not part of the game yet: the boot still completes and says so.
    EXPECT_NE(out.find("screens missing (not built yet):"), std::string::npos) << out;
    EXPECT_NE(out.find("Menu/ChooseFighterMenuNew"), std::string::npos) << out;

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

TEST_F(HostTest, ARestrictedPlayerStaysOnTheFirstSceneAndTheRunSaysSo) {
    engine::Platform::Facts().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    EXPECT_EQ(Play(Options()), 3) << out;
    EXPECT_EQ(report["boot_ok"], false);
    EXPECT_EQ(report["server"]["region_allowed"], false);
    EXPECT_EQ(report["screens_pushed"], engine::Json::array());
    EXPECT_NE(out.find("this player is restricted"), std::string::npos) << out;
}
