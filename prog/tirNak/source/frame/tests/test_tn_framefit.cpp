/*
 * Checks how tnFitFrames spreads a set of rectangles over a client area without overlap. The
 * function changes the rectangles in place and returns a result code, with an optional text for
 * failures. The tests cover a single frame, touching frames, one marked frame among fixed ones,
 * the refusals and a series of random sets. The random runs accept a refusal, but only with an
 * error text; a set reported as done must pass expectArranged.
 */
#include "frame/tn_framefit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Turns a size into the far edges that TNFitRect holds: rect(30, 40, 50, 60) has right 80 and
// bottom 100.
TNFitRect rect(int x, int y, int w, int h, bool marked = false) {
    return TNFitRect{x, y, x + w, y + h, marked};
}

void expectArranged(const std::vector<TNFitRect>& rects, int cw, int ch) {
    for (size_t i = 0; i < rects.size(); ++i) {
        const TNFitRect& r = rects[i];
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, cw - kFitReserve);
        EXPECT_LE(r.bottom, ch - kFitReserve);
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
        // Starting at i + 1 compares each pair once and no rectangle with itself.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(tnFitOverlap(r, rects[j])) << i << " and " << j;
    }
}

} // namespace

TEST(TNFrameFit, OneFrameFillsTheArea) {
    std::vector<TNFitRect> rects = {rect(30, 40, 50, 60)};
    std::string error;
    EXPECT_EQ(tnFitFrames(rects, 400, 300, &error, nullptr), TNFit_Done);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(rects[0].left, 0);
    EXPECT_EQ(rects[0].top, 0);
    // 400 x 300 less the reserve of 10 on each axis leaves 390 x 290.
    EXPECT_EQ(rects[0].right, 390);
    EXPECT_EQ(rects[0].bottom, 290);
}

TEST(TNFrameFit, TouchingFramesEndOnePixelApart) {
    std::vector<TNFitRect> rects = {rect(0, 0, 100, 100), rect(100, 0, 100, 100)};
    EXPECT_EQ(tnFitFrames(rects, 210, 110, nullptr, nullptr), TNFit_Done);
    expectArranged(rects, 210, 110);
    // The usable width is 210 - 10 = 200, which the two frames filled exactly while sharing the
    // edge at 100. One has to give way for the gap.
    EXPECT_EQ(rects[1].left - rects[0].right, 1);
}

TEST(TNFrameFit, FitSomeGrowsOnlyTheMarkedFrame) {
    std::vector<TNFitRect> rects = {rect(0, 0, 100, 290), rect(200, 100, 20, 20, true)};
    EXPECT_EQ(tnFitFrames(rects, 400, 300, nullptr, nullptr), TNFit_Done);
    EXPECT_EQ(rects[0].right, 100); // the obstacle stays
    // The marked frame grows left until one pixel from the obstacle's right edge, 100 + 1 = 101,
    // and reaches the area's limits on the other sides.
    EXPECT_EQ(rects[1].left, 101);
    EXPECT_EQ(rects[1].right, 390);
    EXPECT_EQ(rects[1].top, 0);
    EXPECT_EQ(rects[1].bottom, 290);
}

TEST(TNFrameFit, ErrorsLeaveTheTextAndNothingToApply) {
    std::vector<TNFitRect> none;
    std::string error;
    EXPECT_EQ(tnFitFrames(none, 400, 300, &error, nullptr), TNFit_NoFrames);
    EXPECT_EQ(error, "Count frames to fit is 0! Nothing to do!");

    // A marked frame inside an obstacle cannot shrink free of it.
    std::vector<TNFitRect> boxed = {rect(0, 0, 300, 200), rect(50, 50, 10, 10, true)};
    EXPECT_EQ(tnFitFrames(boxed, 400, 300, &error, nullptr), TNFit_Irregular);
    EXPECT_EQ(error, "Irregular positions of frames! Frame center of active frame is not on free position!");

    // More frames than the area holds at one pixel each.
    std::vector<TNFitRect> crowd(40, rect(0, 0, 5, 5));
    // 14 - 10 leaves 4 x 4 = 16 pixels for 40 frames.
    EXPECT_EQ(tnFitFrames(crowd, 14, 14, &error, nullptr), TNFit_Irregular);
    EXPECT_EQ(error, "Irregular positions of frames! Unable to fit frames!");
}

TEST(TNFrameFit, RandomSetsAreArrangedOrRefused) {
    // The fixed seed repeats the same sets on each run with the same library, so a failing run
    // number can be reproduced.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> pos(-50, 600), size(1, 300), count(1, 9), client(60, 700);
    for (int run = 0; run < 200; ++run) {
        const int cw = client(random), ch = client(random);
        std::vector<TNFitRect> rects;
        const int n = count(random);
        for (int i = 0; i < n; ++i)
            rects.push_back(rect(pos(random), pos(random), size(random), size(random), false));
        std::string error;
        const TNFitResult result = tnFitFrames(rects, cw, ch, &error, nullptr);
        if (result == TNFit_Done) {
            EXPECT_TRUE(error.empty());
            expectArranged(rects, cw, ch);
        } else {
            EXPECT_FALSE(error.empty()) << run;
        }
    }
}
