#include "ai_gllabelspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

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

// Most claims in a crowded view end at the pixels marked inside the rectangles taken: the answers stay those of
// comparing with every rectangle taken, on whole pixels and between them, beyond the marked pixels, frame after frame.
TEST(AiGlLabelSpace, ACrowdedSpaceAnswersAsComparingEveryRectangle) {
    struct Box {
        double x0, y0, x1, y1;
    };
    const struct {
        const char* what;
        double from, to; // of the corners, in x and y
        bool wholePixels;
    } cases[] = {
        {"crowded, between pixels", -20, 300, false},
        {"crowded, on whole pixels", -20, 300, true},
        {"spread beyond the marked pixels", -20, 9000, false},
    };
    AiGlLabelSpace space;
    std::mt19937 random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        space.clear();
        std::vector<Box> taken;
        std::uniform_real_distribution<double> corner(c.from, c.to), width(0.0, 60.0), height(0.0, 17.0);
        size_t refused = 0;
        for (int i = 0; i < 3000; ++i) {
            Box b{corner(random), corner(random), 0, 0};
            b.x1 = b.x0 + width(random);
            b.y1 = b.y0 + height(random);
            if (c.wholePixels)
                b = {std::floor(b.x0), std::floor(b.y0), std::floor(b.x1), std::floor(b.y1)};
            const double g = AiGlLabelSpace::kGapPixels;
            bool overlaps = false;
            for (const Box& t : taken)
                overlaps = overlaps || (b.x0 - g < t.x1 && t.x0 < b.x1 + g && b.y0 - g < t.y1 && t.y0 < b.y1 + g);
            ASSERT_EQ(space.claim(b.x0, b.y0, b.x1, b.y1), !overlaps) << i;
            if (!overlaps)
                taken.push_back(b);
            refused += overlaps;
        }
        EXPECT_EQ(space.count(), taken.size());
        EXPECT_GT(refused, 0u);
    }
}

// A label of a picture is taken only where it can be read and reaches into the picture.
TEST(AiGlLabelSpace, InAPictureOnlyReadableLabelsThatReachIntoIt) {
    const double nan = std::nan("");
    const struct {
        const char* what;
        double x0, y0, x1, y1, height;
        bool taken;
    } cases[] = {
        // Offered in this order to one 400 x 300 picture.
        {"first label", 10, 10, 60, 22, 12, true},
        {"too small to read", 200, 200, 220, 205, 5, false},
        {"just readable", 200, 200, 220, 206, AiGlLabelSpace::kMinTextPixels, true},
        {"wholly left of the picture", -80, 100, -1, 112, 12, false},
        {"reaching in from the left", -30, 100, 20, 112, 12, true},
        {"wholly below the picture", 100, 301, 150, 313, 12, false},
        {"reaching out at the far corner", 380, 290, 460, 302, 12, true},
        {"over the first", 30, 15, 90, 27, 12, false},
        {"height not a number", 100, 50, 180, 62, nan, false},
    };
    AiGlLabelSpace space;
    size_t taken = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(space.claimInPicture(c.x0, c.y0, c.x1, c.y1, c.height, 400, 300), c.taken);
        taken += c.taken ? 1 : 0;
        EXPECT_EQ(space.count(), taken);
    }
}
