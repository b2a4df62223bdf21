/*
 * Runs cyReadCellNumber over a table of cell texts and checks both its result and what it leaves
 * in the output double, so that a refused text is seen to keep the 7 put there beforehand.
 */
#include "model/cy_cellnumber.h"

#include <gtest/gtest.h>

// Never the leading part of a text that is not one number: that keeps the preset.
TEST(CYCellNumber, WholeTextOrThePreset) {
    const struct {
        const char* text;
        bool number;
        double value; // with the preset 7
    } cases[] = {
        {"12.5", true, 12.5},  {" 12.5", true, 12.5}, {"\t-3e2", true, -300}, {"+4", true, 4},
        {"12.5 ", true, 12.5}, {"1,5", true, 1.5},    {"", false, 7},         {"   ", false, 7},
        {"abc", false, 7},     {"-", false, 7},       {"+-1", false, 7},      {"1e999", false, 7},
        {"-1e999", false, 7},  {"nan", false, 7},     {"inf", false, 7},      {".5", true, 0.5},
        {"2.", true, 2},       {"0.002x", false, 7},  {"1e-5", true, 1e-5},   {"-0,125", true, -0.125},
        {"1,5e3", true, 1500}, {"12,5,3", false, 7},  {"1.2,5", false, 7},    {"0x10", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set anew for each case, so that a value read by the case before cannot pass for the kept
        // preset.
        double v = 7;
        EXPECT_EQ(cyReadCellNumber(c.text, &v), c.number);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    double v = 7;
    EXPECT_FALSE(cyReadCellNumber(nullptr, &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(cyReadCellNumber("1", nullptr));
}
