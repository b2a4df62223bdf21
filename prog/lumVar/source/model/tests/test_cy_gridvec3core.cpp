/*
 * Checks the conversion between three cell texts and a point in metres, in both directions, and
 * the tag text of a segment. Reading and writing both take the unit from the settings, and writing
 * also takes the number of decimals. One test joins the two directions: it writes points, reads
 * them back and compares them in display units, where the rounding happens.
 */
#include "model/cy_finsegment.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Sets the two settings these tests vary and leaves the others at their defaults.
CYSettings settingsWith(int units, int digits) {
    CYSettings s;
    s.TypeOfUnits = units;
    s.NumberOfDigits = digits;
    return s;
}

} // namespace

// The result is true if all three texts are numbers, yet the point is written in either case. A
// text that is no number gives 0 and the others keep their value: "", "2", "3" returns false with
// (0, 2, 3).
TEST(CYGridVec3Core, ReadsTextsByTheCellRuleIntoMetres) {
    const struct {
        const char* x;
        const char* y;
        const char* z;
        int units;
        bool numbers;
        AiPoint3D point;
    } cases[] = {
        {"1500", "-250", "0", CYUnits_Millimetres, true, {1.5, -0.25, 0}},
        {"1.5", "-0.25", "0", CYUnits_Metres, true, {1.5, -0.25, 0}},
        {"2", "3", "4", 7, true, {2, 3, 4}}, // an unknown unit converts like metres
        {"", "2", "3", CYUnits_Metres, false, {0, 2, 3}},
        {" 12.5", "12.5 ", "1,5", CYUnits_Metres, true, {12.5, 12.5, 1.5}},
        // never the number a text begins with
        {"12.5 m", "1,5,3", "1.2,5", CYUnits_Metres, false, {0, 0, 0}},
        // not numbers: each takes the preset 0
        {"nan", "inf", "1e400", CYUnits_Millimetres, false, {0, 0, 0}},
        {"-inf", "NAN", "-1e400", CYUnits_Metres, false, {0, 0, 0}},
        {nullptr, "1", "1", CYUnits_Metres, false, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.x ? c.x : "(null)") << " " << c.y << " " << c.z);
        // Preset to 9, so a coordinate left unwritten would not pass for the expected 0.
        AiPoint3D p(9, 9, 9);
        EXPECT_EQ(cyReadVec3Texts(c.x, c.y, c.z, settingsWith(c.units, 4), p), c.numbers);
        EXPECT_DOUBLE_EQ(p.x, c.point.x);
        EXPECT_DOUBLE_EQ(p.y, c.point.y);
        EXPECT_DOUBLE_EQ(p.z, c.point.z);
    }
}

// ',' and '.' are each the decimal point, whatever the process locale; more than one is no number, never its
// leading part.
TEST(CYGridVec3Core, DecimalCommaOrPointInAnyProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    // A null result means the locale is not installed and the current one stays in force, so the
    // checks below still run.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    AiPoint3D p;
    // These checks are EXPECT and go on after a failure, so the locale is put back at the end. An
    // ASSERT would return early and leave the German one to the tests that follow.
    EXPECT_TRUE(cyReadVec3Texts("1,5", "2.5", "-0,125", settingsWith(CYUnits_Metres, 4), p));
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, 2.5);
    EXPECT_DOUBLE_EQ(p.z, -0.125);
    EXPECT_FALSE(cyReadVec3Texts("1,5,3", "2.5", "0", settingsWith(CYUnits_Metres, 4), p));
    EXPECT_DOUBLE_EQ(p.x, 0.0);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 not installed: checked in the C locale only";
}

TEST(CYGridVec3Core, WritesInProjectUnitsAndDecimals) {
    const struct {
        AiPoint3D point;
        int units;
        int digits;
        const char* x;
        const char* y;
        const char* z;
    } cases[] = {
        {{1.2345, -0.5, 0}, CYUnits_Millimetres, 2, "1234.50", "-500.00", "0.00"},
        {{12.9, -3.7, 0.2}, CYUnits_Metres, 0, "12", "-3", "0"},
        {{1.25, 0, 0}, CYUnits_Metres, 3, "1.250", "0.000", "0.000"},
    };
    for (const auto& c : cases) {
        AIString x, y, z;
        cyFormatVec3(c.point, settingsWith(c.units, c.digits), x, y, z);
        EXPECT_STREQ(x.text(), c.x);
        EXPECT_STREQ(y.text(), c.y);
        EXPECT_STREQ(z.text(), c.z);
    }
    AIString x, y, z;
    // The number of decimals is capped: 55 asked for, 40 written.
    cyFormatVec3(AiPoint3D(1, 2, 3), settingsWith(CYUnits_Metres, 55), x, y, z);
    const char* dot = std::strchr(x.text(), '.');
    // Must stop the test on failure, since the next line computes with the pointer.
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(std::strlen(dot + 1), 40u);
}

TEST(CYGridVec3Core, WrittenWithNDecimalsReadsBackRoundedInDisplayUnits) {
    const AiPoint3D points[] = {{1.23456789012, -0.000987654, 123.456789}, {-7.5, 0.1251, 1e-7}, {0, 0, 0}};
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        for (int n = 0; n <= 8; ++n) {
            const CYSettings s = settingsWith(units, n);
            for (const AiPoint3D& p : points) {
                SCOPED_TRACE(testing::Message() << "units " << units << " decimals " << n);
                AIString x, y, z;
                cyFormatVec3(p, s, x, y, z);
                AiPoint3D back;
                ASSERT_TRUE(cyReadVec3Texts(x.text(), y.text(), z.text(), s, back));
                // The expected value is formed in display units, because the same number of
                // decimals keeps more in millimetres: with one decimal 0.1251 m reads back as 0.1
                // m, but 125.1 mm stays 125.1 mm. With none, -7.5 m becomes -7, where rounding
                // would give -8.
                const AiPoint3D shown = s.toUnitsVec(p);
                const double scale = std::pow(10.0, n);
                const double in[3] = {shown.x, shown.y, shown.z};
                const AiPoint3D backShown = s.toUnitsVec(back);
                const double out[3] = {backShown.x, backShown.y, backShown.z};
                for (int i = 0; i < 3; ++i) {
                    // 0 decimals truncate toward zero; otherwise rounded to the nearest
                    const double expected = n == 0 ? std::trunc(in[i]) : std::round(in[i] * scale) / scale;
                    // The tolerance grows with the value: 123456.789 mm is compared to about
                    // 1.2e-4 mm, values up to 1 to 1e-9.
                    EXPECT_NEAR(out[i], expected, 1e-9 * std::max(1.0, std::fabs(expected)));
                }
            }
        }
    }
}

// The index is padded to two digits and longer ones are kept whole. An empty name leaves the
// underscore at the end, and a null segment gives an empty text.
TEST(CYGridVec3Core, SegmentTag) {
    EXPECT_STREQ(cySegmentTag(nullptr).text(), "");
    FinSegment a(3.0, 1, 7);
    a.m_name = "S7a";
    EXPECT_STREQ(cySegmentTag(&a).text(), "Seg07_S7a");
    FinSegment b(3.0, 1, 112);
    b.m_name = "P2";
    EXPECT_STREQ(cySegmentTag(&b).text(), "Seg112_P2");
    FinSegment c(3.0, 1, 0);
    EXPECT_STREQ(cySegmentTag(&c).text(), "Seg00_");
}
