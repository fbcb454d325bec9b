/*
 * Checks the classes that answer for the device and the platform: clock, version text, byte
 * encoding, type table, app icons, device ids and network addresses. The tests put known values
 * into the engine's clock and platform facts, or into the class itself, and compare what comes
 * back. Those facts are shared and handed out by reference, so a test that compares them before
 * and after a change keeps its own copy. The device id test also goes through files, where the
 * data folder decides which device the program is.
 */
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/AndroidVersion.h"
#include "foundation/Encoding.h"
#include "foundation/KivSpineAutoAnim.h"
#include "foundation/PlatformString.h"
#include "foundation/ReflectionWrapper.h"
#include "foundation/TimeServer.h"
#include "foundation/iOSAlternateIcon.h"

#include <algorithm>
#include <filesystem>

using namespace KivFramework;
using engine::Platform;
using engine::PlatformFacts;

namespace {

using DeviceClassesTest = engine::testing::EngineTest;

TEST_F(DeviceClassesTest, TimeServerIsTheDeviceClockOnceItIsInTheScene) {
    // The accessor gives null until the component is on an object, so code that runs earlier has
    // to expect that.
    EXPECT_EQ(TimeServer::I(), nullptr);
    auto* ts = engine::GameObject::Create("TimeServer")->AddComponent<TimeServer>();
    EXPECT_EQ(TimeServer::I(), ts);
    const auto now = std::chrono::sys_days{std::chrono::year{2025} / 12 / 31} + std::chrono::hours{23};
    engine::Clock::SetUtcNow(now, false);
    // True although mIsServerTime is still false: the answer does not come from that field, which
    // only decides whether the frame update below keeps its own time.
    EXPECT_TRUE(ts->IsServerTime());
    EXPECT_EQ(ts->CurrentDateTime(), now);
    Step();
    EXPECT_EQ(ts->_CurrentDateTime, DateTime{});  // nothing sets mIsServerTime
    ts->mIsServerTime = true;
    // The result is exactly half a second after now. The frame stepped while the flag was off adds
    // nothing to it.
    Step(0.5f);
    EXPECT_EQ(ts->_CurrentDateTime, now + std::chrono::milliseconds(500));
}

TEST_F(DeviceClassesTest, PlatformStringIsTheAndroidTextAndCopiesAllThree) {
    PlatformString p;
    p.win32 = "w";
    p.android = "a";
    p.ios = "i";
    // Taken through the copy constructor, so a text left out there would come back empty below.
    const PlatformString copy(p);
    EXPECT_EQ(copy.getString(), "a");
    EXPECT_EQ(copy.win32, "w");
    EXPECT_EQ(copy.ios, "i");
}

TEST_F(DeviceClassesTest, AndroidVersionListsEveryField) {
    // A reference to the live facts: what is written here is what AndroidVersion reads.
    auto& f = Platform::Facts();
    f.buildBaseOs = "";
    f.buildCodename = "REL";
    f.buildIncremental = "8";
    f.buildPreviewSdkInt = 0;
    f.buildRelease = "13";
    f.buildSdk = "33";
    f.buildSdkInt = 33;
    f.buildSecurityPatch = "2024-05-01";
    EXPECT_EQ(AndroidVersion::SDK_INT(), 33);
    // One name and value per line in a fixed order, with no line break after the last.
    EXPECT_EQ(AndroidVersion::ALL_VERSION(),
              "BASE_OS: \nCODENAME: REL\nINCREMENTAL: 8\nPREVIEW_SDK_INT: 0\nRELEASE: 13\nSDK: 33\nSDK_INT: 33\n"
              "SECURITY_PATCH: 2024-05-01");
}

TEST_F(DeviceClassesTest, EncodingIsSixteenBitUnitsLowByteFirst) {
    // The letter A is unit 0x0041 and gives 41 00; the euro sign is unit 0x20AC and gives AC 20.
    EXPECT_EQ(Encoding::GetBytes(u"A\u20AC"), (std::vector<uint8_t>{0x41, 0x00, 0xAC, 0x20}));
    EXPECT_EQ(Encoding::GetString({0x41, 0x00, 0xAC, 0x20, 0x7F}), u"A\u20AC");  // odd byte dropped
    EXPECT_TRUE(Encoding::GetString({}).empty());
    // UTF-8 text goes through code units, surrogate pairs included.
    const std::string text = "h\xC3\xA9 \xF0\x9F\x98\x80";  // "hé 😀"
    const auto bytes = Encoding::GetBytesUtf8(text);
    // Five units of two bytes: one each for the first three characters and a surrogate pair for
    // the emoji.
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_EQ(Encoding::GetStringUtf8(bytes), text);
    EXPECT_EQ(Encoding::GetStringUtf8(Encoding::GetBytesUtf8("\xFF")), "\xEF\xBF\xBD");  // bad UTF-8
    // The two bytes form unit 0xD800, the first half of a pair with no second half. Like the bad
    // UTF-8 byte above, it becomes the replacement character U+FFFD.
    EXPECT_EQ(Encoding::GetStringUtf8({0x00, 0xD8}), "\xEF\xBF\xBD");                   // lone surrogate
}

TEST_F(DeviceClassesTest, ReflectionAnswersFromTheTypeTable) {
    // A type is entered with its name, kind, base name, fields and methods. Bases are linked by
    // name alone, which is how two types can end up naming each other.
    ReflectionWrapper::Register({"Base", TypeKind::Class, "", {{"id", "int"}}, {"Reset"}});
    ReflectionWrapper::Register({"Derived", TypeKind::Class, "Base", {{"name", "string"}}, {"Show"}});
    ReflectionWrapper::Register({"Mode", TypeKind::Enum, "", {}, {}});
    ReflectionWrapper::Register({"Point", TypeKind::Value, "", {{"x", "float"}}, {}});
    ReflectionWrapper::Register({"LoopA", TypeKind::Class, "LoopB", {}, {}});
    ReflectionWrapper::Register({"LoopB", TypeKind::Class, "LoopA", {}, {}});

    ASSERT_NE(ReflectionWrapper::GetField("Derived", "id"), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetField("Derived", "id")->typeName, "int");
    EXPECT_EQ(ReflectionWrapper::GetField("Base", "name"), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetFields("Derived").size(), 2u);
    // Fields come before methods, and within each group the type's own come before the inherited
    // ones.
    EXPECT_EQ(ReflectionWrapper::GetMembers("Derived"), (std::vector<std::string>{"name", "id", "Show", "Reset"}));
    EXPECT_TRUE(ReflectionWrapper::IsClass("Derived"));
    EXPECT_TRUE(ReflectionWrapper::IsEnum("Mode"));
    // An enum counts as a value type too, so code that needs to tell the two apart has to ask
    // IsEnum first.
    EXPECT_TRUE(ReflectionWrapper::IsValueType("Mode"));
    EXPECT_TRUE(ReflectionWrapper::IsValueType("Point"));
    EXPECT_FALSE(ReflectionWrapper::IsValueType("Base"));
    EXPECT_EQ(ReflectionWrapper::GetBaseType("Derived"), "Base");
    // The base goes first and the type to be assigned second; the next line has them the other way
    // round.
    EXPECT_TRUE(ReflectionWrapper::IsAssignableFrom("Base", "Derived"));
    EXPECT_FALSE(ReflectionWrapper::IsAssignableFrom("Derived", "Base"));
    EXPECT_FALSE(ReflectionWrapper::IsClass("Unknown"));
    // Walking up from LoopA goes to LoopB and back without meeting Base, so the search has to
    // notice the loop or it would never return.
    EXPECT_FALSE(ReflectionWrapper::IsAssignableFrom("Base", "LoopA"));  // a looping chain ends
}

TEST_F(DeviceClassesTest, AlternateIconsListTheDefaultFirstAndSwitchThroughThePlatform) {
    iOSAlternateIcon icons;
    icons.defaultIcon = "icon/default";
    icons.alternateIcons = {{"Winter", "icon/winter"}, {"Gold", "icon/gold"}};
    const auto& all = icons.AllIcons();
    // The default icon and the two alternates, which keep the order they were given in.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].iconName, "");
    EXPECT_EQ(all[0].source, "icon/default");
    EXPECT_EQ(all[2].iconName, "Gold");
    // The list was built by the first call, so changes to alternateIcons after that no longer
    // reach it.
    icons.alternateIcons.clear();
    EXPECT_EQ(icons.AllIcons().size(), 3u);  // built once
    // What the platform answers while no alternate icon is set; callers have to compare with this
    // text, not with a null pointer.
    EXPECT_EQ(icons.GetCurrentIcon(), "(null)");
    icons.SetIcon("Winter");
    EXPECT_EQ(icons.GetCurrentIcon(), "Winter");
}

}  // namespace

TEST_F(DeviceClassesTest, TheAutomaticSequenceHolderKeepsItsStepsOnACopy) {
    auto* holder = engine::GameObject::Create("Spine")->AddComponent<KivSpineAutoAnim>();
    holder->AnimFlowData = {{"idle", true, 1.5f}, {"wave", false, 0.5f}};
    // Instantiate copies the object with its components, and the steps have to come along with
    // name, loop flag and duration.
    engine::GameObject* copy = engine::Instantiate(holder->gameObject());
    const auto* copied = copy->GetComponent<KivSpineAutoAnim>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->AnimFlowData.size(), 2u);
    EXPECT_EQ(copied->AnimFlowData[0].name, "idle");
    EXPECT_TRUE(copied->AnimFlowData[0].loop);
    EXPECT_EQ(copied->AnimFlowData[1].duration, 0.5f);
}

TEST_F(DeviceClassesTest, EachDataFolderIsADeviceOfItsOwnAndStaysTheSame) {
    const auto folder = (DataDir() / "player-a").string();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Platform::AdoptDeviceIds(folder));
    // A copy, not a reference, because the facts are overwritten by the reset and by each folder
    // taken on below.
    const PlatformFacts first = Platform::Facts();
    for (const std::string* id : {&first.deviceUniqueIdentifier, &first.vendorId, &first.advertisingId}) {
        // The length of a UUID in text form: 32 hexadecimal digits and four hyphens.
        EXPECT_EQ(id->size(), 36u) << *id;
        EXPECT_NE(*id, "00000000-0000-0000-0000-000000000000");
    }
    EXPECT_NE(first.deviceUniqueIdentifier, first.advertisingId);

    // The same folder is the same device in a later run; another folder is another device.
    Platform::Reset();
    ASSERT_TRUE(Platform::AdoptDeviceIds(folder));
    EXPECT_EQ(Platform::Facts().deviceUniqueIdentifier, first.deviceUniqueIdentifier);
    EXPECT_EQ(Platform::Facts().vendorId, first.vendorId);
    EXPECT_EQ(Platform::AdvertisingId(), first.advertisingId);
    const auto other = (DataDir() / "player-b").string();
    std::filesystem::create_directories(other);
    ASSERT_TRUE(Platform::AdoptDeviceIds(other));
    EXPECT_NE(Platform::Facts().deviceUniqueIdentifier, first.deviceUniqueIdentifier);

    // A damaged file gives the folder new ids, kept from then on.
    ASSERT_TRUE(engine::Files::WriteAllBytes(folder + "/device.json", "{\"vendorId\":"));
    ASSERT_TRUE(Platform::AdoptDeviceIds(folder));
    EXPECT_NE(Platform::Facts().deviceUniqueIdentifier, first.deviceUniqueIdentifier);
    EXPECT_TRUE(Log().Contains("cannot be read; this folder gets new device ids", engine::LogLevel::Warning));
    const std::string remade = Platform::Facts().deviceUniqueIdentifier;
    // Taking on the folder again reads back what was written in place of the damaged file; without
    // that write the ids would change at every start.
    ASSERT_TRUE(Platform::AdoptDeviceIds(folder));
    EXPECT_EQ(Platform::Facts().deviceUniqueIdentifier, remade);
}

TEST_F(DeviceClassesTest, TheLocalAddressesComeFromTheSystem) {
    const std::vector<std::string> addresses = Platform::SystemIPv4Addresses();
    // The addresses are those of the machine running the test, so the loopback address is the one
    // that can be named beforehand. The others are checked only for the three dots of the IPv4
    // form.
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
    for (const std::string& a : addresses) EXPECT_EQ(std::count(a.begin(), a.end(), '.'), 3) << a;
}
