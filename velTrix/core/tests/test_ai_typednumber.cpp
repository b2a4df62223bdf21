/*
 * Table-driven checks of reading a typed number into a double and into an int. A row gives the
 * text, whether it counts as a number and the value expected. The loops preset the output variable
 * to 77 and compare both the answer and the variable, so a refused text must also leave the
 * variable alone.
 */
#include "ai_typednumber.h"

#include <gtest/gtest.h>

namespace {

// No row expects 77, so a reader that refused '12a' but still stored 12 fails the second
// comparison.
const double kUntouched = 77.0;

TEST(AiTypedNumber, DoubleTakesCommaOrPointAndOnlyTheWholeText) {
    struct Case {
        const char* text;
        bool number;
        double expected;
    } const cases[] = {
        {"12,5", true, 12.5},
        {"-0,125", true, -0.125},
        {"1,5e3", true, 1500.0},
        {" 12.5 ", true, 12.5},
        {"12.5", true, 12.5},
        {"0,125", true, 0.125},
        {"-3,75", true, -3.75},
        {"12,", true, 12.0},
        {",5", true, 0.5},
        {"12", true, 12.0},
        // Never the leading part of a text that is more than one number.
        {"12,5,3", false, 0.0},
        {"1.2,5", false, 0.0},
        {"1,2.5", false, 0.0},
        {"12a", false, 0.0},
        {"12 5", false, 0.0},
        {"", false, 0.0},
        {"   ", false, 0.0},
        {",", false, 0.0},
        {"-", false, 0.0},
        {"nan", false, 0.0},
        {"inf", false, 0.0},
        {"0x10", false, 0.0},
        {"1e999", false, 0.0},
        {"-1e999", false, 0.0},
        {nullptr, false, 0.0},
    };
    for (const Case& c : cases) {
        double value = kUntouched;
        const char* shown = c.text ? c.text : "(null)";
        EXPECT_EQ(aiReadTypedDouble(c.text, &value), c.number) << "'" << shown << "'";
        // Exact comparison works because the expected values, such as 12.5, -0.125 and 1500, have
        // exact binary forms.
        EXPECT_EQ(value, c.number ? c.expected : kUntouched) << "'" << shown << "'";
    }
}

TEST(AiTypedNumber, IntMustBeWholeAndInRange) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int;
    // one step further, -2147483649, is refused.
    struct Case {
        const char* text;
        bool number;
        int expected;
    } const cases[] = {
        {"12", true, 12},
        {"12,0", true, 12},
        {"-7.0", true, -7},
        {" 3 ", true, 3},
        {"1e3", true, 1000},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"12,5", false, 0},
        {"0,5", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1e10", false, 0},
        {"12,0,0", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        int value = 77;
        EXPECT_EQ(aiReadTypedInt(c.text, &value), c.number) << "'" << c.text << "'";
        EXPECT_EQ(value, c.number ? c.expected : 77) << "'" << c.text << "'";
    }
}

} // namespace
