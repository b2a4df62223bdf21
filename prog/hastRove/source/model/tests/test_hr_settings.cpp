/*
 * Checks how the settings turn metres into shown numbers and text. A position gets the global
 * offset added and is then scaled to the shown unit, while a bare length is scaled without the
 * offset. Converting a shown position back must return the starting point.
 */
#include "model/hr_settings.h"

#include <gtest/gtest.h>

#include <string>

// Zero or negative digits cut the fraction toward zero, so -2.7 gives -2, and -0.4 gives 0 without
// a minus sign.
TEST(HRSettings, FormatNumberTable) {
    struct Case {
        int digits;
        double value;
        const char* text;
    } cases[] = {
        {4, 1.23456, "1.2346"},
        {0, -2.7, "-2"},
        {-3, 2.7, "2"},
        {0, -0.4, "0"},
        // Global coordinates in millimetres are far beyond the int range: printed whole, never wrapped.
        {0, 5432109876.9, "5432109876"},
        {0, -98765432109.5, "-98765432109"},
    };
    for (const Case& c : cases) {
        HRSettings s;
        s.NumberOfDigits = c.digits;
        EXPECT_STREQ(s.formatNumber(c.value).text(), c.text) << c.digits << " " << c.value;
    }
    HRSettings s;
    s.NumberOfDigits = 50;
    std::string text = s.formatNumber(1.0).text();
    EXPECT_EQ(text.size(), 42u); // "1." and 40 decimals
}

TEST(HRSettings, TwoNumbersInOneLineKeepTheirOwnText) {
    HRSettings s;
    s.NumberOfDigits = 2;
    // Both results are held before the compare; text kept in one shared buffer would make a read
    // 2.25.
    AIString a = s.formatNumber(1.5);
    AIString b = s.formatNumber(2.25);
    EXPECT_STREQ(a.text(), "1.50");
    EXPECT_STREQ(b.text(), "2.25");
}

TEST(HRSettings, DisplayConversionsAndUnits) {
    HRSettings s;
    s.GlobalOffset.set(1000.0, 2000.0, 300.0);
    s.TypeOfUnits = HRUnits_Millimetres;
    // For y: (-2 + 2000) * 1000 = 1998000.
    AiPoint3D shown = s.toDisplay(AiPoint3D(1.5, -2.0, 0.25));
    EXPECT_DOUBLE_EQ(shown.x, 1001500.0);
    EXPECT_DOUBLE_EQ(shown.y, 1998000.0);
    EXPECT_DOUBLE_EQ(shown.z, 300250.0);
    AiPoint3D back = s.fromDisplay(shown);
    EXPECT_NEAR(back.x, 1.5, 1e-9);
    EXPECT_NEAR(back.y, -2.0, 1e-9);
    EXPECT_NEAR(back.z, 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(s.toDisplayUnits(0.002), 2.0);
    EXPECT_STREQ(s.formatLength(0.0125).text(), "12.5000");

    // A type outside the known units, here 7, keeps metres and is labelled undefined.
    const struct {
        int type;
        const char* label;
        double factor;
    } units[] = {{0, "[m]", 1.0}, {1, "[mm]", 1000.0}, {7, "undefined", 1.0}};
    for (const auto& u : units) {
        HRSettings t;
        t.TypeOfUnits = u.type;
        EXPECT_STREQ(t.unitsLabel(), u.label);
        EXPECT_DOUBLE_EQ(t.toDisplayUnits(2.0), 2.0 * u.factor);
    }
}
