/*
 * Tests conversions from double to integer types by cutting, rounding or clamping. The checked
 * ones answer false for a value out of range or NaN, while the clamping ones give a result within
 * the bounds for any input.
 */
#include "ai_checkedint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(AiCheckedInt, ToIntTakesWhatFitsAndLeavesTheTargetOtherwise) {
    // The range applies to the value after cutting toward zero: 2147483647.9 fits as 2147483647,
    // while 2147483648.0 does not.
    struct Case {
        double value;
        bool fits;
        int expected;
    } const cases[] = {
        {0.0, true, 0},
        {-0.9, true, 0},
        {2.9, true, 2},
        {-2.9, true, -2},
        {2147483647.0, true, 2147483647},
        {2147483647.9, true, 2147483647},
        {2147483648.0, false, 0},
        {-2147483648.0, true, -2147483647 - 1},
        {-2147483648.9, true, -2147483647 - 1},
        {-2147483649.0, false, 0},
        {1.7e308, false, 0},
        {-1.7e308, false, 0},
        {1e-310, true, 0},
        {kInf, false, 0},
        {-kInf, false, 0},
        {kNan, false, 0},
    };
    for (const Case& c : cases) {
        // 77 is no case's expected value, so it shows that a refused conversion left the target
        // alone.
        int out = 77;
        EXPECT_EQ(aiToInt(c.value, &out), c.fits) << c.value;
        EXPECT_EQ(out, c.fits ? c.expected : 77) << c.value;
    }
}

TEST(AiCheckedInt, WiderAndUnsignedTargets) {
    int64_t wide = 0;
    EXPECT_TRUE(aiToInteger<int64_t>(1e15, &wide));
    EXPECT_EQ(wide, 1000000000000000LL);
    EXPECT_FALSE(aiToInteger<int64_t>(9.3e18, &wide));
    EXPECT_FALSE(aiToInteger<int64_t>(kNan, &wide));
    size_t size = 5;
    EXPECT_FALSE(aiToInteger<size_t>(-1.0, &size));
    EXPECT_EQ(size, 5u);
    // Cut to 0 before the range check, so it fits an unsigned type although -1.0 does not.
    EXPECT_TRUE(aiToInteger<size_t>(-0.5, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(aiToInteger<size_t>(1.9e19, &size));
}

TEST(AiCheckedInt, ClampHoldsEveryValueWithinItsBounds) {
    // NaN has no nearest bound; it gives the lower one.
    struct Case {
        double value;
        int expected;
    } const cases[] = {
        {3.7, 3}, {-1.0, 0}, {1e308, 9}, {-1e308, 0}, {kInf, 9}, {-kInf, 0}, {kNan, 0}, {9.5, 9}, {1e-310, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiClampToInt(c.value, 0, 9), c.expected) << c.value;
    // Halves go away from zero: -2.5 gives -3, not -2.
    EXPECT_EQ(aiRoundClampToInt(2.5, -5, 5), 3);
    EXPECT_EQ(aiRoundClampToInt(-2.5, -5, 5), -3);
    int rounded = 0;
    EXPECT_TRUE(aiRoundToInt(2147483646.6, &rounded));
    EXPECT_EQ(rounded, 2147483647);
    // Rounds up to 2147483648, one past the largest int, though cutting would make it fit.
    EXPECT_FALSE(aiRoundToInt(2147483647.5, &rounded));
}

} // namespace
