#include "ai_gllabelspace.h"

#include <gtest/gtest.h>

#include <limits>

TEST(AiGlLabelSpace, ALabelIsTakenOnlyWhereNoneIsYet) {
    AiGlLabelSpace space;
    ASSERT_TRUE(space.claim(100, 100, 160, 112));
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x0, y0, x1, y1;
        bool taken;
        const char* what;
    } cases[] = {
        {150, 105, 210, 117, false, "overlapping the first"},
        {161.5, 100, 220, 112, true, "beside it, more than the gap away"},
        {160.5, 112.5, 170, 125, false, "within the gap of the first's corner"},
        {100, 200, 160, 212, true, "below it"},
        {-1e6, -1e6, -1e6 + 60, -1e6 + 12, true, "far off, in a clamped cell"},
        {-1e6 + 10, -1e6, -1e6 + 70, -1e6 + 12, false, "far off, on the one there"},
        {0, 0, inf, 12, false, "not finite"},
        {10, 10, 5, 20, false, "turned over"},
        {0, 0, 1e9, 12, false, "wider than any screen"},
        {64, 64, 64, 64, true, "a point on a cell corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(space.claim(c.x0, c.y0, c.x1, c.y1), c.taken) << c.what;
    EXPECT_EQ(space.count(), 5u);
    space.clear();
    EXPECT_EQ(space.count(), 0u);
    EXPECT_TRUE(space.claim(150, 105, 210, 117)) << "a new frame has room again";
}

// A label wider than a cell is found from every cell it covers.
TEST(AiGlLabelSpace, AWideLabelIsSeenFromEveryCellItCovers) {
    AiGlLabelSpace space;
    ASSERT_TRUE(space.claim(10, 10, 400, 20));
    for (double x = 30; x < 400; x += 30)
        EXPECT_FALSE(space.claim(x, 12, x + 5, 18)) << x;
}
