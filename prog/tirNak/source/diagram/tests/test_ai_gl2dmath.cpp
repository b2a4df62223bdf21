/*
 * Checks the arithmetic that links a 2D plan view to its window: pixel to plan mapping, zooming,
 * dragging, fitting, raster lines, the print frame, text labels and symbol outlines. A Perspect2D
 * carries the state; a test sets its centre and width, calls one of the free functions and reads
 * back either the result or the changed view. The mapping from pixel to plan serves as the
 * yardstick for the functions that move the view, so an error there also shows up in the wheel,
 * drag, centring and fit tests. Most tests run a table of cases whose expected values can be
 * worked out by hand, with NaN, infinite and extreme inputs among them.
 */
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_glcontent.h"
#include "diagram/ai_glcoordtable.h"
#include "model/ai_viewparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The width is set first because updateScale() derives m_scale from it; the fit test shows the
// relation, width 4 giving scale 0.25. Fields not set here keep the defaults of Perspect2D, so a
// test that needs a certain stretch or raster setting must assign it itself.
Perspect2D viewAt(double cenX, double cenY, double length) {
    Perspect2D v;
    v.m_cenX = cenX;
    v.m_cenY = cenY;
    v.m_transLength = length;
    v.updateScale();
    return v;
}

// The relative distance of two plan points, against the larger coordinate.
double relativeGap(const AiPoint2D& a, const AiPoint2D& b) {
    // The floor of 1.0 keeps the division defined near the origin, where the gap becomes an
    // absolute one: (0, 0) against (1e-10, 0) gives 1e-10. Only a sets the scale, so the order of
    // the arguments matters slightly.
    const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y)});
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) / scale;
}

// Modes 1 and 2 select lines and points, and 3 selects both. The row for -1 matters because a
// plain bit test would find both bits set in a negative number and show everything.
TEST(AiGl2DMath, DisplayModesAndCoordTable) {
    struct Case {
        int mode;
        bool shown, lines, points;
    } cases[] = {{0, false, false, false},
                 {1, true, true, false},
                 {2, true, false, true},
                 {3, true, true, true},
                 {-1, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(aiDisplayModeShown(c.mode), c.shown) << c.mode;
        EXPECT_EQ(aiDisplayModeHasLines(c.mode), c.lines) << c.mode;
        EXPECT_EQ(aiDisplayModeHasPoints(c.mode), c.points) << c.mode;
    }

    AiGlCoordTable table;
    EXPECT_EQ(table.m_recording, 0);
    EXPECT_EQ(table.m_visible, 1);
    // append() hands back the new node with zeroed coordinates, to be filled in through the
    // pointer. The first node must stay where it is when a second one is appended, which the
    // comparison of m_head with a checks further down.
    AiGlCoordNode* a = table.append();
    EXPECT_EQ(a->x, 0.0);
    EXPECT_EQ(a->y, 0.0);
    a->x = 3;
    table.append()->y = 4;
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.m_head, a);
    EXPECT_EQ(table.m_tail->y, 4.0);
    // Clearing has to reset both end pointers along with the count, or a later append would link
    // to a node that no longer belongs to the table. The pointer a must not be used after this.
    table.clear();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.m_head, nullptr);
    EXPECT_EQ(table.m_tail, nullptr);
}

TEST(AiGl2DMath, PlanOfPixel) {
    // 200 x 100 window, view 4 wide centred on (1, 2): 50 pixels per unit.
    Perspect2D v = viewAt(1, 2, 4);
    // The stretch divides the whole x coordinate, centre included: pixel 150 lies 50 pixels right
    // of the middle, so x is 1 + 50/50 = 2, and aspect 2 turns it into 1. Pixel rows count
    // downwards while plan y grows upwards, so row 0 gives 2 + 50/50 = 3, and InverseY negates
    // that to -3. A stretch of 0 or 1e-11 yields x 0 instead of a division by almost nothing.
    struct Case {
        int px, py;
        double aspect;
        int inverse;
        double x, y;
    } cases[] = {
        {100, 50, 1.0, 0, 1, 2}, {150, 50, 1.0, 0, 2, 2}, {100, 0, 1.0, 0, 1, 3},    {150, 50, 2.0, 0, 1, 2},
        {100, 0, 1.0, 1, 1, -3}, {100, 50, 0.0, 0, 0, 2}, {100, 50, 1e-11, 0, 0, 2}, {0, 100, 1.0, 0, -1, 1},
    };
    for (const Case& c : cases) {
        v.m_aspectRatX = c.aspect;
        v.m_inverseY = c.inverse;
        const AiPoint2D p = aiPlanOfPixel(v, 200, 100, c.px, c.py);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.px << "," << c.py << " aspect " << c.aspect;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.px << "," << c.py << " inverse " << c.inverse;
    }
}

// Single steps keep 1 % per pixel and 20 % per notch; many at once no longer collapse the width to the minimum.
TEST(AiGl2DMath, ZoomSteps) {
    // The two functions run in opposite directions: positive pixel steps narrow the view, positive
    // notches widen it. Steps compound, so 150 pixels give 10 * 0.99^150, about 2.2, where a
    // single factor of 1 - 150 * 0.01 would be negative. The last three rows start at a limit,
    // 1e-10 or 1e10, and must stay there.
    struct Case {
        double length;
        int steps;
        bool notches;
        double expected;
    } cases[] = {
        {10, 1, false, 9.9},
        {10, -1, false, 10.1},
        {10, 0, false, 10},
        {10, 150, false, 10 * std::pow(0.99, 150)},
        {10, -150, false, 10 * std::pow(1.01, 150)},
        {10, 1, true, 12},
        {10, -1, true, 8},
        {10, -5, true, 10 * std::pow(0.8, 5)},
        {10, 3, true, 10 * std::pow(1.2, 3)},
        {1e-10, 100, false, 1e-10},
        {1e10, -100, false, 1e10},
        {1e10, 2, true, 1e10},
    };
    for (const Case& c : cases) {
        const double got = c.notches ? aiZoomByNotches(c.length, c.steps) : aiZoomByPixels(c.length, c.steps);
        // The tolerance is scaled by the expected width because the widths span twenty orders of
        // magnitude; a fixed one would be meaningless at 1e-10.
        EXPECT_NEAR(got, c.expected, 1e-9 * c.expected) << c.length << " " << c.steps << " " << c.notches;
    }
    EXPECT_EQ(aiZoomByNotches(10, 0), 10);
    // NaN fails every ordered comparison, so a clamp made only of simple less and greater tests
    // could let it through; it has to end at the minimum width.
    EXPECT_EQ(aiClampViewLength(kNaN), kAiViewMinLength);
    EXPECT_EQ(aiClampViewLength(kInf), kAiViewMaxLength);
    EXPECT_EQ(aiClampViewLength(-3), kAiViewMinLength);
}

// Wheel and drag keep the plan point under the pointer where it was.
TEST(AiGl2DMath, WheelAndDragKeepThePointUnderThePointer) {
    struct Case {
        double cenX, cenY, length, aspect;
        int inverse, w, h, mx, my, notches, dx, dy;
    } cases[] = {
        {0, 0, 4, 1, 0, 300, 200, 10, 20, 1, 5, -3},
        {1e3, -2e3, 50, 2.5, 0, 301, 199, 290, 7, -2, -40, 12},
        {5e5, 7e5, 0.01, 1, 1, 640, 480, 320, 240, 3, 1, 1},
        {-3, 4, 1e4, 0.5, 1, 100, 400, 0, 399, -1, 60, -60},
    };
    for (const Case& c : cases) {
        Perspect2D v = viewAt(c.cenX, c.cenY, c.length);
        v.m_aspectRatX = c.aspect;
        v.m_inverseY = c.inverse;
        // The point has to be read before the wheel call, since that call changes the view in
        // place.
        const AiPoint2D before = aiPlanOfPixel(v, c.w, c.h, c.mx, c.my);
        aiWheelZoomView(v, c.w, c.h, c.mx, c.my, c.notches);
        EXPECT_LT(relativeGap(aiPlanOfPixel(v, c.w, c.h, c.mx, c.my), before), 1e-9) << c.mx << "," << c.my;

        // Sampled again after the zoom, so that rounding left by the wheel step is not charged to
        // the drag.
        const AiPoint2D grabbed = aiPlanOfPixel(v, c.w, c.h, c.mx, c.my);
        // The drag takes only the window width, since one scale, pixels per unit of width, serves
        // both directions. After it, the pixel shifted by (dx, dy) must show the grabbed point.
        aiDragView(v, c.w, c.dx, c.dy);
        EXPECT_LT(relativeGap(aiPlanOfPixel(v, c.w, c.h, c.mx + c.dx, c.my + c.dy), grabbed), 1e-9);
    }
}

TEST(AiGl2DMath, CentreOnPixel) {
    Perspect2D v = viewAt(0, 0, 2);
    // With 200 pixels for 2 units, the pixel lies 50 columns and 30 rows off the middle, which is
    // 0.5 and 0.3 units. The target is taken before the view moves and must then appear at the
    // middle pixel (100, 50).
    const AiPoint2D target = aiPlanOfPixel(v, 200, 100, 150, 20);
    aiCentreViewOnPixel(v, 200, 100, 150, 20);
    const AiPoint2D centre = aiPlanOfPixel(v, 200, 100, 100, 50);
    EXPECT_NEAR(centre.x, target.x, 1e-12);
    EXPECT_NEAR(centre.y, target.y, 1e-12);
}

TEST(AiGl2DMath, Fit) {
    // Empty content: the view resets.
    Perspect2D v = viewAt(7, 8, 9);
    // Boxes are ordered x min, x max, y min, y max. A minimum above its maximum marks a box that
    // no point has been added to.
    const double empty[4] = {1e10, -1e10, 1e10, -1e10};
    aiFitView(v, empty, 100, 100, 1.0);
    EXPECT_EQ(v.m_cenX, 0);
    EXPECT_EQ(v.m_cenY, 0);
    EXPECT_EQ(v.m_transLength, 4.0);
    EXPECT_EQ(v.m_scale, 0.25);

    // A single point: 0.11 wide when the window is at least as high as wide, else 0.11 over the stored aspect.
    const double point[4] = {2, 2, 3, 3};
    aiFitView(v, point, 100, 200, 2.0);
    EXPECT_DOUBLE_EQ(v.m_cenX, 2);
    EXPECT_DOUBLE_EQ(v.m_cenY, 3);
    EXPECT_DOUBLE_EQ(v.m_transLength, 0.11);
    // The last argument is height over width, here 100/200 = 0.5, so the width becomes 0.11 / 0.5
    // = 0.22 and the height still covers 0.11.
    aiFitView(v, point, 200, 100, 0.5);
    EXPECT_DOUBLE_EQ(v.m_transLength, 0.22);

    // A fit shows all extents, with the aspect ratio and InverseY applied.
    struct Case {
        double box[4];
        double aspect;
        int inverse, w, h;
    } cases[] = {{{-5, 5, -2.5, 2.5}, 1, 0, 200, 200},
                 {{0, 1, 0, 100}, 1, 0, 300, 100},
                 {{10, 20, -40, -30}, 3, 1, 150, 400},
                 {{-1e6, 1e6, 5, 6}, 0.5, 0, 640, 480}};
    // Either direction can decide the width: a 10 by 5 box in a square window needs at least 10,
    // while a box 1 wide and 100 high in a 300 by 100 window needs at least 300. Only containment
    // is checked, not how tight the fit is.
    for (const Case& c : cases) {
        Perspect2D f;
        f.m_aspectRatX = c.aspect;
        f.m_inverseY = c.inverse;
        aiFitView(f, c.box, c.w, c.h, double(c.h) / c.w);
        const AiPoint2D lowLeft = aiPlanOfPixel(f, c.w, c.h, 0, c.h);
        const AiPoint2D upRight = aiPlanOfPixel(f, c.w, c.h, c.w, 0);
        const double tol = 1e-9 * std::max(std::fabs(c.box[1]), 1.0);
        EXPECT_LE(lowLeft.x, c.box[0] + tol);
        EXPECT_GE(upRight.x, c.box[1] - tol);
        // InverseY swaps which corner has the smaller y, so the corners are sorted before being
        // compared with the box.
        EXPECT_LE(std::min(lowLeft.y, upRight.y), c.box[2] + tol);
        EXPECT_GE(std::max(lowLeft.y, upRight.y), c.box[3] - tol);
    }
}

// A stored view the canvas cannot draw is reset for the frame to fit, its stretch too when that is what cannot be
// drawn; one it can draw, however far off, is kept.
TEST(AiGl2DMath, StoredViewsThatCannotBeDrawnAreReset) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        double cenX, transLength, aspect;
        bool sound;
        double aspectAfter;
    } cases[] = {
        {"sound", 3, 50, 2, true, 2},
        {"far centre, strong stretch", 1e15, 50, 1e15, true, 1e15},
        {"width 1.7e308", 3, 1.7e308, 2, false, 2},
        {"width 1e-310", 3, 1e-310, 2, false, 2},
        {"NaN width", 3, nan, 2, false, 2},
        {"centre -1.7e308", -1.7e308, 50, 2, false, 2},
        {"stretch 1e-310", 3, 50, 1e-310, false, 1},
        {"stretch 1.7e308", 3, 50, 1.7e308, false, 1},
        {"NaN stretch", 3, 50, nan, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Perspect2D view;
        view.m_cenX = c.cenX;
        view.m_transLength = c.transLength;
        view.m_aspectRatX = c.aspect;
        // Soundness is asked before settling, because aiSettleStoredView() repairs the view in
        // place. It returns true when it had to reset, hence the negation in the next check.
        EXPECT_EQ(aiGl2DViewIsSound(view), c.sound);
        EXPECT_EQ(aiSettleStoredView(view), !c.sound);
        EXPECT_TRUE(aiGl2DViewIsSound(view));
        // The stretch survives a reset caused by the width or the centre, and falls back to 1 only
        // when it is itself the undrawable value.
        EXPECT_EQ(view.m_aspectRatX, c.aspectAfter);
        EXPECT_EQ(view.m_cenX, c.sound ? c.cenX : 0.0);
    }
}

TEST(AiGl2DMath, Readout) {
    // Each coordinate picks its own format: below 1000 in magnitude it is printed short, from 1000
    // on with three fixed decimals. So (1000, 0.25) mixes both, and -1234.5678 is rounded to
    // -1234.568.
    struct Case {
        double x, y;
        const char* text;
    } cases[] = {{999.5, -2, "Pos ( 999.5, -2 )"},
                 {1000, 0.25, "Pos ( 1000.000, 0.25 )"},
                 {-1234.5678, 1e6, "Pos ( -1234.568, 1000000.000 )"}};
    for (const Case& c : cases)
        EXPECT_STREQ(aiFormatPosReadout(AiPoint2D(c.x, c.y)).text(), c.text);
    // Numbers from a broken view are printed, not converted.
    EXPECT_FALSE(aiFormatPosReadout(AiPoint2D(kNaN, kInf)).isBlank());
}

TEST(AiGl2DMath, RasterStepsAndLabels) {
    // The count is the number of decimals needed to write the step exactly, 1.25 needing two; the
    // sign of the step has no influence.
    struct Decimals {
        double step;
        int decimals;
    } decimals[] = {{1, 0}, {5, 0}, {0.5, 1}, {2.5, 1}, {0.25, 2}, {1.25, 2}, {0.125, 3}, {0.001, 3}, {-0.5, 1}};
    for (const Decimals& d : decimals)
        EXPECT_EQ(aiRasterDecimals(d.step), d.decimals) << d.step;

    // The result is the largest round step not above the length, the round ones here being 1,
    // 1.25, 2, 2.5 and 5 times a power of ten. So 120 gives 100, because 125 would already be too
    // long, and 0 gives 0.
    struct Nice {
        double length, step;
    } nice[] = {{0.75, 0.5}, {1.0, 1.0}, {1.5, 1.25}, {2.1, 2.0}, {3, 2.5}, {7, 5}, {120, 100}, {5e-6, 5e-6}, {0, 0}};
    for (const Nice& n : nice)
        EXPECT_DOUBLE_EQ(aiNiceRasterStep(n.length), n.step) << n.length;

    // Zero is printed bare, while other values get at least one decimal even for whole steps, so
    // 10 with step 5 reads 10.0.
    struct Label {
        double value, step;
        const char* text;
    } labels[] = {{0, 0.5, "0"},        {0.5, 0.5, "0.5"},       {1, 0.5, "1.0"},           {10, 5, "10.0"},
                  {0.25, 0.25, "0.25"}, {0.125, 0.125, "0.125"}, {0.0005, 0.0005, "0.0005"}};
    for (const Label& l : labels)
        EXPECT_STREQ(aiFormatRasterValue(l.value, l.step).text(), l.text) << l.value;
}

TEST(AiGl2DMath, ViewRaster) {
    // 300 px wide window from x 0.2 to 1.7 (no y values, so no strip on the left): step 0.5 at 0.5, 1.0, 1.5.
    Perspect2D v = viewAt(0.95, 0, 1.5);
    v.m_showRasterY = 0;
    // The call also writes the step and range back into v, which is why v is not const.
    const AiViewRaster r = aiComputeViewRaster(v, 300, 200);
    ASSERT_TRUE(r.drawn);
    EXPECT_NEAR(r.xl, 0.2, 1e-12);
    EXPECT_NEAR(r.xr, 1.7, 1e-12);
    EXPECT_DOUBLE_EQ(r.x.step, 0.5);
    ASSERT_EQ(r.x.values.size(), 3u);
    EXPECT_DOUBLE_EQ(r.x.values[0], 0.5);
    EXPECT_DOUBLE_EQ(r.x.values[2], 1.5);
    // Edges are in pixels from the window centre: half the height of 200 less a 30 pixel strip for
    // the x values, and half the width of 300 on the left.
    EXPECT_EQ(r.bottom, 100 - 30);
    EXPECT_EQ(r.left, -150);
    // The view state is written for the print layout dialog.
    EXPECT_DOUBLE_EQ(v.m_rasterStepX, 0.5);
    EXPECT_NEAR(v.m_rasterMinX, 0.2, 1e-12);
    EXPECT_NEAR(v.m_rasterMaxX, 1.7, 1e-12);
    // Sub lines lie inside the window, four per main step.
    for (double s : r.x.subValues) {
        EXPECT_GE(s, r.xl);
        EXPECT_LE(s, r.xr);
    }
    // Compares with a tolerance because multiples of 0.1 are not exact in binary.
    auto hasSub = [&](double at) {
        for (double s : r.x.subValues)
            if (std::fabs(s - at) < 1e-12)
                return true;
        return false;
    };
    // The main step 0.5 is divided into 0.1. Sub lines also fill the parts before the first main
    // line at 0.5 and after the last at 1.5, but 1.0 is a main line and must not be drawn twice.
    EXPECT_TRUE(hasSub(0.3));
    EXPECT_TRUE(hasSub(1.6));
    EXPECT_FALSE(hasSub(1.0));

    // With y values the left strip is 40 pixels.
    v.m_showRasterY = 1;
    EXPECT_EQ(aiComputeViewRaster(v, 300, 200).left, -150 + 40);
}

// Fixed steps from a file, huge or broken views: counted first, nothing closer than a pixel, no hang.
TEST(AiGl2DMath, RasterNeverHangs) {
    // Width 1e9 with step 1e-5 would mean 1e14 lines. At centre 1e300 adding a step of 1 changes
    // nothing, so a loop advancing by addition would never end; at 1e15 neighbouring doubles are
    // 0.125 apart, far more than the 1e-3 wide window.
    struct Case {
        double cenX, length, step;
        int subSteps;
        int autoStep;
    } cases[] = {
        {0, 1e9, 1e-5, 5, 0},     {0, 1e9, 0.1, 1000000000, 0}, {1e300, 1e10, 1, 5, 0}, {0, kNaN, 0.1, 5, 0},
        {kInf, 4, 0.1, 5, 0},     {0, 4, kNaN, 5, 0},           {0, 1e300, 0.1, 5, 1},  {0, 1e-300, 0.1, 5, 1},
        {1e15, 1e-3, 1e-4, 5, 1}, {0, 4, -0.5, 5, 0},
    };
    for (const Case& c : cases) {
        Perspect2D v = viewAt(c.cenX, 0, c.length);
        v.m_stepSizeX = v.m_stepSizeY = c.step;
        v.m_subStepsX = v.m_subStepsY = c.subSteps;
        v.m_stepByAuto = c.autoStep;
        const AiViewRaster r = aiComputeViewRaster(v, 800, 600);
        // At most one line per pixel of the 800 by 600 window is the bound; merely getting here
        // shows that the computation ended.
        EXPECT_LE(r.x.values.size(), 800u);
        EXPECT_LE(r.x.subValues.size(), 800u);
        EXPECT_LE(r.y.values.size(), 600u);
        EXPECT_LE(r.y.subValues.size(), 600u);
    }
}

TEST(AiGl2DMath, PrintFrame) {
    Perspect2D v = viewAt(50, 50, 200);
    // A reference into v, so the later changes to p reach the following aiComputePrintFrame()
    // calls.
    AiEpsParam2D& p = v.m_epsParam;
    p.m_origX = 10;
    p.m_origY = 20;
    p.m_sizeX = 100;
    p.m_stepSizeX = 25;
    p.m_stepSizeY = 50;
    const AiPrintFrameRaster f = aiComputePrintFrame(v, 400);
    EXPECT_DOUBLE_EQ(f.x1, 110);
    // A4 portrait: drawing area 441 x 671 points.
    EXPECT_NEAR(f.y1, 20 + 100 * 671.0 / 441.0, 1e-9);
    // Lines sit at multiples of the step counted from plan 0, not from the frame's origin at 10.
    ASSERT_EQ(f.x.values.size(), 4u); // 25, 50, 75, 100
    EXPECT_DOUBLE_EQ(f.x.values.front(), 25);
    // Sub lines strictly inside the frame.
    for (double s : f.x.subValues) {
        EXPECT_GT(s, f.x0);
        EXPECT_LT(s, f.x1);
    }
    EXPECT_EQ(f.x.subValues.size(), 15u); // 15, 20, 30 .. 45, 55 .. 70, 80 .. 95, 105

    // A step too fine for the window draws no lines in that direction.
    p.m_stepSizeX = 1e-4;
    EXPECT_TRUE(aiComputePrintFrame(v, 400).x.values.empty());
    p.m_stepSizeX = kNaN;
    p.m_sizeX = kInf;
    EXPECT_TRUE(aiComputePrintFrame(v, 400).x.values.empty());
}

TEST(AiGl2DMath, Symbols) {
    struct Case {
        int kind;
        int primitive;
        size_t points;
    } cases[] = {{0, AiSymbolPrimitive_Fan, 18},     {1, AiSymbolPrimitive_LineLoop, 16},
                 {2, AiSymbolPrimitive_Lines, 4},    {3, AiSymbolPrimitive_Lines, 4},
                 {4, AiSymbolPrimitive_LineLoop, 3}, {5, AiSymbolPrimitive_LineLoop, 4}};
    for (const Case& c : cases) {
        AiSymbolShape s;
        ASSERT_TRUE(aiSymbolShape(c.kind, 1, 2, 0.5, 0.25, &s));
        EXPECT_EQ(s.primitive, c.primitive) << c.kind;
        EXPECT_EQ(s.points.size(), c.points) << c.kind;
        // The two radii are separate, 0.5 in x and 0.25 in y, so a shape that mixed them up would
        // leave the box.
        for (const AiPoint2D& p : s.points) {
            EXPECT_LE(std::fabs(p.x - 1), 0.5 + 1e-12) << c.kind;
            EXPECT_LE(std::fabs(p.y - 2), 0.25 + 1e-12) << c.kind;
        }
    }
    AiSymbolShape s;
    EXPECT_FALSE(aiSymbolShape(-1, 0, 0, 1, 1, &s));
    EXPECT_FALSE(aiSymbolShape(6, 0, 0, 1, 1, &s));
    // The filled circle closes: its last rim point is its first.
    ASSERT_TRUE(aiSymbolShape(0, 0, 0, 1, 1, &s));
    // Point 0 is the centre of the fan, so the rim runs from index 1 to 17: sixteen segments, with
    // the start repeated to close it.
    EXPECT_NEAR(s.points[1].x, s.points[17].x, 1e-12);
    // The triangle points down in plan y: (x, y - r) first.
    ASSERT_TRUE(aiSymbolShape(4, 0, 0, 1, 2, &s));
    // The shape object is reused, so the call must replace the old points; otherwise the circle's
    // centre would still be at index 0.
    EXPECT_DOUBLE_EQ(s.points[0].y, -2);
    EXPECT_DOUBLE_EQ(s.points[1].x, -0.866);

    // Size s is 4 s pixels whatever the zoom.
    Perspect2D v = viewAt(0, 0, 10);
    // The radius is in plan units: 8 pixels of 200 in a 10 wide view are 0.4, and the product
    // turns that back into pixels.
    EXPECT_DOUBLE_EQ(aiSymbolRadius(v, 200, 2) * 200 / v.m_transLength, 8);
    // The width is changed without updateScale(), so the radius has to follow m_transLength itself
    // and not a stale m_scale.
    v.m_transLength = 0.01;
    EXPECT_DOUBLE_EQ(aiSymbolRadius(v, 200, 2) * 200 / v.m_transLength, 8);
    v.m_transLength = kNaN;
    EXPECT_EQ(aiSymbolRadius(v, 200, 2), 0.0);
}

} // namespace
