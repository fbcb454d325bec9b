/*
 * Runs HTML colour texts through the parser and compares the result channel by channel, for
 * accepted and refused input alike.
 */
#include "engine/math/ColorUtility.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ColorUtility;

TEST(ColorUtilityTest, HtmlColourTexts) {
    struct Case {
        const char* text;
        bool ok;
        Color c;
    };
    // Two hex digits make a channel, so 52 is 82 / 255; in the short form a digit stands for a
    // doubled one, F for FF. Alpha is 1 unless given.
    const Case cases[] = {
        {"#520052", true, {82 / 255.f, 0.f, 82 / 255.f, 1.f}},
        {"#15001a", true, {21 / 255.f, 0.f, 26 / 255.f, 1.f}},
        {"#F0F", true, {1.f, 0.f, 1.f, 1.f}},
        {"#FF000080", true, {1.f, 0.f, 0.f, 128 / 255.f}},
        {"red", true, {1.f, 0.f, 0.f, 1.f}},
        {"520052", false, {}},
        {"#52005", false, {}},
        {"#52G052", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        // A recognisable grey shows that a refused text leaves the output untouched.
        Color out(0.25f, 0.25f, 0.25f, 0.25f);
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        const Color want = c.ok ? c.c : Color(0.25f, 0.25f, 0.25f, 0.25f);
        EXPECT_NEAR(out.r, want.r, 1e-6f) << c.text;
        EXPECT_NEAR(out.g, want.g, 1e-6f) << c.text;
        EXPECT_NEAR(out.b, want.b, 1e-6f) << c.text;
        EXPECT_NEAR(out.a, want.a, 1e-6f) << c.text;
    }
}
