/*
 * Checks the drawing helpers that can be called without a GL context: which GLUT bitmap font a
 * size, index or name picks, how Latin-1 text becomes ASCII, and the tables of line stipples and
 * 3D display types. The chosen font and the device scale are kept between calls and shared by the
 * tests, so the tests that change them end with font index 1 and a scale of 1.
 */
#include "ai_glhelpers.h"

#include "ai_string.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

TEST(AiGlHelpers, GlutFontBySizeIndexAndName) {
    struct Case {
        int size;
        int index;
        void* font;
    };
    // A size between two fonts takes the larger one: 11 gives the 12 font, 16 the 18 font. 0 gives
    // the smallest and 400 stays at the largest.
    const Case cases[] = {
        {0, 0, GLUT_BITMAP_HELVETICA_10},    {10, 0, GLUT_BITMAP_HELVETICA_10},    {11, 1, GLUT_BITMAP_HELVETICA_12},
        {12, 1, GLUT_BITMAP_HELVETICA_12},   {13, 2, GLUT_BITMAP_8_BY_13},         {14, 3, GLUT_BITMAP_9_BY_15},
        {15, 3, GLUT_BITMAP_9_BY_15},        {16, 4, GLUT_BITMAP_HELVETICA_18},    {18, 4, GLUT_BITMAP_HELVETICA_18},
        {19, 5, GLUT_BITMAP_TIMES_ROMAN_24}, {400, 5, GLUT_BITMAP_TIMES_ROMAN_24},
    };
    for (const Case& c : cases) {
        aiSetGlutFontBySize(c.size);
        EXPECT_EQ(aiGlutFontIndex(), c.index) << c.size;
        EXPECT_EQ(aiGlutFont(), c.font) << c.size;
    }

    // 7 and -1 lie outside the indices 0 to 5 and leave the earlier choice of 2 in place, which
    // the next checks still see.
    aiSetGlutFontByIndex(2);
    aiSetGlutFontByIndex(7);
    aiSetGlutFontByIndex(-1);
    EXPECT_EQ(aiGlutFont(), GLUT_BITMAP_8_BY_13);
    // The scale is the font's size over 12, as a rounded constant: 13 / 12 computed in full would
    // differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(aiGlutFontScale(), 1.0833);
    aiSetGlutFontByIndex(0);
    EXPECT_DOUBLE_EQ(aiGlutFontScale(), 0.833333);

    const char* names[] = {"10", "12", "13", "15", "18", "24"};
    for (int i = 0; i < kAiGlutFontCount; ++i) {
        EXPECT_STREQ(aiGlutFontName(i), names[i]);
        EXPECT_EQ(aiGlutFontIndexFromName(names[i]), i);
    }
    EXPECT_STREQ(aiGlutFontName(9), "12");
    EXPECT_STREQ(aiGlutFontName(-1), "12");
    // A name has to match as a whole, so "180" is not taken for "18"; unknown, empty and null
    // names fall back to index 1.
    EXPECT_EQ(aiGlutFontIndexFromName("14"), 1);
    EXPECT_EQ(aiGlutFontIndexFromName("180"), 1);
    EXPECT_EQ(aiGlutFontIndexFromName(""), 1);
    EXPECT_EQ(aiGlutFontIndexFromName(nullptr), 1);
    aiSetGlutFontByIndex(1);
}

// Line widths, point sizes and bitmap fonts follow the device scale the canvas drawing now set.
TEST(AiGlHelpers, DeviceScaleTakesLargerBitmapFonts) {
    // The font's size times the scale picks the font: 12 * 1.5 = 18, 10 * 1.5 = 15, and 24 * 2 =
    // 48 stays at the largest. Keep a scale that falls back to 1 as the last case, since the check
    // after the loop and later tests rely on it.
    const struct {
        double scale;
        int index;
        void* font;
    } cases[] = {
        {1.0, 1, GLUT_BITMAP_HELVETICA_12}, {2.0, 1, GLUT_BITMAP_TIMES_ROMAN_24}, {1.5, 1, GLUT_BITMAP_HELVETICA_18},
        {1.5, 0, GLUT_BITMAP_9_BY_15},      {2.0, 5, GLUT_BITMAP_TIMES_ROMAN_24}, {0.0, 1, GLUT_BITMAP_HELVETICA_12},
        {-3.0, 2, GLUT_BITMAP_8_BY_13},
    };
    for (const auto& c : cases) {
        aiGlSetDeviceScale(c.scale);
        aiSetGlutFontByIndex(c.index);
        EXPECT_EQ(aiGlutFont(), c.font) << c.scale << " " << c.index;
    }
    EXPECT_EQ(aiGlDeviceScale(), 1.0) << "a scale GTK cannot give draws as at 1";
    aiSetGlutFontByIndex(1);
}

TEST(AiGlHelpers, TextToAscii) {
    AIString out("old");
    // The literal is split because the "e" would otherwise be read as a further hex digit of \xDF.
    // \xE9 and \xB0 have no replacement and pass through unchanged.
    aiGlTextToAscii(out, "Gr\xF6\xDF"
                         "e \xC4\xD6\xDC\xE4\xFC \xE9\xB0");
    EXPECT_STREQ(out.text(), "Groesse AeOeUeaeue \xE9\xB0");
    aiGlTextToAscii(out, nullptr);
    EXPECT_STREQ(out.text(), "");
}

TEST(AiGlHelpers, StipplesAndDisplayTypes) {
    // Type 5, like -1 below, is outside the table and gets the pattern of type 0.
    const unsigned short patterns[] = {0x0707, 0xFFC0, 0xF0F0, 0xFF18, 0xFAFA, 0x0707};
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(aiGlLineStipplePattern(type), patterns[type]) << type;
    EXPECT_EQ(aiGlLineStipplePattern(-1), 0x0707);

    // The three tables run in parallel over the display type: type 1 draws a mesh in the contrast
    // colour, type 2 uses that colour with neither mesh nor points.
    const bool mesh[] = {true, true, false, false, false};
    const bool points[] = {false, false, false, true, false};
    const bool contrast[] = {false, true, true, false, false};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(aiArea3DDrawsMesh(t), mesh[t]) << t;
        EXPECT_EQ(aiArea3DDrawsPoints(t), points[t]) << t;
        EXPECT_EQ(aiArea3DUsesContrastColour(t), contrast[t]) << t;
    }
}

} // namespace
