/*
 * Checks the static helpers of Utility against a simulated device. Where a helper depends on its
 * surroundings, the test first sets the clock, a platform fact, a file or a stored preference,
 * then calls the helper and compares the result, in some cases the log too. Engine::Reset stands
 * for a restart of the app: it drops values cached for a run, while the platform facts and stored
 * preferences carry over, which is what the device id tests build on. Helpers that compute from
 * their arguments alone are checked with tables of inputs and expected results.
 */
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "foundation/Utility.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>

using namespace KivFramework;
using engine::Platform;
using engine::Vector3;
using namespace std::chrono;

namespace {

using UtilityTest = engine::testing::EngineTest;

// Builds a UTC time, midnight unless a time of day is given. Nothing is range checked: a day past
// the end of the month rolls into the next, so At(2024, 2, 30) is 1 March 2024.
DateTime At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

// Rounding up happens before the split into parts, so a carry reaches every field: 3599.01 becomes
// 3600 and prints 01:00:00. Each part of a negative time carries its own sign, hence -3661 gives
// -01:-01:-01, while -5 has no sign on its zero hours and minutes. NaN prints as zero.
TEST_F(UtilityTest, TimeFormatTakesTheCeilingAndLetsHoursPassADay) {
    const struct {
        float in;
        const char* out;
    } cases[] = {
        {0.f, "00:00:00"},          {0.01f, "00:00:01"},    {59.2f, "00:01:00"},   {3599.01f, "01:00:00"},
        {86400.f, "24:00:00"},      {90061.f, "25:01:01"},  {360000.f, "100:00:00"}, {-5.f, "00:00:-05"},
        {-3661.f, "-01:-01:-01"},   {NAN, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::TimeFormat(c.in), c.out) << c.in;
}

TEST_F(UtilityTest, ClockReadsTheDevicesUtcClock) {
    engine::Clock::SetUtcNow(At(2024, 2, 29, 13, 45, 10), false);
    EXPECT_EQ(Utility::GetCurrentTime(), At(2024, 2, 29, 13, 45, 10));
    // The date is the same instant with the time of day cut off, still as a full time value at
    // midnight.
    EXPECT_EQ(Utility::GetCurrentDate(), At(2024, 2, 29));
    engine::Clock::SetUtcNow(At(1970, 1, 1), false);
    EXPECT_DOUBLE_EQ(Utility::GetCurrentTimeSecond(), 62135596800.0);  // counted from 0001-01-01
    EXPECT_DOUBLE_EQ(Utility::GetCurrentTimeMillisecond(), 62135596800000.0);
    // 946684800 seconds separate 1970 from 2000; added to the 62135596800 above, plus the one
    // second set here, they give 63082281601.
    engine::Clock::SetUtcNow(At(2000, 1, 1, 0, 0, 1), false);
    EXPECT_DOUBLE_EQ(Utility::GetCurrentTimeSecond(), 63082281601.0);
}

TEST_F(UtilityTest, EpochConversions) {
    EXPECT_EQ(Utility::FromEpochTime(0), At(1970, 1, 1));
    EXPECT_EQ(Utility::FromEpochTime(951782400), At(2000, 2, 29));
    EXPECT_EQ(Utility::FromEpochTime(-86400), At(1969, 12, 31));
    EXPECT_EQ(Utility::ToEpochTime(At(2000, 2, 29)), 951782400);
    EXPECT_EQ(Utility::ToEpochTime(At(1970, 1, 1) + milliseconds(1999)), 1);
    // Rounding down would give -2 here; truncation makes times just before and just after 1970
    // behave alike.
    EXPECT_EQ(Utility::ToEpochTime(At(1970, 1, 1) - milliseconds(1500)), -1);  // toward zero
    // Far dates stay inside the clock's range instead of overflowing.
    EXPECT_GT(Utility::FromEpochTime(std::numeric_limits<long long>::max()), At(2200, 1, 1));
    EXPECT_LT(Utility::FromEpochTime(std::numeric_limits<long long>::min()), At(1700, 1, 1));
}

// The query is cut off before the last slash is looked for, so "a/b/c?d/e" yields "c" and the
// slash in "abc?d/e" does not count. A path without a slash has no result at all, which callers
// can tell apart from "dir/", where the slash is there but the name after it is empty.
TEST_F(UtilityTest, UrlFilename) {
    const struct {
        const char* url;
        std::optional<std::string> name;
    } cases[] = {
        {"a/b.mp4?x=1", "b.mp4"},
        {"a/b/c?d/e", "c"},
        {"https://host/dir/file.png", "file.png"},
        {"dir/", ""},
        {"abc", std::nullopt},
        {"abc?d/e", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::GetUrlFilename(c.url), c.name) << c.url;
}

// "didu" is the preference key of the device id. A usable stored value ends the lookup, and the
// missing warning proves the platform was not asked.
TEST_F(UtilityTest, DeviceIdComesFromThePreferenceWithoutAskingThePlatform) {
    engine::PlayerPrefs::SetString("didu", "stored-id");
    Platform::Facts().advertisingIdFails = true;  // asking would log a warning
    EXPECT_EQ(Utility::GetUDID(), "stored-id");
    EXPECT_FALSE(Log().Contains("advertising id"));
}

TEST_F(UtilityTest, DeviceIdTakesTheAdvertisingIdOnceAndKeepsIt) {
    Platform::Facts().advertisingId = "ad-123";
    EXPECT_EQ(Utility::GetUDID(), "ad-123");
    EXPECT_EQ(engine::PlayerPrefs::GetString("didu"), "ad-123");
    // A changed advertising id must not change the device id, or one device would turn into
    // another for whatever is keyed by it.
    Platform::Facts().advertisingId = "ad-reset-later";
    engine::Engine::Reset();  // next start: read back from the stored preference
    EXPECT_EQ(Utility::GetUDID(), "ad-123");
}

// A damaged entry differs from a missing one: damage is repaired from the backup file, while a
// missing key starts the normal search for an id.
TEST_F(UtilityTest, ADamagedDeviceIdIsRestoredFromThePreferenceBackup) {
    engine::PlayerPrefs::SetString("didu", "stored-id");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    std::string backup;
    ASSERT_TRUE(engine::Files::ReadAllBytes(engine::PlayerPrefs::BackupPath(), backup));
    Platform::Facts().advertisingId = "another-id";
    // Two kinds of damage: a number where a string is expected, and a string that holds no id.
    for (const char* text : {R"({"didu":{"i":5}})", R"({"didu":{"s":""}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::Files::WriteAllBytes(engine::PlayerPrefs::FilePath(), text));
        // The good backup is put back in each round, so the result does not depend on what the
        // Save of the round before left in that file.
        ASSERT_TRUE(engine::Files::WriteAllBytes(engine::PlayerPrefs::BackupPath(), backup));
        // The files were changed behind the running preferences; only a restart makes them be read
        // again.
        engine::Engine::Reset();
        EXPECT_EQ(Utility::GetUDID(), "stored-id");
        EXPECT_TRUE(Log().Contains("restored from the preference backup", engine::LogLevel::Error));
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // An id deleted on purpose is not brought back.
    engine::PlayerPrefs::DeleteKey("didu");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::Engine::Reset();
    // With the key gone, the search goes on to the advertising id set at the start of the test.
    EXPECT_EQ(Utility::GetUDID(), "another-id");
}

TEST_F(UtilityTest, WithoutAnAdvertisingIdARandomIdIsMadeOnceAndStored) {
    // The pattern of a version 4 UUID in lower case: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the bridge fails" : "no advertising id");
        // Clearing, saving and restarting removes the id made in the round before, which would
        // otherwise be returned again.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::Engine::Reset();
        Platform::Facts().advertisingId = "";
        Platform::Facts().advertisingIdFails = fails;
        const std::string id = Utility::GetUDID();
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
        EXPECT_EQ(Utility::GetAndroidAdvertiserId(), "");
        engine::Engine::Reset();
        // In the first round the bridge works, so this id really is available after the restart
        // and the stored random one still wins.
        Platform::Facts().advertisingId = "arrives-later";
        EXPECT_EQ(Utility::GetUDID(), id);
    }
}

// Polling every frame is cheap because the last answer is reused until three seconds have passed.
// The price is a late answer: a lost connection can go unnoticed for up to that long.
TEST_F(UtilityTest, DelayHasInternetAsksThePlatformAtMostOnceEveryThreeSeconds) {
    Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Utility::DelayHasInternet());
    EXPECT_EQ(Platform::ReachabilityQueries(), 1);
    bool lostSeen = false;
    float lostAt = 0.f, seenAt = 0.f;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s, asked every frame
        Step();
        // Frame 200 falls at about 3.35 s, just after the query at 3 s, so the loss shows only
        // with the query at 6 s, some 2.65 s later.
        if (frame == 200) {
            Platform::SetReachability(engine::NetworkReachability::NotReachable);
            lostAt = engine::Time::unscaledTime();
        }
        if (!Utility::DelayHasInternet() && !lostSeen) {
            lostSeen = true;
            seenAt = engine::Time::unscaledTime();
        }
    }
    // Read before HasInternet is called below, so that call cannot add to the count.
    EXPECT_EQ(Platform::ReachabilityQueries(), 4);  // at 0, 3, 6 and 9 s
    ASSERT_TRUE(lostSeen);
    EXPECT_LE(seenAt - lostAt, 3.f);
    EXPECT_TRUE(Utility::HasInternet() == false);
}

TEST_F(UtilityTest, CountryCodeFallsBackToEmptyWhenTheBridgeFails) {
    Platform::Facts().localeCountry = "VN";
    EXPECT_EQ(Utility::GetCountryCode(), "VN");
    // The country is still set to "VN", so the empty result shows that a failure does not fall
    // back on the earlier answer.
    Platform::Facts().localeCountryFails = true;
    EXPECT_EQ(Utility::GetCountryCode(), "");
    EXPECT_TRUE(Log().Contains("locale", engine::LogLevel::Warning));
}

// Two folder levels are missing at first, so the parents have to be created as well. The closing
// slash lets a caller append a file name directly.
TEST_F(UtilityTest, SavePathIsThePersistentFolderWithASlashAndIsCreated) {
    const auto folder = DataDir() / "nested" / "data";
    Platform::SetPersistentDataPath(folder.string());
    EXPECT_EQ(Utility::GetSavePath(), folder.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Entries that are not dotted IPv4 addresses are dropped, the IPv6 one included, and the rest keep
// their order.
TEST_F(UtilityTest, LocalAddressesAreTheHostsIPv4Addresses) {
    Platform::Facts().localIPv4 = {"192.168.1.20", "fe80::1", "10.0.0.7", "not an address"};
    EXPECT_EQ(Utility::GetLocalIPAddress(), (std::vector<std::string>{"192.168.1.20", "10.0.0.7"}));
}

// The value is the text after the colon with its blanks removed, inner ones too. A readable file
// without the line falls back to the device name silently; only a file that cannot be read is
// logged as an error.
TEST_F(UtilityTest, SoCInfoReadsTheHardwareLineOrFallsBackToTheDeviceName) {
    const auto file = (DataDir() / "cpuinfo").string();
    Platform::Facts().cpuInfoPath = file;
    Platform::Facts().deviceName = "Pixel Device";
    const struct {
        const char* what;
        const char* text;  // nullptr: no file
        const char* soc;
        bool logged;
    } cases[] = {
        {"hardware line", "processor\t: 0\nHardware\t: Qualcomm Technologies, Inc SM8150\nRevision : 0\n",
         "QualcommTechnologies,IncSM8150", false},
        {"first match wins", "Hardware : A\nHardware : B\n", "A", false},
        {"no hardware line", "processor : 0\nmodel name : x86\n", "Pixel Device", false},
        {"no file", nullptr, "Pixel Device", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file of the previous case would still be there for the "no file" case.
        std::filesystem::remove(file);
        if (c.text) {
            ASSERT_TRUE(engine::Files::WriteAllBytes(file, c.text));
        }
        // Log entries pile up, so a message from an earlier case could be taken for one from this
        // case.
        Log().Clear();
        EXPECT_EQ(Utility::GetSoCInfo(), c.soc);
        EXPECT_EQ(Log().Contains("CPU information", engine::LogLevel::Error), c.logged);
    }
    Platform::Facts().graphicsDeviceName = "Adreno 640";
    Platform::Facts().systemMemorySize = 5731;
    const HardwareInfo info = Utility::GetHardwareInfo();
    // Relies on the last case of the table having left no file behind; with another case at the
    // end this would be a different name.
    EXPECT_EQ(info.soc, "Pixel Device");
    EXPECT_EQ(info.gpu, "Adreno 640");
    EXPECT_EQ(info.ram, 5731);
}

TEST_F(UtilityTest, ArraysAndNumbers) {
    EXPECT_EQ(Utility::ResizeArray<int>({1, 2, 3}, 5, 0), (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Utility::ResizeArray<int>({1, 2, 3}, 2, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utility::ResizeArray<bool>({}, 2, true), (std::vector<bool>{true, true}));
    // A negative size counts as zero instead of turning into a huge unsigned one.
    EXPECT_TRUE(Utility::ResizeArray<int>({1}, -1, 0).empty());
    EXPECT_FLOAT_EQ(Utility::Lerp(2.f, 4.f, 1.5f), 5.f);  // not clamped
    EXPECT_FLOAT_EQ(Utility::Lerp(2.f, 4.f, -1.f), 0.f);
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The tied inputs are exact in
    // binary, so they are real ties. Negative places round left of the point: 1234.5 with -2 gives
    // 1200.
    const struct {
        float value;
        int places;
        float out;
    } rounding[] = {{0.125f, 2, 0.12f}, {0.375f, 2, 0.38f}, {2.5f, 0, 2.f}, {3.5f, 0, 4.f},
                    {-2.5f, 0, -2.f},   {1.23456f, 3, 1.235f}, {1234.5f, -2, 1200.f}};
    for (const auto& r : rounding) EXPECT_FLOAT_EQ(Utility::NormalizeFloat(r.value, r.places), r.out) << r.value;
}

// The last part weighs 1, the one before it 10, then 100. "1.10.3" is therefore 100 + 100 + 3 =
// 203, and a part that is not a number counts as 0, so "1.x.3" gives 103.
TEST_F(UtilityTest, VersionNumberWeighsPartsFromTheLast) {
    const struct {
        const char* version;
        int number;
    } cases[] = {{"1.2.3", 123}, {"1.10.3", 203}, {"2", 2}, {"1.0", 10}, {"1.x.3", 103}};
    for (const auto& c : cases) {
        engine::Engine::Reset();  // the number is cached for a run
        Platform::Facts().appVersion = c.version;
        EXPECT_EQ(Utility::GetVersionNumber(), c.number) << c.version;
    }
    Platform::Facts().appVersion = "9.9.9";
    EXPECT_EQ(Utility::GetVersionNumber(), 103);  // still the cached one
}

// The sign is that of the cross product a x b measured along the axis. For x and z it is (0, -1,
// 0), against the up axis, hence -90. A zero sign counts as positive, which keeps 180 and 45 as
// they are, and a zero vector gives 0 rather than NaN.
TEST_F(UtilityTest, AnglesAreSignedByTheUpAxisOrTheGivenNormal) {
    const struct {
        Vector3 a, b;
        float deg;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, -90.f},
        {{0, 0, 1}, {1, 0, 0}, 90.f},
        {{1, 2, 3}, {1, 2, 3}, 0.f},
        {{0, 0, 0}, {1, 0, 0}, 0.f},
        {{1, 0, 0}, {-1, 0, 0}, 180.f},
        {{1, 0, 0}, {1, 1, 0}, 45.f},  // cross product along z: up . z = 0 keeps the sign
    };
    for (const auto& c : cases) EXPECT_NEAR(Utility::AngleInDeg(c.a, c.b), c.deg, 1e-3f);
    EXPECT_NEAR(Utility::SignedAngleBetween({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.f, 1e-3f);
    EXPECT_NEAR(Utility::SignedAngleBetween({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.f, 1e-3f);
}

// Instead of repeating the formula, the test flies each shot: the flight time follows from the
// horizontal distance and speed, and the position at that time must be the end point. The launch
// angle is checked too, as many velocities reach the same point.
TEST_F(UtilityTest, TrajectoryForceLandsOnTheEndPoint) {
    const float g = 9.81f;
    const struct {
        Vector3 start, end;
        float angle;
    } shots[] = {{{0, 0, 0}, {10, 0, 0}, 45.f}, {{1, 2, 3}, {-4, 5, 9}, 60.f}, {{0, 5, 0}, {3, 0, 4}, 20.f}};
    for (const auto& s : shots) {
        const Vector3 v = Utility::TrajectoryForce(s.start, s.end, s.angle, g);
        const Vector3 d = s.end - s.start;
        const float horizontalSpeed = std::sqrt(v.x * v.x + v.z * v.z);
        // The next line divides by this speed, so a zero velocity must stop the test here.
        ASSERT_GT(horizontalSpeed, 0.f);
        const float t = std::sqrt(d.x * d.x + d.z * d.z) / horizontalSpeed;
        const Vector3 landed = s.start + v * t + Vector3(0, -0.5f * g * t * t, 0);
        EXPECT_NEAR(glm::length(landed - s.end), 0.f, 1e-3f);
        EXPECT_NEAR(std::atan2(v.y, horizontalSpeed) * 57.29578f, s.angle, 1e-3f);
    }
    const engine::Vector2 v2 = Utility::TrajectoryForce(engine::Vector2(0, 0), engine::Vector2(-8, 0), 45.f, g);
    EXPECT_LT(v2.x, 0.f);
    EXPECT_NEAR(v2.x * v2.x, 8.f * g / 2.f, 1e-3f);  // v^2 = g d at 45 degrees; half of it per axis
    // Too low an angle for the height, no gravity, or no horizontal distance: no velocity.
    EXPECT_EQ(Utility::TrajectoryForce(Vector3(0), Vector3(1, 10, 0), 45.f, g), Vector3(0));
    EXPECT_EQ(Utility::TrajectoryForce(Vector3(0), Vector3(10, 0, 0), 45.f, 0.f), Vector3(0));
    EXPECT_EQ(Utility::TrajectoryForce(Vector3(0), Vector3(0, 5, 0), 45.f, g), Vector3(0));
}

TEST_F(UtilityTest, TemplatesAreObjectsOutsideEveryScene) {
    // Kept in a local variable because the caller owns a detached object and it has to live
    // through the check.
    auto detached = engine::GameObject::CreateDetached("template");
    EXPECT_TRUE(Utility::IsTemplate(detached.get()));
    EXPECT_FALSE(Utility::IsTemplate(engine::GameObject::Create("in scene")));
    EXPECT_FALSE(Utility::IsTemplate(nullptr));
}

// A component with no behaviour of its own, needed because a coroutine runs on a component and
// ends with it.
struct Owner : engine::Behaviour {
    ENGINE_COMPONENT(Owner)
};

TEST_F(UtilityTest, DelayedCallWaitsScaledTimeAndStopsWithItsOwner) {
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
    int calls = 0;
    // At half speed a delay of 1 s lasts 2 s of real time: after 1.9 s only 0.95 s have counted,
    // after 2.1 s it is 1.05 s.
    engine::Time::SetTimeScale(0.5f);
    owner->StartCoroutine(Utility::CRDelayFunction(1.f, [&] { ++calls; }));
    StepSeconds(1.9f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(1.f);
    owner->StartCoroutine(Utility::CRDelayFunction(0.5f, {}));  // no callback is fine
    owner->StartCoroutine(Utility::CRDelayFunction(0.5f, [&] { ++calls; }));
    // Destroyed before the 0.5 s are over, so the second callback must never run and the count
    // stays at 1.
    engine::Destroy(owner->gameObject());
    StepSeconds(1.f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
