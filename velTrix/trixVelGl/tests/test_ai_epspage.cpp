/*
 * Runs one table of orientation and paper codes through the paper size, the drawing area and its
 * aspect, deriving the last two from the expected size.
 */
#include "ai_epspage.h"

#include <gtest/gtest.h>

namespace {

TEST(AiEpsPage, PaperAreaAndAspect) {
    struct Case {
        int orientation, paper;
        int width, height;
    };
    // Orientation 1 swaps the sides; a code other than 0 or 1 in either place gives 500 x 500.
    const Case cases[] = {
        {0, 0, 591, 841}, {1, 0, 841, 591}, {0, 1, 841, 1190}, {1, 1, 1190, 841},
        {2, 0, 500, 500}, {0, 2, 500, 500}, {-1, 1, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " paper " << c.paper);
        int w = 0, h = 0;
        aiEpsPaperSize(w, h, c.orientation, c.paper);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        double llx, lly, urx, ury;
        aiEpsDrawingArea(llx, lly, urx, ury, c.orientation, c.paper);
        EXPECT_EQ(llx, 75);
        EXPECT_EQ(lly, 60);
        EXPECT_EQ(urx, c.width - 75);
        EXPECT_EQ(ury, c.height - 110);
        EXPECT_DOUBLE_EQ(aiEpsDrawingAspect(c.orientation, c.paper), double(c.height - 170) / (c.width - 150));
    }
    // For 591 x 841: (841 - 170) / (591 - 150).
    EXPECT_DOUBLE_EQ(aiEpsDrawingAspect(0, 0), 671.0 / 441.0);
    EXPECT_DOUBLE_EQ(aiEpsDrawingAspect(2, 2), 330.0 / 350.0);
}

} // namespace
