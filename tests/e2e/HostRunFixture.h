#pragma once
// Runs `fuseclash play` in-process: the options of a test's own folders, the exit code, the
// transcript in `out` and the report in `report`.
#include "app/Host.h"

#include "engine/core/Json.h"
#include "engine/prefs/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/SaveGameManager.h"

#include <filesystem>
#include <sstream>
#include <string>

class HostRunTest : public engine::testing::EngineTest {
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
    // Some line of the report's "errors" contains `needle`.
    bool ErrorsMention(const std::string& needle) const {
        if (!report.is_object()) return false;
        for (const auto& e : report["errors"])
            if (e.get<std::string>().find(needle) != std::string::npos) return true;
        return false;
    }

    std::string out;
    engine::Json report;
};

// The host tests: also a player's folder made by two runs.
class HostTest : public HostRunTest {
protected:
    // A player's folder after two runs: the save with its backup, the preferences with theirs.
    std::filesystem::path MakePlayer() {
        HostOptions opt = Options("made");
        EXPECT_EQ(Play(opt), 0) << out;
        EXPECT_EQ(Play(opt), 0) << out;
        const std::filesystem::path dir = opt.dataDir;
        const std::string backup = std::string("_") + KivFramework::SaveGameManager::MANDATORY_SAVE_NAME;
        EXPECT_TRUE(engine::Files::Exists((dir / backup).string()));
        EXPECT_TRUE(engine::Files::Exists((dir / "playerprefs.json.bak").string()));
        return opt.dataDir;
    }
};
