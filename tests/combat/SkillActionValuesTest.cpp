/*
 * Feeds tables of good and bad text to the SkillActionValues readers and checks both the returned
 * flag and the output. The readers write through the reference only on success, so the vector,
 * float and hit index loops seed it with a known value first. Blanks around a number are accepted,
 * and a comma only separates vector parts.
 */
#include "combat/SkillActionValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(SkillActionValuesTest, VectorsReadWithAPointWhateverTheLocale) {
    // A comma-decimal C locale where the machine has one; the readers must not care.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* text;
        bool ok;
        engine::Vector3 v;
    };
    const Case cases[] = {
        {"1.5,2", true, {1.5f, 2.f, 0.f}},
        {"1.5", true, {1.5f, 0.f, 0.f}},
        {" -0.25 , 3 , 4.5 ", true, {-0.25f, 3.f, 4.5f}},
        {"1,2,3,9,junk", true, {1.f, 2.f, 3.f}},  // parts past z are ignored
        {"+2,1e-1", true, {2.f, 0.1f, 0.f}},
        {"1,5", true, {1.f, 5.f, 0.f}},  // a comma never is a decimal mark
        {"", false, {}},
        {"1.5,", false, {}},
        {"abc", false, {}},
        {"1..2", false, {}},
        {"nan", false, {}},
        {"1e999", false, {}},
        {"2,x,3", false, {}},
    };
    for (const Case& c : cases) {
        // The seed of 7 must survive a failure: "2,x,3" breaks at its second part and may not
        // leave the 2 behind.
        engine::Vector3 out(7.f);
        EXPECT_EQ(SkillActionValues::ReadVector(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.v : engine::Vector3(7.f)) << c.text;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SkillActionValuesTest, NumbersAndHitIndexNames) {
    float f = -1.f;
    EXPECT_TRUE(SkillActionValues::ReadFloat(" 0.5 ", f));
    EXPECT_FLOAT_EQ(f, 0.5f);
    for (const char* bad : {"", "0,5", "1.5s", "inf", "--1", "+"}) {
        f = -1.f;
        EXPECT_FALSE(SkillActionValues::ReadFloat(bad, f)) << bad;
        EXPECT_FLOAT_EQ(f, -1.f) << bad;
    }
    int n = -1;
    EXPECT_TRUE(SkillActionValues::ReadInt("12", n));
    EXPECT_EQ(n, 12);
    // 99999999999 is well formed but does not fit a 32-bit int, so it must fail instead of
    // wrapping.
    for (const char* bad : {"1.5", "", "99999999999", "x"}) EXPECT_FALSE(SkillActionValues::ReadInt(bad, n)) << bad;

    struct HitCase {
        const char* text;
        bool ok;
        HitDataIndexName index;
    };
    // A number is accepted as well as a name: 100 gives ULTI_MOVE_BIG, while 51 is refused, as is
    // the name in lower case.
    for (const HitCase& c : {HitCase{"ULTI_MOVE_SMALL", true, HitDataIndexName::ULTI_MOVE_SMALL},
                             HitCase{" ULTI_MOVE_BIG", true, HitDataIndexName::ULTI_MOVE_BIG},
                             HitCase{"100", true, HitDataIndexName::ULTI_MOVE_BIG},
                             HitCase{"ulti_move_small", false, HitDataIndexName::NONE},
                             HitCase{"51", false, HitDataIndexName::NONE}}) {
        HitDataIndexName out = HitDataIndexName::NONE;
        EXPECT_EQ(SkillActionValues::ReadHitIndex(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.index) << c.text;
    }
}

}  // namespace
