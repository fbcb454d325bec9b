// The log (levels, capture) and settings (file, memory, environment; never logged values).
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

using DebugLog = engine::testing::EngineTest;

TEST_F(DebugLog, CaptureSeesEveryLevelWhateverTheConsoleLevel) {
    // The console level is Off while the first three lines are written, and the capture still
    // receives all three. Warning is set after them, yet the info lines logged further down are
    // captured too.
    Debug::SetLevel(LogLevel::Off);
    Debug::Log("info line");
    Debug::LogWarningf("warn {} {}", 1, "two");
    Debug::LogErrorf("error {}", 3.5);
    Debug::SetLevel(LogLevel::Warning);
    const auto lines = Log().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "warn 1 two");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    // Errors() gives only the text of the error entries, so the info and warning lines must not
    // show up in this list.
    EXPECT_EQ(Log().Errors(), std::vector<std::string>{"error 3.5"});
    EXPECT_TRUE(Log().Contains("info", LogLevel::Info));
    EXPECT_FALSE(Log().Contains("info", LogLevel::Warning));
    EXPECT_EQ(Log().Count("line"), 1u);
    {
        // A nested capture starts empty and runs beside the fixture's one: the inner sees 1 line,
        // while the outer goes from 3 to 4. Once the inner is gone the outer goes on alone, and
        // "after" makes 5.
        LogCapture inner;
        Debug::Log("both see this");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Debug::Log("after");
    EXPECT_EQ(Log().Lines().size(), 5u);
}

TEST_F(DebugLog, LevelNames) {
    struct Case {
        const char* name;
        bool ok;
        LogLevel level;
    };
    // "debug" gives Info, as "info" does, and "warn" is a second spelling of "warning". For an
    // unknown or empty name the expected level is Info because out was preset to it.
    for (Case c : {Case{"info", true, LogLevel::Info}, Case{"debug", true, LogLevel::Info},
                   Case{"warning", true, LogLevel::Warning}, Case{"warn", true, LogLevel::Warning},
                   Case{"error", true, LogLevel::Error}, Case{"off", true, LogLevel::Off},
                   Case{"loud", false, LogLevel::Info}, Case{"", false, LogLevel::Info}}) {
        LogLevel out = LogLevel::Info;
        EXPECT_EQ(Debug::ParseLevel(c.name, out), c.ok) << c.name;
        EXPECT_EQ(out, c.level) << c.name;
    }
}

TEST_F(DebugLog, SettingsComeFromFileMemoryAndEnvironment) {
    const auto file = DataDir() / "settings.json";
    std::ofstream(file) << R"({"backend.url":"http://127.0.0.1:9","port":8080,"ratio":0.5,"on":true,)"
                           R"("nested":{"x":1},"bad":"12x"})";
    ASSERT_TRUE(Settings::Load(file));
    EXPECT_EQ(Settings::Get("backend.url"), "http://127.0.0.1:9");
    EXPECT_EQ(Settings::GetInt("port", 0), 8080);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("ratio", 0), 0.5);
    EXPECT_TRUE(Settings::GetBool("on", false));
    // A nested object is not offered as a value, so the caller's default comes back.
    EXPECT_EQ(Settings::Get("nested", "none"), "none");
    // "12x" starts with digits but is not a whole number; the default 7 is returned, not 12.
    EXPECT_EQ(Settings::GetInt("bad", 7), 7);
    EXPECT_FALSE(Settings::IsConfigured("missing"));

    Settings::Set("port", "9090");
    EXPECT_EQ(Settings::GetInt("port", 0), 9090);
    ::setenv("FUSECLASH_PORT", "1234", 1);
    // The environment wins over a value set in memory: 9090 is still stored, but 1234 is read
    // while the variable exists. The last port check sees 9090 again.
    EXPECT_EQ(Settings::GetInt("port", 0), 1234);
    ::unsetenv("FUSECLASH_PORT");

    // Both a missing file and valid JSON whose top level is a list make Load return false, and
    // neither may wipe the settings already held.
    EXPECT_FALSE(Settings::Load(DataDir() / "nope.json"));
    std::ofstream(DataDir() / "list.json") << "[1,2]";
    EXPECT_FALSE(Settings::Load(DataDir() / "list.json"));
    EXPECT_EQ(Settings::GetInt("port", 0), 9090);  // kept
    EXPECT_FALSE(Log().Contains("127.0.0.1"));        // values are never logged
}

}  // namespace
