/*
 * Fixes the defaults of the settings, what an assignment carries over, and the exact texts and
 * numbers that the helpers return. Numbers are formatted in two ways: the member takes the digits
 * from the settings object, the free function takes them as an argument along with the string to
 * fill. Lengths go through the unit conversion first and are formatted afterwards. Most texts are
 * compared letter by letter, so a changed spelling fails here.
 */
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

TEST(CYSettings, Defaults) {
    CYSettings s;
    EXPECT_EQ(s.NumberOfDigits, 4);
    EXPECT_EQ(s.TypeOfUnits, 0);
    EXPECT_EQ(s.TypeOfInMeas, 1);
    EXPECT_EQ(s.TypeOfOutMeas, 1);
    EXPECT_EQ(s.LongLineCountPaSeg, 1);
    EXPECT_EQ(s.FitMouldWithWeight, 0);
    EXPECT_EQ(s.m_castYardData, nullptr);
    EXPECT_EQ(s.m_alertTolerances[CYAlert_FactorWarn], 0.8);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(s.m_alertTolerances[i], 0.5) << i;
    for (int i = 4; i < kCyAlertToleranceCount; ++i)
        EXPECT_EQ(s.m_alertTolerances[i], 0.002) << i;
    // The entries start at 1, so that each of the four must really be written.
    double group[4] = {1, 1, 1, 1};
    cyDefaultTolerances(group);
    for (double g : group)
        EXPECT_EQ(g, 0.002);
}

// Assignment takes over the user's values but not the two pointers, the release-test flag or the
// scratch text. Both sides therefore get different pointers beforehand, to show whose are left
// afterwards.
TEST(CYSettings, CopyKeepsTheCopysOwnReferences) {
    CYSettings project;
    project.NumberOfDigits = 2;
    project.TypeOfUnits = 1;
    project.FitMouldWithWeight = 1;
    project.m_measDevTxtMode = 1;
    project.m_alertTolerances[CYAlert_GlobalPos + 3] = 0.01;
    // These addresses are made up and belong to no object. The test only compares them and must
    // never follow them.
    project.m_castYardData = reinterpret_cast<CYCastYardData*>(0x10);
    project.m_relTestEngine = reinterpret_cast<GuiRelTestEngIFA*>(0x20);
    // Formatting a number first makes the scratch check below meaningful: the source has been used
    // when it is copied.
    project.formatNumber(1.5);

    CYSettings dialogCopy;
    dialogCopy.m_castYardData = reinterpret_cast<CYCastYardData*>(0x30);
    dialogCopy.m_relTestEngine = reinterpret_cast<GuiRelTestEngIFA*>(0x40);
    dialogCopy.m_isReleaseTest = 1;
    dialogCopy = project;
    EXPECT_EQ(dialogCopy.NumberOfDigits, 2);
    EXPECT_EQ(dialogCopy.TypeOfUnits, 1);
    EXPECT_EQ(dialogCopy.FitMouldWithWeight, 1);
    EXPECT_EQ(dialogCopy.m_measDevTxtMode, 1);
    EXPECT_EQ(dialogCopy.m_alertTolerances[CYAlert_GlobalPos + 3], 0.01);
    EXPECT_EQ(dialogCopy.m_castYardData, reinterpret_cast<CYCastYardData*>(0x30));
    EXPECT_EQ(dialogCopy.m_relTestEngine, reinterpret_cast<GuiRelTestEngIFA*>(0x40));
    EXPECT_EQ(dialogCopy.m_isReleaseTest, 1);
    EXPECT_TRUE(dialogCopy.m_scratch.isEmpty());
}

TEST(CYSettings, FormatNumber) {
    struct Case {
        int digits;
        double value;
        const char* text;
    } cases[] = {
        {0, 2.7, "2"},
        {0, -2.7, "-2"},
        {0, -0.4, "0"}, // as "%d" of the truncated value: no "-0"
        {-3, 7.9, "7"},
        {4, 3.14159, "3.1416"},
        {1, -0.04, "-0.0"},
        {0, 1e12, "1000000000000"}, // beyond the int range: no undefined conversion
        {0, -3e9, "-3000000000"},
        {0, 2147483647.9, "2147483647"},
        {0, -2147483648.5, "-2147483648"},
    };
    CYSettings s;
    for (const Case& c : cases) {
        s.NumberOfDigits = c.digits;
        EXPECT_STREQ(s.formatNumber(c.value), c.text) << c.digits << " " << c.value;
    }
    // The count of digits stops at 40: "1." has 2 characters and 40 digits follow, 42 in all.
    s.NumberOfDigits = 45;
    std::string many = s.formatNumber(1.0);
    EXPECT_EQ(many.size(), 2u + 40u);

    s.NumberOfDigits = 0;
    // The text is searched and not compared, because the printed form of a NaN may carry more than
    // these three letters.
    std::string nan = s.formatNumber(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nan.find("nan"), std::string::npos);
    EXPECT_STREQ(s.formatNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_STREQ(s.formatNumber(-std::numeric_limits<double>::infinity()), "-inf");
    std::string huge = s.formatNumber(-1e300);
    // A minus sign and the 301 digits of 1e300 make 302 characters, so the text has no small fixed
    // length limit.
    EXPECT_EQ(huge.size(), 302u);

    AIString text("old");
    EXPECT_STREQ(cyFormatNumber(-2.7, 0, text).text(), "-2");
    EXPECT_STREQ(cyFormatNumber(0.5, 50, text).text(), "0.5000000000000000000000000000000000000000");
}

TEST(CYSettings, TruncatedNumbersMatchIntTextInsideTheIntRange) {
    std::mt19937 rng(6105);
    // The bounds keep each value inside the int range, since the cast to int below is undefined
    // outside it.
    std::uniform_real_distribution<double> wide(-2147483648.0, 2147483647.0);
    std::uniform_real_distribution<double> small(-3.0, 3.0);
    AIString text;
    char expected[32];
    for (int i = 0; i < 2000; ++i) {
        // Odd passes draw from the whole range and even ones from -3 to 3. The wide draw would
        // hardly ever hit values between -1 and 0, where a "-0" could appear.
        double v = i % 2 ? wide(rng) : small(rng);
        std::snprintf(expected, sizeof(expected), "%d", static_cast<int>(v));
        EXPECT_STREQ(cyFormatNumber(v, 0, text).text(), expected) << v;
    }
}

TEST(CYSettings, UnitsAndFormatLength) {
    CYSettings s;
    EXPECT_EQ(s.toUnits(0.25), 0.25);
    EXPECT_STREQ(s.formatLength(0.0125), "0.0125");
    s.TypeOfUnits = 1;
    EXPECT_EQ(s.toUnits(0.25), 250.0);
    EXPECT_EQ(s.fromUnits(250.0), 0.25);
    // In millimetres 0.0125 becomes 12.5 and is then written with the four default digits.
    EXPECT_STREQ(s.formatLength(0.0125), "12.5000");
    AiPoint3D v = s.toUnitsVec(AiPoint3D(0.001, -2, 0));
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.y, -2000.0);
    AiPoint3D back = s.fromUnitsVec(v);
    EXPECT_DOUBLE_EQ(back.x, 0.001);
    // A unit type other than 1 leaves the values as they are; 2 behaves like 0.
    AiPoint3D copy = cyVecToUnits(AiPoint3D(1, 2, 3), 2);
    EXPECT_EQ(copy.z, 3.0);
    EXPECT_EQ(cyVecFromUnits(AiPoint3D(1000, 0, 0), 1).x, 1.0);
}

TEST(CYSettings, Tolerances) {
    double tol[4] = {0.5, 0.25, 1.0, 0.0};
    // The differences can be held exactly in binary, so this really tests equality and not a
    // rounding error. The sign does not matter: -0.25 is held against 0.25.
    EXPECT_FALSE(cyVecDiffExceeds(AiPoint3D(0, 0, 0), AiPoint3D(0.5, -0.25, 1.0), tol)); // equal is not beyond
    EXPECT_TRUE(cyVecDiffExceeds(AiPoint3D(0, 0, 0), AiPoint3D(0, 0.2500001, 0), tol));
    EXPECT_TRUE(cyVecDiffExceeds(AiPoint3D(0, 0, -1.5), AiPoint3D(0, 0, 0), tol));
    double a[4] = {1, 0.1, 3, 0.002};
    double b[4] = {0.5, 0.2, 3, 0.001};
    double m[4];
    cyMinTolerances(m, a, b);
    EXPECT_EQ(m[0], 0.5);
    EXPECT_EQ(m[1], 0.1);
    EXPECT_EQ(m[2], 3.0);
    EXPECT_EQ(m[3], 0.001);
}

TEST(CYSettings, VocabularyTexts) {
    const char* valOI[] = {"degAlf", "degBet", "degGam", "dX", "dY", "dZ", "dL", "dO"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(cyAlertValueName(i), valOI[i]);
    EXPECT_STREQ(cyAlertValueName(8), "unknown");
    EXPECT_TRUE(cyUnitsLabel(0) == "[m]");
    EXPECT_TRUE(cyUnitsLabel(1) == "[mm]");
    EXPECT_TRUE(cyUnitsLabel(2) == "undefined");
    EXPECT_STREQ(cyMeasTypeText(0), "Offset");
    EXPECT_STREQ(cyMeasTypeText(1), "Absolute");
    EXPECT_STREQ(cyMeasTypeText(-1), "undefined");
    EXPECT_STREQ(cyCoordSystemText(1), "Casting Yard");
    EXPECT_STREQ(cyCoordSystemText(2), "Local");
    EXPECT_STREQ(cyCoordSystemText(3), "undefined");
    AIString label("x");
    EXPECT_STREQ(cyTopoHintLabel(label, "Cent").text(), "TH: Cent");

    EXPECT_STREQ(cyViewSwitchName(0), "NGL_View_Constr");
    EXPECT_STREQ(cyViewSwitchName(16), "NGL_View_LinkSl");
    EXPECT_STREQ(cyViewSwitchName(17), "NGL_View_MoASys");
    EXPECT_STREQ(cyViewSwitchName(27), "NGL_View_MoTopH");
    EXPECT_STREQ(cyViewSwitchName(28), "unknown");
    EXPECT_STREQ(cyViewSwitchName(-1), "unknown");
    EXPECT_STREQ(cySliderName(2), "NGL_SlidExagerate_MouldEr");
    EXPECT_STREQ(cySliderName(3), "unknown");

    EXPECT_STREQ(cyFitModeText(0), "fit all");
    EXPECT_STREQ(cyFitModeText(4), "skip x,y");
    EXPECT_STREQ(cyFitModeText(7), "skip x");
    EXPECT_STREQ(cyFitModeText(8), "undefined");

    const char* skip[] = {"All", "None", "X", "Y", "Z", "XY", "XZ", "YZ"};
    // The texts must also lead back to their numbers, so both tables have to change together.
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(cySurvSkipText(i), skip[i]);
        EXPECT_EQ(cySurvSkipFromText(skip[i]), i);
    }
    EXPECT_STREQ(cySurvSkipText(8), "undefined");
    // The comparison is case-sensitive: "xy" is not "XY", which would give 5. Unknown text and
    // null both yield 0, the same number as "All".
    EXPECT_EQ(cySurvSkipFromText("xy"), 0);
    EXPECT_EQ(cySurvSkipFromText(nullptr), 0);
    EXPECT_STREQ(cyCpFitTypeText(3), "Z");
    EXPECT_STREQ(cyCpFitTypeText(4), "unknown");
}
