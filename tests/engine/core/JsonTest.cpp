// Plain-record JSON: declaration order, exact 64-bit integers, missing members keep defaults,
// unknown members are ignored, wrong types are reported by path and leave the member as it was.
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
}  // namespace

// Supplies the range check for reading the enum. With it, 2 is read as Epic while 3 is refused and
// reported under the member's path. The specialization must stand before the first code that uses
// the traits for Rarity.
template <>
struct engine::EnumTraits<Rarity> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};

namespace {

struct Skin {
    int id = 0;
    std::string name;
    bool operator==(const Skin&) const = default;
    static const FieldTable<Skin>& Fields() {
        // The table is built once, on the first call. Its order is the order of the keys in the
        // written text.
        static const FieldTable<Skin> t{F("id", &Skin::id), F("name", &Skin::name)};
        return t;
    }
};

// Several defaults are deliberately not zero, such as level 1, speed 1.5 and player "guest", so a
// member that kept its default can be told from one that was cleared.
struct Save {
    int level = 1;
    int64_t coins = 0;
    uint64_t serial = 0;
    float speed = 1.5f;
    double ratio = 0.25;
    bool music = true;
    std::string player = "guest";
    Rarity rarity = Rarity::Common;
    std::vector<int> stars;
    Skin skin;
    std::vector<Skin> skins;
    std::map<std::string, int> counters;
    glm::vec3 pos{0.f};
    bool operator==(const Save&) const = default;
    // A new member needs an entry here to be written and read. The defaulted comparison covers it
    // without one, so the round trip fails if Filled sets a member that the table lacks.
    static const FieldTable<Save>& Fields() {
        static const FieldTable<Save> t{
            F("level", &Save::level),   F("coins", &Save::coins),   F("serial", &Save::serial),
            F("speed", &Save::speed),   F("ratio", &Save::ratio),   F("music", &Save::music),
            F("player", &Save::player), F("rarity", &Save::rarity), F("stars", &Save::stars),
            F("skin", &Save::skin),     F("skins", &Save::skins),   F("counters", &Save::counters),
            F("pos", &Save::pos)};
        return t;
    }
};

// Every member gets a value other than its default, so one that is skipped in writing or reading
// shows up as a difference.
Save Filled() {
    Save s;
    s.level = 42;
    s.coins = 9007199254740993LL;  // 2^53 + 1: not representable as a double
    s.serial = std::numeric_limits<uint64_t>::max();
    s.speed = 0.1f;
    s.ratio = -2.5e-7;
    s.music = false;
    s.player = "Kivo \"the\" \xC3\xA9";
    s.rarity = Rarity::Epic;
    s.stars = {3, 0, 2};
    s.skin = {7, "gold"};
    s.skins = {{1, "a"}, {2, "b"}};
    // The map sorts by key, so "losses" comes before "wins" in the text although it is listed
    // second here.
    s.counters = {{"wins", 3}, {"losses", -1}};
    s.pos = {1.f, -0.5f, 2.25f};
    return s;
}

TEST(Json, RecordRoundTripsExactlyInDeclarationOrder) {
    const Save s = Filled();
    const std::string text = ToJsonText(s);
    EXPECT_EQ(text,
              R"({"level":42,"coins":9007199254740993,"serial":18446744073709551615,"speed":0.1,)"
              R"("ratio":-2.5e-07,"music":false,"player":"Kivo \"the\" é","rarity":2,"stars":[3,0,2],)"
              R"("skin":{"id":7,"name":"gold"},"skins":[{"id":1,"name":"a"},{"id":2,"name":"b"}],)"
              R"("counters":{"losses":-1,"wins":3},"pos":{"x":1,"y":-0.5,"z":2.25}})");
    Save back;
    ReadErrors errs;
    ASSERT_TRUE(FromJsonText(text, back, &errs)) << errs.First();
    EXPECT_EQ(back, s);
    // Writing the read record again must give the same text, which also catches a value that
    // compares equal but prints differently.
    EXPECT_EQ(ToJsonText(back), text);

    Save extreme;
    // The lowest int64 has a magnitude one above the highest, so reading the digits as a positive
    // int64 and negating them afterwards would overflow.
    extreme.coins = std::numeric_limits<int64_t>::min();
    Save back2;
    ASSERT_TRUE(FromJsonText(ToJsonText(extreme), back2));
    EXPECT_EQ(back2.coins, std::numeric_limits<int64_t>::min());
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Save s;
    // Set before the read to show that an absent member keeps its current value and is not put
    // back to the declared "guest".
    s.player = "kept";
    ASSERT_TRUE(FromJsonText(R"({"level":5,"future":{"x":[1,2]},"skin":{"name":"n","more":1}})", s));
    EXPECT_EQ(s.level, 5);
    EXPECT_EQ(s.player, "kept");
    // The same rules hold one level down: the absent id stays 0 and the unknown "more" is skipped.
    EXPECT_EQ(s.skin, (Skin{0, "n"}));
    EXPECT_EQ(s.coins, 0);
    EXPECT_FLOAT_EQ(s.speed, 1.5f);
}

struct BadCase {
    const char* json;
    // Nested members are joined with dots and list items carry their index from zero, as in
    // skins[1].name for the second skin.
    const char* path;  // the reported member
    // Scalars and record members keep their value; a list or map takes the new items, the bad one
    // at its default.
    bool keepsValue = true;
};
// GoogleTest finds this by argument-dependent lookup and prints the JSON text when it shows a
// parameter.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.json; }

class WrongTypes : public ::testing::TestWithParam<BadCase> {};

TEST_P(WrongTypes, AreReportedAndKeepTheMember) {
    const auto& c = GetParam();
    // Starts from the filled record, so a member reset to its default would differ from one that
    // was left alone.
    Save s = Filled();
    const Save before = s;
    ReadErrors errs;
    EXPECT_FALSE(FromJsonText(c.json, s, &errs));
    // One bad member gives exactly one path: the error is reported at the innermost member and not
    // again for the record or list around it.
    ASSERT_EQ(errs.paths.size(), 1u) << c.json;
    EXPECT_EQ(errs.First(), c.path);
    if (c.keepsValue) {
        EXPECT_EQ(ToJsonText(s), ToJsonText(before)) << c.json;
    }
}

// The numeric cases sit just outside a type's range: 3000000000 is above the int limit of
// 2147483647, 9.3e18 is above the int64 limit of about 9.22e18, 1.8446744073709552e19 is 2^64, one
// past the uint64 limit, and 1e39 is above the float limit of about 3.4e38. Others have the wrong
// JSON type or, like 1.5 for an int, a fraction that would be lost.
INSTANTIATE_TEST_SUITE_P(
    Members, WrongTypes,
    ::testing::Values(BadCase{R"({"level":"7"})", "level"}, BadCase{R"({"level":1.5})", "level"},
                      BadCase{R"({"level":3000000000})", "level"}, BadCase{R"({"level":true})", "level"},
                      BadCase{R"({"coins":9.3e18})", "coins"},
                      BadCase{R"({"coins":9.223372036854775808e18})", "coins"},  // 2^63 exactly BadCase{R"({"coins":9223372036854775808})", "coins"},
                      BadCase{R"({"coins":-9.3e18})", "coins"}, BadCase{R"({"serial":-1})", "serial"},
                      BadCase{R"({"serial":1.8446744073709552e19})", "serial"},
                      BadCase{R"({"speed":"fast"})", "speed"}, BadCase{R"({"speed":1e39})", "speed"},
                      BadCase{R"({"music":"yes"})", "music"}, BadCase{R"({"player":5})", "player"},
                      BadCase{R"({"rarity":3})", "rarity"}, BadCase{R"({"stars":{}})", "stars"},
                      BadCase{R"({"stars":[1,"x",3]})", "stars[1]", false}, BadCase{R"({"skin":[]})", "skin"},
                      BadCase{R"({"skin":{"id":"x"}})", "skin.id"}, BadCase{R"({"skins":[{"id":1},{"name":2}]})",
                                                                             "skins[1].name", false},
                      BadCase{R"({"counters":{"wins":"x"}})", "counters.wins", false},
                      BadCase{R"({"pos":{"x":"left"}})", "pos.x"}));

// A number without a fraction fits an integer however it is spelled, so 3.0 gives 3 and -4e3 gives
// -4000. A number is accepted for a bool, and null empties a string or a list.
TEST(Json, LenientReadsThatStillFit) {
    Save s;
    ASSERT_TRUE(FromJsonText(R"({"level":3.0,"coins":-4e3,"music":0,"player":null,"stars":null,"speed":2})", s));
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.coins, -4000);
    EXPECT_FALSE(s.music);
    // Null is not treated like an absent member: the default "guest" is replaced by empty text.
    EXPECT_EQ(s.player, "");
    EXPECT_TRUE(s.stars.empty());
    EXPECT_FLOAT_EQ(s.speed, 2.f);
}

TEST(Json, TextThatIsNotARecordNeverThrows) {
    // 300 nested arrays are refused while the 200 at the end of this test are accepted, so the
    // depth limit lies between the two.
    std::string deep(300, '[');
    deep += std::string(300, ']');
    std::string deepInString = "\"" + std::string(1000, '[') + "\"";
    for (const std::string& text : {std::string(""), std::string("{"), std::string("nul"), std::string("[1,2]"),
                                    std::string("\"\xff\xfe\""), deep, std::string("{\"level\":1}{")}) {
        Save s;
        ReadErrors errs;
        EXPECT_FALSE(FromJsonText(text, s, &errs)) << text.substr(0, 20);
        EXPECT_FALSE(errs.empty());
        // A failed read must leave the record untouched, whether the text does not parse or parses
        // to something that is not an object.
        EXPECT_EQ(s, Save{});
    }
    EXPECT_FALSE(ParseJson(deep).has_value());
    EXPECT_TRUE(ParseJson(deepInString).has_value());  // brackets inside strings do not nest
    // The text is 7 bytes long and the second argument allows 3.
    EXPECT_FALSE(ParseJson(R"({"a":1})", 3).has_value());  // over the size cap
    EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']')).has_value());
}

TEST(Json, FloatsWriteTheirShortestText) {
    struct Case {
        float v;
        const char* text;
    };
    // JSON has no literal for NaN or infinity, so both are written as 0, and negative zero loses
    // its sign. The other values use the fewest digits that read back to the same float.
    for (Case c : {Case{0.1f, "0.1"}, Case{1.f, "1"}, Case{-0.f, "0"}, Case{3.4028235e38f, "3.4028235e+38"},
                   Case{1e-7f, "1e-07"}, Case{std::numeric_limits<float>::quiet_NaN(), "0"},
                   Case{std::numeric_limits<float>::infinity(), "0"}})
        EXPECT_EQ(DumpJson(ToJson(c.v)), c.text) << c.v;
    // The byte that is not valid UTF-8 is replaced by U+FFFD, whose three bytes are EF BF BD, so
    // the output stays valid text.
    EXPECT_EQ(DumpJson(Json("bad \xff utf8")), "\"bad \xEF\xBF\xBD utf8\"");
}

TEST(Json, SheetTextFillsMembers) {
    struct Case {
        const char* field;
        const char* text;
        bool ok;
    };
    // One record is shared by all the cases, so their order matters: the checks after the loop see
    // the last successful write to each member.
    Save s;
    for (Case c : {Case{"level", " 12 ", true}, Case{"level", "+3", true}, Case{"level", "1.5", false},
                   Case{"level", "", true}, Case{"music", "TRUE", true}, Case{"music", "maybe", false},
                   Case{"stars", "1;2;3", true}, Case{"stars", "[4,5]", true}, Case{"stars", "1;x", false},
                   Case{"pos", "1;2;3", true}, Case{"pos", "1;2", false}, Case{"rarity", "9", false},
                   Case{"skin", R"({"id":3})", true}, Case{"speed", "nan", false}}) {
        // The field is looked up by its JSON name; its fromText then writes into the record passed
        // to it and returns whether the text fitted.
        const auto* f = Save::Fields().Find(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->fromText(s, c.text), c.ok) << c.field << " <- " << c.text;
    }
    // Left by "[4,5]". The later "1;x" failed and must not have stored the 1 it could read.
    EXPECT_EQ(s.stars, (std::vector<int>{4, 5}));
    EXPECT_EQ(s.pos, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.skin.id, 3);
    EXPECT_TRUE(s.music);
    // The last good text for level was the empty one, which writes 0 and does not leave the
    // earlier 3.
    EXPECT_EQ(s.level, 0);
}

}  // namespace
