// Which labels a frame keeps: readable, inside the picture, overlapping none placed before.
#include "diagram/ai_labelplacer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AiLabelPlacer, KeepsTheFirstOfOverlappingBoxes) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1, height;
        bool placed;
    };
    // Offered in this order to one 400 x 300 picture.
    const Case cases[] = {
        {"first label", 10, 10, 60, 22, 12, true},
        {"the same place again", 10, 10, 60, 22, 12, false},
        {"overlapping by a pixel", 59, 21, 120, 33, 12, false},
        {"touching edge to edge", 60, 10, 110, 22, 12, true},
        {"below, touching", 10, 22, 60, 34, 12, true},
        {"across several grid cells, over the first", 0, 0, 300, 15, 12, false},
        {"too small to read", 200, 200, 220, 205, 5, false},
        {"just readable", 200, 200, 220, 206, kAiMinLabelPixels, true},
        {"wholly left of the picture", -80, 100, -1, 112, 12, false},
        {"reaching in from the left", -30, 100, 20, 112, 12, true},
        {"wholly above the picture", 100, 301, 150, 313, 12, false},
        {"reaching out at the far corner", 380, 290, 460, 302, 12, true},
        {"not a number", std::nan(""), 50, 80, 62, 12, false},
        {"reversed box", 80, 62, 20, 50, 12, false},
    };
    AiLabelPlacer placer(400, 300);
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placer.place(c.x0, c.y0, c.x1, c.y1, c.height), c.placed);
        placed += c.placed ? 1 : 0;
        EXPECT_EQ(placer.placedCount(), placed);
    }
}

// A pile of labels on one spot keeps one; spread apart by a zoom, all of them.
TEST(AiLabelPlacer, APileKeepsOneAndAZoomSpreadsThem) {
    const int n = 200;
    AiLabelPlacer pile(1280, 1024);
    for (int i = 0; i < n; ++i)
        pile.place(600 + i * 0.1, 500, 660 + i * 0.1, 512, 12);
    EXPECT_EQ(pile.placedCount(), 1);

    AiLabelPlacer zoomed(1280, 1024);
    for (int i = 0; i < n; ++i)
        zoomed.place((i % 20) * 64, (i / 20) * 16, (i % 20) * 64 + 60, (i / 20) * 16 + 12, 12);
    EXPECT_EQ(zoomed.placedCount(), n);
}
