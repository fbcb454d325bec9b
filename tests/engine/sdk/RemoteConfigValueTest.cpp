/*
 * Checks how text held by a configuration value is read as a bool, a 64-bit integer, a double or
 * raw bytes. Tables pair input text with the expected result. The To functions fold unreadable
 * text into false or 0, while the Parse functions return an empty optional, so a caller can tell a
 * real zero from bad text. The last test goes through a value object and its source instead of the
 * static functions.
 */
#include "engine/sdk/RemoteConfigValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <locale>
#include <string>

using engine::sdk::RemoteConfigValue;
using engine::sdk::ValueSource;

namespace {

struct BoolCase {
    const char* text;
    bool expected;
};

TEST(RemoteConfigValue, BoolConversion) {
    const BoolCase cases[] = {
        {"true", true},   {"TRUE", true},    {"True", true},   {"1", true},     {"yes", true},
        {"YeS", true},    {"on", true},      {"ON", true},     {" true\n", true}, {"\ton ", true},
        {"false", false}, {"0", false},      {"no", false},    {"off", false},  {"", false},
        {"2", false},     {"truex", false},  {"t", false},     {"1.0", false},  {"y", false},
        {"tr ue", false}, {"-1", false},
    };
    // The text is quoted in the failure message so that cases differing only in spaces or line
    // ends can be told apart.
    for (const auto& c : cases) EXPECT_EQ(RemoteConfigValue::ToBool(c.text), c.expected) << '"' << c.text << '"';
}

struct LongCase {
    const char* text;
    int64_t expected;
};

TEST(RemoteConfigValue, LongConversion) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The whole text has to parse, so "12abc" gives 0 and not 12. The kMax row also guards
    // precision: a double can't hold 9223372036854775807 and rounds it to 2^63, so plain digits
    // must not be read through a double.
    const LongCase cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+12", 12},
        {" 8 ", 8},
        {"0", 0},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"1e3", 1000},                        // a whole number in exponent form
        {"7.0", 7},
        {"-9.223372036854775808e18", kMin},   // exactly -2^63
        {"9223372036854775808", 0},           // one past the range
        {"9.3e18", 0},
        {"3.5", 0},                           // a fraction is not an integer
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {"0x10", 0},
        {"++1", 0},
        {"1,5", 0},
        {"inf", 0},
        {"nan", 0},
        {"1 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteConfigValue::ToLong(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RemoteConfigValue, ParsingTellsTextOfAnotherTypeApart) {
    // "0" and "false" give a present false, while "2" and "" give no value. ToBool answers false
    // to all four.
    const std::pair<const char*, std::optional<bool>> bools[] = {
        {"false", false}, {" OFF ", false}, {"0", false}, {"No", false}, {"on", true},
        {"", std::nullopt}, {"2", std::nullopt}, {"maybe", std::nullopt},
    };
    for (const auto& [text, expected] : bools) EXPECT_EQ(RemoteConfigValue::ParseBool(text), expected) << '"' << text << '"';
    const std::pair<const char*, std::optional<int64_t>> longs[] = {
        {"0", 0}, {"1e3", 1000}, {"-7", -7}, {"", std::nullopt}, {"abc", std::nullopt}, {"3.5", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto& [text, expected] : longs) EXPECT_EQ(RemoteConfigValue::ParseLong(text), expected) << '"' << text << '"';
}

struct DoubleCase {
    const char* text;
    double expected;
};

TEST(RemoteConfigValue, DoubleConversion) {
    const DoubleCase cases[] = {
        {"2.5", 2.5},   {"-0.125", -0.125}, {"1e-3", 0.001}, {"+4", 4.0},  {".5", 0.5},   {" 3.25\t", 3.25},
        {"10", 10.0},   {"1,5", 0.0},       {"inf", 0.0},    {"-inf", 0.0}, {"nan", 0.0},  {"infinity", 0.0},
        {"1e400", 0.0}, {"abc", 0.0},       {"", 0.0},       {"0x1p3", 0.0}, {"++1", 0.0}, {"2.5x", 0.0},
    };
    // Exact comparison works because the parsed double must be the one nearest to the text, as the
    // literal is. Overflow such as "1e400" gives 0, not infinity.
    for (const auto& c : cases) EXPECT_EQ(RemoteConfigValue::ToDouble(c.text), c.expected) << '"' << c.text << '"';
}

// A program that switched its global locale to a comma separator still reads "." numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(RemoteConfigValue, NumbersIgnoreTheGlobalLocale) {
    // The locale owns the new facet and deletes it. The checks below don't leave the test when
    // they fail, so the old locale is put back either way.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(RemoteConfigValue::ToDouble("2.5"), 2.5);
    EXPECT_EQ(RemoteConfigValue::ToDouble("2,5"), 0.0);
    EXPECT_EQ(RemoteConfigValue::ToLong("7.0"), 7);
    std::locale::global(old);
}

TEST(RemoteConfigValue, TextAndBytesAreKeptAsTheyAre) {
    // The length is passed because the text has a zero byte at index 1, where a plain C string
    // would end.
    const std::string raw("a\0b\xff{\"x\":1}", 11);
    RemoteConfigValue v(raw, ValueSource::Remote);
    EXPECT_EQ(v.Source(), ValueSource::Remote);
    EXPECT_EQ(v.AsString(), raw);
    const auto bytes = v.AsBytes();
    // A fatal check, since the next lines index into the bytes.
    ASSERT_EQ(bytes.size(), raw.size());
    EXPECT_EQ(bytes[1], 0u);
    EXPECT_EQ(bytes[3], 0xffu);
    EXPECT_FALSE(v.AsBool());
    EXPECT_EQ(v.AsLong(), 0);

    RemoteConfigValue none;
    EXPECT_EQ(none.Source(), ValueSource::Static);
    EXPECT_TRUE(none.AsString().empty());
    EXPECT_TRUE(none.AsBytes().empty());
    EXPECT_STREQ(engine::sdk::ValueSourceName(ValueSource::Default), "Default");
}

}  // namespace
