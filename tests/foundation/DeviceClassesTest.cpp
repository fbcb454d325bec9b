#include "engine/os/Platform.h"
#include "engine/testing/Harness.h"
#include "foundation/AndroidVersion.h"
#include "foundation/Encoding.h"
#include "foundation/PlatformString.h"
#include "foundation/ReflectionWrapper.h"
#include "foundation/TimeServer.h"
#include "foundation/iOSAlternateIcon.h"

using namespace KivFramework;
using engine::Platform;

namespace {

using DeviceClassesTest = engine::testing::EngineTest;

TEST_F(DeviceClassesTest, TimeServerIsTheDeviceClockOnceItIsInTheScene) {
    EXPECT_EQ(TimeServer::I(), nullptr);
    auto* ts = engine::GameObject::Create("TimeServer")->AddComponent<TimeServer>();
    EXPECT_EQ(TimeServer::I(), ts);
    const auto now = std::chrono::sys_days{std::chrono::year{2025} / 12 / 31} + std::chrono::hours{23};
    engine::Clock::SetUtcNow(now, false);
    EXPECT_TRUE(ts->IsServerTime());
    EXPECT_EQ(ts->CurrentDateTime(), now);
    Step();
    EXPECT_EQ(ts->_CurrentDateTime, DateTime{});  // nothing sets mIsServerTime
    ts->mIsServerTime = true;
    Step(0.5f);
    EXPECT_EQ(ts->_CurrentDateTime, now + std::chrono::milliseconds(500));
}

TEST_F(DeviceClassesTest, PlatformStringIsTheAndroidTextAndCopiesAllThree) {
    PlatformString p;
    p.win32 = "w";
    p.android = "a";
    p.ios = "i";
    const PlatformString copy(p);
    EXPECT_EQ(copy.getString(), "a");
    EXPECT_EQ(copy.win32, "w");
    EXPECT_EQ(copy.ios, "i");
}

TEST_F(DeviceClassesTest, AndroidVersionListsEveryField) {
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
    EXPECT_EQ(AndroidVersion::ALL_VERSION(),
              "BASE_OS: \nCODENAME: REL\nINCREMENTAL: 8\nPREVIEW_SDK_INT: 0\nRELEASE: 13\nSDK: 33\nSDK_INT: 33\n"
              "SECURITY_PATCH: 2024-05-01");
}

TEST_F(DeviceClassesTest, EncodingIsSixteenBitUnitsLowByteFirst) {
    EXPECT_EQ(Encoding::GetBytes(u"A\u20AC"), (std::vector<uint8_t>{0x41, 0x00, 0xAC, 0x20}));
    EXPECT_EQ(Encoding::GetString({0x41, 0x00, 0xAC, 0x20, 0x7F}), u"A\u20AC");  // odd byte dropped
    EXPECT_TRUE(Encoding::GetString({}).empty());
    // UTF-8 text goes through code units, surrogate pairs included.
    const std::string text = "h\xC3\xA9 \xF0\x9F\x98\x80";  // "hé 😀"
    const auto bytes = Encoding::GetBytesUtf8(text);
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_EQ(Encoding::GetStringUtf8(bytes), text);
    EXPECT_EQ(Encoding::GetStringUtf8(Encoding::GetBytesUtf8("\xFF")), "\xEF\xBF\xBD");  // bad UTF-8
    EXPECT_EQ(Encoding::GetStringUtf8({0x00, 0xD8}), "\xEF\xBF\xBD");                   // lone surrogate
}

TEST_F(DeviceClassesTest, ReflectionAnswersFromTheTypeTable) {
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
    EXPECT_EQ(ReflectionWrapper::GetMembers("Derived"), (std::vector<std::string>{"name", "id", "Show", "Reset"}));
    EXPECT_TRUE(ReflectionWrapper::IsClass("Derived"));
    EXPECT_TRUE(ReflectionWrapper::IsEnum("Mode"));
    EXPECT_TRUE(ReflectionWrapper::IsValueType("Mode"));
    EXPECT_TRUE(ReflectionWrapper::IsValueType("Point"));
    EXPECT_FALSE(ReflectionWrapper::IsValueType("Base"));
    EXPECT_EQ(ReflectionWrapper::GetBaseType("Derived"), "Base");
    EXPECT_TRUE(ReflectionWrapper::IsAssignableFrom("Base", "Derived"));
    EXPECT_FALSE(ReflectionWrapper::IsAssignableFrom("Derived", "Base"));
    EXPECT_FALSE(ReflectionWrapper::IsClass("Unknown"));
    EXPECT_FALSE(ReflectionWrapper::IsAssignableFrom("Base", "LoopA"));  // a looping chain ends
}

TEST_F(DeviceClassesTest, AlternateIconsListTheDefaultFirstAndSwitchThroughThePlatform) {
    iOSAlternateIcon icons;
    icons.defaultIcon = "icon/default";
    icons.alternateIcons = {{"Winter", "icon/winter"}, {"Gold", "icon/gold"}};
    const auto& all = icons.AllIcons();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].iconName, "");
    EXPECT_EQ(all[0].source, "icon/default");
    EXPECT_EQ(all[2].iconName, "Gold");
    icons.alternateIcons.clear();
    EXPECT_EQ(icons.AllIcons().size(), 3u);  // built once
    EXPECT_EQ(icons.GetCurrentIcon(), "(null)");
    icons.SetIcon("Winter");
    EXPECT_EQ(icons.GetCurrentIcon(), "Winter");
}

}  // namespace
